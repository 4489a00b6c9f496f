#include "platform/AppDataFolder.h"

#include <QStandardPaths>

QString RoamingAppDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

#include "resources/Resources.h"

#include <QtCore/qglobal.h>

void InitVornikResources()
{
    Q_INIT_RESOURCE(vornik_resources);
}

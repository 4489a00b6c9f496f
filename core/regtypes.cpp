#include "core/regtypes.h"

#include "core/BuildConfig.h"

QString ProductTitle = QStringLiteral("Vornik");
QString LegalNotice = QStringLiteral(VORNIK_LEGAL_NOTICE);
QString WebAddress = QStringLiteral(VORNIK_WEB_ADDRESS);
QString DefaultVersion = QStringLiteral("1.0.0.3");
QString DataFolder;
QString VersionLine;

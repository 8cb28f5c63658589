#include "update/updater_config.h"

#include "update/signature.h"

#include "platform/app_info.h"
#include "platform/files/paths.h"

#include <QLocale>

namespace update {

UpdaterConfig UpdaterConfig::built()
{
    UpdaterConfig config;
    config.makerWebAddress = platform::appInfo::makerWebAddress();
    config.publicKey = releasePublicKey();
    config.mainProgramName = programs::mainProgramFileName();
    config.programFolder = platform::appDir();
    config.shippedWith = {platform::appInfo::Major, platform::appInfo::Minor, platform::appInfo::Revision};
    const QString point = QLocale().decimalPoint();
    config.decimalPoint = point.isEmpty() ? QChar(u'.') : point.front();
    return config;
}

}   // namespace update

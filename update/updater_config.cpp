#include "update/updater_config.h"

#include "update/signature.h"

#include "platform/app_info.h"

namespace update {

UpdaterConfig UpdaterConfig::built()
{
    UpdaterConfig config;
    config.makerWebAddress = platform::appInfo::makerWebAddress();
    config.publicKey = releasePublicKey();
    config.mainProgramName = programs::mainProgramFileName();
    return config;
}

}   // namespace update

#include "os_version.h"

#include <cstring>

namespace platform {

// Off Windows there is no Windows version to refuse: the record reports the NT family (2) with
// major version 0, which the start-up check accepts. Everything else stays as before a query.
OS_Version_Record queryWindowsVersion()
{
    OS_Version_Record record;
    std::memset(record.szCSDVersion, ' ', sizeof record.szCSDVersion);
    record.dwPlatformId = 2;
    return record;
}

} // namespace platform

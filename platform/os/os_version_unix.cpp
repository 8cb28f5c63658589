#include "platform/os/os_version.h"

#include <cstring>

namespace platform {

// Off Windows there is no Windows version to refuse: the record reports the NT family (2) with
// major version 0, which the start-up check accepts. Everything else stays as before a query.
OsVersionRecord queryWindowsVersion()
{
    OsVersionRecord record;
    std::memset(record.szCSDVersion, ' ', sizeof record.szCSDVersion);
    record.dwPlatformId = 2;
    return record;
}

}   // namespace platform

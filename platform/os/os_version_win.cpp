// The Windows version query. Win32 and the standard library only.
#include "platform/os/os_version.h"

#include <windows.h>

#include <cstring>

namespace platform {

static_assert(sizeof(OSVERSIONINFOA) == sizeof(OsVersionRecord));

OsVersionRecord queryWindowsVersion()
{
    OsVersionRecord record;
    std::memset(record.szCSDVersion, ' ', sizeof record.szCSDVersion);

    OSVERSIONINFOA info;
    info.dwOSVersionInfoSize = sizeof info;
    info.dwMajorVersion = 0;
    info.dwMinorVersion = 0;
    info.dwBuildNumber = 0;
    info.dwPlatformId = 0;
    std::memcpy(info.szCSDVersion, record.szCSDVersion, sizeof info.szCSDVersion);

    // Deprecated in recent SDKs, and without a manifest it reports at most Windows 8; the
    // programs carry a manifest naming Windows 10 and 11, so the real version comes back.
#if defined(_MSC_VER)
#pragma warning(push)
#pragma warning(disable : 4996)
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    const BOOL answered = GetVersionExA(&info);
#if defined(_MSC_VER)
#pragma warning(pop)
#else
#pragma GCC diagnostic pop
#endif
    // A refused query leaves the record as it was filled: zero versions, platform id 0.
    if (!answered)
        return record;

    record.dwMajorVersion = info.dwMajorVersion;
    record.dwMinorVersion = info.dwMinorVersion;
    record.dwBuildNumber = info.dwBuildNumber;
    record.dwPlatformId = info.dwPlatformId;
    std::memcpy(record.szCSDVersion, info.szCSDVersion, sizeof record.szCSDVersion);
    return record;
}

}   // namespace platform

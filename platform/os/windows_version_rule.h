#pragma once
// Which Windows versions Tolvane agrees to run on. Standard C++ only, so that the Windows build,
// the start-up check and the Windows test program share this one copy.
#include "platform/os/os_version.h"

#include <cstdint>

namespace platform {

enum class WindowsVerdict { Accepted, Vista, Unsupported };

// Major version 6 is refused whatever the platform (the minor version and build play no part);
// otherwise only the 95 (1) and NT (2) families run.
constexpr WindowsVerdict windowsVerdict(std::uint32_t majorVersion, std::uint32_t platformId)
{
    if (majorVersion == 6)
        return WindowsVerdict::Vista;
    if (platformId == 1 || platformId == 2)
        return WindowsVerdict::Accepted;
    return WindowsVerdict::Unsupported;
}

constexpr WindowsVerdict windowsVerdict(const OsVersionRecord &record)
{
    return windowsVerdict(record.dwMajorVersion, record.dwPlatformId);
}

}   // namespace platform

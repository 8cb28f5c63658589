#pragma once
// The Windows version record, 8-bit form (148 bytes), and the query that fills it.
#include <cstdint>

namespace platform {

struct OsVersionRecord {
    std::uint32_t dwOSVersionInfoSize = 148;
    std::uint32_t dwMajorVersion = 0;
    std::uint32_t dwMinorVersion = 0;
    std::uint32_t dwBuildNumber = 0;
    std::uint32_t dwPlatformId = 0;
    char szCSDVersion[128];   // filled with blanks before the query
};
static_assert(sizeof(OsVersionRecord) == 148);

// On Windows: GetVersionExA, its own result not consulted (a failed call leaves the zeros).
// On a host that is not Windows there is no Windows version to refuse: the NT family (platform
// id 2) with major version 0.
OsVersionRecord queryWindowsVersion();

}   // namespace platform

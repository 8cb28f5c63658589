#pragma once
// Facts of the build: the version and the two settings chosen when the program is built.
#include <QString>

namespace platform::appInfo {

inline constexpr int Major = TOLVANE_VERSION_MAJOR;
inline constexpr int Minor = TOLVANE_VERSION_MINOR;
inline constexpr int Revision = TOLVANE_VERSION_PATCH;

// "1.1.3": shown behind "Version: ".
inline QString displayVersion()
{
    return QStringLiteral("%1.%2.%3").arg(Major).arg(Minor).arg(Revision);
}
// "113": the numbers run together, as the updater compares them.
inline QString storedVersion()
{
    return QStringLiteral("%1%2%3").arg(Major).arg(Minor).arg(Revision);
}
inline QString makerWebAddress() { return QStringLiteral(TOLVANE_MAKER_WEB_ADDRESS); }
inline QString supportUser() { return QStringLiteral(TOLVANE_SUPPORT_USER); }

} // namespace platform::appInfo

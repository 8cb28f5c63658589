#pragma once
// Facts of the build: the version and the two settings chosen when the program is built.
#include "build_settings.h"

#include <QString>

namespace platform::appInfo {

inline constexpr int Major = buildSettings::tolvaneMajor;
inline constexpr int Minor = buildSettings::tolvaneMinor;
inline constexpr int Revision = buildSettings::tolvaneRevision;

// "1.1.3": shown behind "Version: ".
inline QString displayVersion() { return QStringLiteral("%1.%2.%3").arg(Major).arg(Minor).arg(Revision); }
// "113": the numbers run together, as the updater compares them.
inline QString storedVersion() { return QStringLiteral("%1%2%3").arg(Major).arg(Minor).arg(Revision); }
inline QString makerWebAddress() { return QString::fromUtf8(buildSettings::makerWebAddress); }
inline QString supportUser() { return QString::fromUtf8(buildSettings::supportUser); }

}   // namespace platform::appInfo

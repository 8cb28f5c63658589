#pragma once
// The per-user store that both programs share: application "Tolvane", section "Settings".
// The registry under HKEY_CURRENT_USER\Software\Tolvane on Windows, an INI file in the user's
// configuration folder elsewhere.
#include <QLatin1String>
#include <QString>

namespace platform::settingsStore {

// The keys. Tolvane records its release at every activation of its main window in two forms:
// "Version", the numbers run together ("113"), which every updater reads, and "Release", the same
// numbers with points ("1.1.3"), which tells 1.1.10 from 11.1.0. ("Path" is a maps folder the user
// chose to keep.)
inline constexpr QLatin1String kVersionKey("Version");
inline constexpr QLatin1String kReleaseKey("Release");

// A key that was never written reads as empty text.
QString read(const QString &key);
// Gives false when the store could not be written.
bool write(const QString &key, const QString &value);
// Whether the key exists at all.
bool contains(const QString &key);
// Records the running release in both forms, versionText ("113") and dotted ("1.1.3"), replacing
// what was there. Gives false when the store could not be written.
bool recordRelease(const QString &versionText, const QString &dotted);

}   // namespace platform::settingsStore

#pragma once
// The per-user store that both programs share: application "Tolvane", section "Settings".
// The registry under HKEY_CURRENT_USER\Software\Tolvane on Windows, an INI file in the user's
// configuration folder elsewhere.
#include <QString>

namespace platform::settingsStore {

// A key that was never written reads as empty text.
QString read(const QString &key);
// Gives false when the store could not be written.
bool write(const QString &key, const QString &value);
// Whether the key exists at all.
bool contains(const QString &key);

}   // namespace platform::settingsStore

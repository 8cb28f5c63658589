/*
 * Reads and writes text values in a per-user QSettings store, opening a new settings object for
 * each call.
 */
#include "settings_store.h"

#include <QSettings>
#include <memory>

namespace platform::Settings_Store {
namespace {
std::unique_ptr<QSettings> open()
{
#ifdef Q_OS_WIN
    auto settings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Tolvane"),
                                                QSettings::NativeFormat);
#else
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                QStringLiteral("Tolvane"));
#endif
    // The group stays open in the returned object, so callers pass bare keys: "Path" becomes
    // "Settings/Path".
    settings->beginGroup(QStringLiteral("Settings"));
    return settings;
}
} // namespace

QString read(const QString &key) { return open()->value(key).toString(); }

bool contains(const QString &key) { return open()->contains(key); }

bool write(const QString &key, const QString &value)
{
    auto settings = open();
    settings->setValue(key, value);
    // setValue returns no result; sync writes the change out now, so that status can report a
    // failure.
    settings->sync();
    return settings->status() == QSettings::NoError && settings->isWritable();
}

} // namespace platform::Settings_Store

#include "platform/settings/settings_store.h"

#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace platform::settingsStore {
namespace {
std::unique_ptr<QSettings> open()
{
#ifdef Q_OS_WIN
    auto settings =
        std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Tolvane"), QSettings::NativeFormat);
#else
    // The file QSettings would pick for this user scope, but found afresh each time: QSettings
    // remembers the configuration folder of its first use, and a test gives each case its own.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    auto settings = std::make_unique<QSettings>(folder + QStringLiteral("/Tolvane.ini"), QSettings::IniFormat);
#endif
    settings->beginGroup(QStringLiteral("Settings"));
    return settings;
}
}   // namespace

QString read(const QString &key) { return open()->value(key).toString(); }

bool contains(const QString &key) { return open()->contains(key); }

bool write(const QString &key, const QString &value)
{
    auto settings = open();
    settings->setValue(key, value);
    settings->sync();
    return settings->status() == QSettings::NoError && settings->isWritable();
}

bool recordRelease(const QString &versionText, const QString &dotted)
{
    auto settings = open();
    settings->setValue(kVersionKey, versionText);
    settings->setValue(kReleaseKey, dotted);
    settings->sync();
    return settings->status() == QSettings::NoError && settings->isWritable();
}

}   // namespace platform::settingsStore

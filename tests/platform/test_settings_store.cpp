/*
 * Checks the settings store against the file it keeps. Values go in through write, come back
 * through contains and read, and are then looked for in Tolvane.ini. The store's functions take no
 * path and find the folder through the environment, so TestEnv has to be made before the first
 * call.
 */
#include "platform/settings/settings_store.h"
#include "test_env.h"

#include <QTest>

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    // Each sandbox has its own store, in its configuration folder, in the shared layout.
    void roundTripInTheUsersConfigurationFolder()
    {
        // The second round finds no Version although the first one wrote it, so no value outlives
        // its sandbox.
        for (int run = 0; run < 2; ++run) {
            test::TestEnv env;
            QVERIFY(!platform::settingsStore::contains(QStringLiteral("Version")));
            // A key that was never written reads as an empty string, which is why contains is
            // asked as well.
            QCOMPARE(platform::settingsStore::read(QStringLiteral("Version")), QString());
            QVERIFY(platform::settingsStore::write(QStringLiteral("Version"), QStringLiteral("113")));
            QVERIFY(platform::settingsStore::write(QStringLiteral("Path"), QStringLiteral("C:\\Games\\Maps")));
            QVERIFY(platform::settingsStore::write(platform::settingsStore::kReleaseKey, QStringLiteral("1.1.3")));
            QVERIFY(platform::settingsStore::contains(QStringLiteral("Version")));
            QCOMPARE(platform::settingsStore::read(QStringLiteral("Path")), QStringLiteral("C:\\Games\\Maps"));
            // Looking at the raw file fixes the section name and the spelling of the keys, which a
            // round trip alone would not.
            const QByteArray ini = test::readFile(env.configDir() + QStringLiteral("/Tolvane.ini"));
            QVERIFY2(ini.contains("[Settings]") && ini.contains("Version=113") && ini.contains("Release=1.1.3"),
                     ini.constData());
        }
    }

    void refusedWriteIsReported()
    {
        test::TestEnv env;
        // A plain file where the configuration folder should be: nothing can be created inside.
        const QString notAFolder = env.root() + QStringLiteral("/config-file");
        test::writeFile(notAFolder, "x");
        qputenv("XDG_CONFIG_HOME", notAFolder.toLocal8Bit());
        QVERIFY(!platform::settingsStore::write(QStringLiteral("Version"), QStringLiteral("113")));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"

#include "platform/settings_store.h"
#include "test_env.h"

#include <QTest>

class Test_Settings_Store : public QObject {
    Q_OBJECT
private slots:
    // Each sandbox has its own store, in its configuration folder, in the shared layout.
    void roundTripInTheUsersConfigurationFolder()
    {
        for (int run = 0; run < 2; ++run) {
            test::Test_Env env;
            QVERIFY(!platform::Settings_Store::contains(QStringLiteral("Version")));
            QCOMPARE(platform::Settings_Store::read(QStringLiteral("Version")), QString());
            QVERIFY(platform::Settings_Store::write(QStringLiteral("Version"), QStringLiteral("113")));
            QVERIFY(platform::Settings_Store::write(QStringLiteral("Path"), QStringLiteral("C:\\Games\\Maps")));
            QVERIFY(platform::Settings_Store::contains(QStringLiteral("Version")));
            QCOMPARE(platform::Settings_Store::read(QStringLiteral("Path")), QStringLiteral("C:\\Games\\Maps"));
            const QByteArray ini = test::readFile(env.configDir() + QStringLiteral("/Tolvane.ini"));
            QVERIFY2(ini.contains("[Settings]") && ini.contains("Version=113"), ini.constData());
        }
    }

    void refusedWriteIsReported()
    {
        test::Test_Env env;
        // A plain file where the configuration folder should be: nothing can be created inside.
        const QString notAFolder = env.root() + QStringLiteral("/config-file");
        test::writeFile(notAFolder, "x");
        qputenv("XDG_CONFIG_HOME", notAFolder.toLocal8Bit());
        QVERIFY(!platform::Settings_Store::write(QStringLiteral("Version"), QStringLiteral("113")));
    }
};

QTEST_GUILESS_MAIN(Test_Settings_Store)
#include "test_settings_store.moc"

#include "platform/paths.h"
#include "test_env.h"

#include <QDir>
#include <QTest>

class TestPaths : public QObject {
    Q_OBJECT
private slots:
    void hostPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("underPrefix");   // the expected host path, after "$WINEPREFIX"
        QTest::addColumn<QString>("plain");         // or, when not under the prefix, this
        QTest::newRow("drive C") << "C:\\Program Files\\Game\\init.txt" << "/drive_c/Program Files/Game/init.txt" << "";
        QTest::newRow("small letter, slashes") << "c:/Games/a.txt" << "/drive_c/Games/a.txt" << "";
        QTest::newRow("drive alone") << "C:" << "/drive_c" << "";
        QTest::newRow("drive root") << "C:\\" << "/drive_c" << "";
        QTest::newRow("doubled backslash") << "C:\\\\Games" << "/drive_c/Games" << "";
        QTest::newRow("other drive") << "D:\\maps\\x.map" << "/dosdevices/d:/maps/x.map" << "";
        QTest::newRow("host folder and a name") << "/srv/halo\\init.txt" << "" << "/srv/halo/init.txt";
        QTest::newRow("relative") << "out\\init.txt" << "" << "out/init.txt";
        QTest::newRow("colon is not a drive") << "ab:\\x" << "" << "ab:/x";
    }
    void hostPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, underPrefix);
        QFETCH(QString, plain);
        test::TestEnv env;
        QCOMPARE(platform::hostPath(path), underPrefix.isEmpty() ? plain : env.prefix() + underPrefix);
    }

    void prefixDefaultsToHomeWine()
    {
        test::TestEnv env;
        qunsetenv("WINEPREFIX");
        QCOMPARE(platform::hostPath(QStringLiteral("C:\\x")), env.root() + QStringLiteral("/home/.wine/drive_c/x"));
    }

    // The game is a 32-bit program: its folder lies under "Program Files (x86)" where there is one.
    void gameFolderFollowsTheX86Folder()
    {
        test::TestEnv env;
        QCOMPARE(platform::haloDir(), QStringLiteral("C:\\Program Files\\Microsoft Games\\Halo Custom Edition"));
        QCOMPARE(platform::mapsDir(), QStringLiteral("C:\\Program Files\\Microsoft Games\\Halo Custom Edition\\Maps"));
        QVERIFY(QDir().mkpath(env.prefix() + QStringLiteral("/drive_c/Program Files (x86)")));
        QCOMPARE(platform::haloDir(), QStringLiteral("C:\\Program Files (x86)\\Microsoft Games\\Halo Custom Edition"));
        QCOMPARE(env.haloDir(), env.prefix() + QStringLiteral("/drive_c/Program Files (x86)/Microsoft Games/Halo Custom Edition"));
    }

    void joinAndAppDir()
    {
        QCOMPARE(platform::joinWindows(QStringLiteral("C:\\a"), QStringLiteral("b.txt")), QStringLiteral("C:\\a\\b.txt"));
        {
            test::TestEnv env;
            QCOMPARE(platform::appDir(), env.appDir());
        }
        QCOMPARE(platform::appDir(), QCoreApplication::applicationDirPath());
    }
};

QTEST_GUILESS_MAIN(TestPaths)
#include "test_paths.moc"

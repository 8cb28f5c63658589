/*
 * Checks the translation between Windows paths and host paths under a Wine prefix, along with the
 * helpers that build the game, map and program folders. Most tests compare returned strings. The
 * letter case and game folder tests first create real folders, because those answers depend on
 * what is on disk. Tests that need a prefix construct a TestEnv before calling into platform,
 * since the expected paths are built from its folders.
 */
#include "platform/files/paths.h"
#include "test_env.h"

#include <QDir>
#include <QTest>

// QtTest runs the private slots as tests and calls a slot ending in _data first, to fill the table
// for the test of the same name. The test body then runs once per row, with a new TestEnv where it
// declares one.
class TestPaths : public QObject {
    Q_OBJECT
private slots:
    void hostPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("underPrefix");   // the expected host path, after "$WINEPREFIX"
        QTest::addColumn<QString>("plain");   // or, when not under the prefix, this
        QTest::newRow("drive C") << "C:\\Program Files\\Game\\init.txt"
                                 << "/drive_c/Program Files/Game/init.txt"
                                 << "";
        QTest::newRow("small letter, slashes") << "c:/Games/a.txt"
                                               << "/drive_c/Games/a.txt"
                                               << "";
        // With or without its backslash, a bare drive gives the folder without a trailing slash.
        QTest::newRow("drive alone") << "C:"
                                     << "/drive_c"
                                     << "";
        QTest::newRow("drive root") << "C:\\"
                                    << "/drive_c"
                                    << "";
        QTest::newRow("doubled backslash") << "C:\\\\Games"
                                           << "/drive_c/Games"
                                           << "";
        // Windows keeps ".." at the root: no way out of the drive.
        QTest::newRow("up past the root") << "C:\\..\\..\\x"
                                          << "/drive_c/x"
                                          << "";
        // Resolved step by step: a, a/b, back to a, back to the root, where the third ".." has no
        // effect, then c/init.txt.
        QTest::newRow("dots inside") << "C:\\a\\.\\b\\..\\..\\..\\c\\init.txt"
                                     << "/drive_c/c/init.txt"
                                     << "";
        // The ".." is used up at the root of d:, so "e:" is an ordinary folder name there. Were it
        // resolved only after joining to dosdevices, the path would slip over to drive e:.
        QTest::newRow("up past another drive's root") << "d:/../e:/x"
                                                      << "/dosdevices/d:/e:/x"
                                                      << "";
        // Drives other than C go through the prefix's dosdevices folder, whose entries have a
        // small letter, so "D:" becomes "d:".
        QTest::newRow("other drive") << "D:\\maps\\x.map"
                                     << "/dosdevices/d:/maps/x.map"
                                     << "";
        // Without a drive letter the prefix plays no part; only the backslashes are turned.
        QTest::newRow("host folder and a name") << "/srv/halo\\init.txt"
                                                << ""
                                                << "/srv/halo/init.txt";
        QTest::newRow("relative") << "out\\init.txt"
                                  << ""
                                  << "out/init.txt";
        // Just a single letter before the colon makes a drive.
        QTest::newRow("colon is not a drive") << "ab:\\x"
                                              << ""
                                              << "ab:/x";
    }
    void hostPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, underPrefix);
        QFETCH(QString, plain);
        test::TestEnv env;
        // An empty underPrefix selects the plain column, so a row fills one of the two and leaves
        // the other empty.
        QCOMPARE(platform::hostPath(path), underPrefix.isEmpty() ? plain : env.prefix() + underPrefix);
    }

    // Windows and Wine's drives ignore letter case: a component that exists as written is taken as
    // it is, else the one entry that matches it ignoring case; from the first component that
    // matches none or several, the rest stays as written.
    void letterCaseOfWindowsPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("underPrefix");
        QTest::newRow("game folder in other cases")
            << "c:\\PROGRAM FILES\\microsoft games\\Halo Custom Edition\\MAPS\\bloodgulch.map"
            << "/drive_c/Program Files/Microsoft Games/Halo Custom Edition/maps/bloodgulch.map";
        // "New" does not exist, so it and "Init.TXT" stay as written, while "program files" before
        // them still takes the case found on disk.
        QTest::newRow("new file keeps its case")
            << "C:\\program files\\Microsoft Games\\Halo Custom Edition\\New\\Init.TXT"
            << "/drive_c/Program Files/Microsoft Games/Halo Custom Edition/New/Init.TXT";
        QTest::newRow("exact match wins") << "C:\\Twins\\dup"
                                          << "/drive_c/Twins/dup";
        // "DUP" matches both "dup" and "Dup" and neither exactly, so no choice is made.
        QTest::newRow("two matches: as written") << "C:\\Twins\\DUP\\x"
                                                 << "/drive_c/Twins/DUP/x";
    }
    void letterCaseOfWindowsPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, underPrefix);
        test::TestEnv env;
        const QString c = env.prefix() + QStringLiteral("/drive_c");
        QVERIFY(QDir().mkpath(c + QStringLiteral("/Program Files/Microsoft Games/Halo Custom Edition/maps")));
        test::writeFile(c + QStringLiteral("/Program Files/Microsoft Games/Halo Custom Edition/maps/bloodgulch.map"),
                        "m");
        QVERIFY(QDir().mkpath(c + QStringLiteral("/Twins/dup")));
        // Needs a host file system that tells letter case apart; otherwise both names are one
        // folder and the row with two matches has just one.
        QVERIFY(QDir().mkpath(c + QStringLiteral("/Twins/Dup")));
        QCOMPARE(platform::hostPath(path), env.prefix() + underPrefix);
    }

    // What a Windows program started through Wine calls a host file.
    void windowsFormOfHostPaths()
    {
        test::TestEnv env;
        QCOMPARE(platform::windowsPath(env.prefix() + QStringLiteral("/drive_c/servers/init.txt")),
                 QStringLiteral("C:\\servers\\init.txt"));
        // The drive's root gets its backslash, because "C:" alone means the current folder of that
        // drive to Windows.
        QCOMPARE(platform::windowsPath(env.prefix() + QStringLiteral("/drive_c")), QStringLiteral("C:\\"));
        // Outside drive_c the path goes through Z:, Wine's usual name for the host's root, after
        // ".." has been resolved.
        QCOMPARE(platform::windowsPath(QStringLiteral("/srv/halo/../lan/init.txt")),
                 QStringLiteral("Z:\\srv\\lan\\init.txt"));
        // Not fooled by a folder whose name only begins like drive_c.
        QCOMPARE(
            platform::windowsPath(env.prefix() + QStringLiteral("/drive_cx/a")),
            QStringLiteral("Z:") +
                QString(env.prefix() + QStringLiteral("/drive_cx/a")).replace(QLatin1Char('/'), QLatin1Char('\\')));
        // A round trip through the host form.
        QCOMPARE(platform::windowsPath(platform::hostPath(QStringLiteral("C:\\a\\b.txt"))),
                 QStringLiteral("C:\\a\\b.txt"));
    }

    void prefixDefaultsToHomeWine()
    {
        test::TestEnv env;
        // Comes after the TestEnv, so that the fallback is looked up in the test's own home
        // folder.
        qunsetenv("WINEPREFIX");
        QCOMPARE(platform::hostPath(QStringLiteral("C:\\x")), env.root() + QStringLiteral("/home/.wine/drive_c/x"));
    }

    // The game is a 32-bit program: its folder lies under "Program Files (x86)" where there is one.
    void gameFolderFollowsTheX86Folder()
    {
        test::TestEnv env;
        QCOMPARE(platform::haloDir(), QStringLiteral("C:\\Program Files\\Microsoft Games\\Halo Custom Edition"));
        QCOMPARE(platform::mapsDir(), QStringLiteral("C:\\Program Files\\Microsoft Games\\Halo Custom Edition\\Maps"));
        // Created between two calls in the same process: the second answer must change, so the
        // folder has to be looked up again and not remembered from the first call.
        QVERIFY(QDir().mkpath(env.prefix() + QStringLiteral("/drive_c/Program Files (x86)")));
        QCOMPARE(platform::haloDir(), QStringLiteral("C:\\Program Files (x86)\\Microsoft Games\\Halo Custom Edition"));
        QCOMPARE(env.haloDir(),
                 env.prefix() + QStringLiteral("/drive_c/Program Files (x86)/Microsoft Games/Halo Custom Edition"));
    }

    void typedPathDropsTheQuotesAround_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("path");
        QTest::newRow("as Explorer copies it") << "\"C:\\Users\\Jos\u00e9\\init.txt\""
                                               << "C:\\Users\\Jos\u00e9\\init.txt";
        // Blanks go only from outside the quotes; the one in "a b" belongs to the path.
        QTest::newRow("blanks outside the quotes") << "  \"D:\\a b\\init.txt\" "
                                                   << "D:\\a b\\init.txt";
        QTest::newRow("no quotes: as typed, blanks kept") << " C:\\x.txt "
                                                          << " C:\\x.txt ";
        QTest::newRow("one quote") << "\"C:\\x.txt"
                                   << "\"C:\\x.txt";
        // A quote inside means the outer two are not taken as a pair, so the whole text stays,
        // outer quotes included.
        QTest::newRow("a quote inside") << "\"C:\\a\"b\""
                                        << "\"C:\\a\"b\"";
        // This single character is both the first and the last, so testing the two ends without
        // the length would take it for a pair.
        QTest::newRow("a lone quote") << "\""
                                      << "\"";
        QTest::newRow("two quotes") << "\"\""
                                    << "";
    }
    void typedPathDropsTheQuotesAround()
    {
        QFETCH(QString, typed);
        QFETCH(QString, path);
        QCOMPARE(platform::typedPath(typed), path);
    }

    void joinAndAppDir()
    {
        QCOMPARE(platform::joinWindows(QStringLiteral("C:\\a"), QStringLiteral("b.txt")),
                 QStringLiteral("C:\\a\\b.txt"));
        // A name is a file of the folder, even one that Qt would read as a resource path.
        QCOMPARE(platform::hostFileIn(QStringLiteral("/srv/maps"), QStringLiteral(":x.map")),
                 QStringLiteral("/srv/maps/:x.map"));
        // The root already ends in a slash, and no second one is added.
        QCOMPARE(platform::hostFileIn(QStringLiteral("/"), QStringLiteral(":x.map")), QStringLiteral("/:x.map"));
        // An empty folder stands for the current one. The result is made absolute, which keeps the
        // colon from coming first.
        QCOMPARE(platform::hostFileIn(QString(), QStringLiteral(":x")), QDir::currentPath() + QStringLiteral("/:x"));
        {
            // The block ends the TestEnv early: appDir() follows it while it lives and goes back
            // to the executable's folder once it is destroyed.
            test::TestEnv env;
            QCOMPARE(platform::appDir(), env.appDir());
        }
        QCOMPARE(platform::appDir(), QCoreApplication::applicationDirPath());
    }
};

// Runs with a QCoreApplication and no display, which is enough here; applicationDirPath() needs
// that application object.
QTEST_GUILESS_MAIN(TestPaths)
#include "test_paths.moc"

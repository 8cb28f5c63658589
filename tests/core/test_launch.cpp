/*
 * Checks both ways of starting the dedicated server, through a written batch file and directly,
 * and the search for one that already runs. Each test builds its own TestEnv, queues the answers
 * to the message boxes before the call that asks, and then compares the returned failure, the
 * texts shown and what reached wine. FakeWine records its calls instead of running a server, and
 * as they arrive some time after the start, they are awaited with QTRY_COMPARE. The search itself
 * is a function of a process list and a path, so most of its cases use made-up lists; one test
 * starts a real process.
 */
#include "core/running_server.h"
#include "core/server_launch.h"
#include "platform/files/paths.h"
#include "test_create_fixture.h"
#include "test_env.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

using core::RunningServer;
using platform::Answer;

// QTest::addColumn and QFETCH carry values through QVariant, which needs the enum registered as a
// metatype.
Q_DECLARE_METATYPE(core::RunningServer)

namespace {
const QString startNow = QStringLiteral("Would you like to start the Halo CE dedicated server now?");
QString script(const test::TestEnv &env) { return env.appDir() + QStringLiteral("/Start-Halo-Server.bat"); }
const QString serverWindowsPath =
    QStringLiteral("C:\\Program Files\\Microsoft Games\\Halo Custom Edition\\haloceded.exe");
// Shown in place of startNow, not in addition to it: a start with a server already running asks
// one question only.
const QString runningHere =
    QStringLiteral("The Halo CE dedicated server of this game folder (haloceded.exe) is already running, and a second "
                   "one on the same port would fail.\r\n\r\nWould you like to start another one anyway?");

// A process as the system lists it: its image and the other names it goes by.
platform::ProcessEntry process(const QString &image, const QStringList &others = {})
{
    // Counts on across calls, so the first entry gets 101 and no two entries of one list share an
    // id.
    static std::uint32_t id = 100;
    return {++id, image, others};
}
}   // namespace

class TestLaunch : public QObject {
    Q_OBJECT
private slots:
    // Yes writes the one-line script over an old one and starts it through wine.
    void scriptStartsTheServer()
    {
        test::TestEnv env;
        env.installGame();
        test::FakeWine wine(env.root());
        // The old file is longer than the new line and has a second one, so a write that did not
        // cut it off would leave a tail and fail the exact comparison below.
        test::writeFile(script(env), QByteArray(300, 'x') + "\r\nold second line\r\n");
        env.boxes.queueAnswer(Answer::Yes);

        QCOMPARE(core::startServerThroughScript(nullptr).number, 0);
        QCOMPARE(env.boxes.texts(), QStringList{startNow});
        QCOMPARE(env.boxes.boxes[0].icon, platform::Icon::Question);
        QCOMPARE(test::readFile(script(env)),
                 "start \"\" /D \"C:\\Program Files\\Microsoft Games\\Halo Custom Edition\" /MIN "
                 "\"C:\\Program Files\\Microsoft Games\\Halo Custom Edition\\haloceded.exe\"\r\n");
        // Waiting for the size first also guards the index on the next line, as the list is empty
        // until the started process has recorded itself.
        QTRY_COMPARE(wine.calls().size(), 1);
        // The record begins with the working folder, followed by the arguments. The expected
        // folder is canonical because a process sees its working folder with symbolic links
        // resolved.
        QCOMPARE(wine.calls()[0], (QStringList{QFileInfo(env.appDir()).canonicalFilePath(), script(env)}));
    }

    // The 32-bit programs folder, where the prefix has one, is the one the script names.
    void scriptNamesTheX86Folder()
    {
        test::TestEnv env;
        QDir().mkpath(env.prefix() + QStringLiteral("/drive_c/Program Files (x86)"));
        env.installGame();
        test::FakeWine wine(env.root());
        env.boxes.queueAnswer(Answer::Yes);
        QCOMPARE(core::startServerThroughScript(nullptr).number, 0);
        QVERIFY(test::readFile(script(env))
                    .contains("/D \"C:\\Program Files (x86)\\Microsoft Games\\Halo Custom Edition\""));
        QTRY_COMPARE(wine.calls().size(), 1);
    }

    void scriptNotAskedOrNotWanted()
    {
        test::TestEnv env;
        test::FakeWine wine(env.root());
        QCOMPARE(core::startServerThroughScript(nullptr).number, 0);   // no game: silence
        QVERIFY(env.boxes.boxes.isEmpty());
        env.installGame();
        env.boxes.queueAnswer(Answer::No);
        QCOMPARE(core::startServerThroughScript(nullptr).number, 0);
        QCOMPARE(env.boxes.texts(), QStringList{startNow});
        QVERIFY(!QFile::exists(script(env)));
        // That nothing started cannot be waited for as an event. Without this pause the list would
        // be empty at once, even if a wine process were on its way.
        QTest::qWait(200);
        QVERIFY(wine.calls().isEmpty());
    }

    // The game is installed and the answer is Yes, so the call gets as far as writing the script;
    // the application folder does not exist, and opening the file there fails with ENOENT. The
    // failure is returned to the caller with the system's description.
    void scriptThatCannotBeWritten()
    {
        test::TestEnv env;
        env.installGame();
        platform::setAppDir(env.root() + QStringLiteral("/no-such-folder"));
        env.boxes.queueAnswer(Answer::Yes);
        const platform::Failure failure = core::startServerThroughScript(nullptr);
        QCOMPARE(failure.number, ENOENT);
        QCOMPARE(failure.description, QStringLiteral("No such file or directory"));
    }

    // Which running processes are the game folder's server: by the full path where the system gives
    // one (the host's, or the Windows path Wine's loader shows), by the name alone where it gives
    // only that (Toolhelp on Windows), never by a name another program gives itself.
    void runningServerByPath_data()
    {
        QTest::addColumn<QList<platform::ProcessEntry>>("processes");
        QTest::addColumn<RunningServer>("expected");
        using P = QList<platform::ProcessEntry>;
        const QString loader = QStringLiteral("/usr/lib/wine/wine64-preloader");
        QTest::newRow("none") << P{process(QStringLiteral("/usr/bin/bash"))} << RunningServer::None;
        // The other names hold the arguments as well, so the server's path has to be found among
        // them.
        QTest::newRow("under Wine, the game folder's")
            << P{process(loader, {serverWindowsPath, QStringLiteral("-exec")})} << RunningServer::ThisFolder;
        QTest::newRow("under Wine, in other letter case and with slashes")
            << P{process(QStringLiteral("/usr/bin/wine"),
                         {QStringLiteral("c:/program files/microsoft games/halo custom edition/HaloCEDed.EXE")})}
            << RunningServer::ThisFolder;
        // A full path that differs settles the matter: the result is None, not UnknownFolder,
        // which is kept for names without a folder.
        QTest::newRow("under Wine, another game folder")
            << P{process(loader, {QStringLiteral("C:\\Games\\Halo\\haloceded.exe")})} << RunningServer::None;
        QTest::newRow("a bare name: the folder is not told")
            << P{process(QStringLiteral("haloceded.exe"))} << RunningServer::UnknownFolder;
        QTest::newRow("a relative path: the folder is not told")
            << P{process(loader, {QStringLiteral("haloceded.exe")})} << RunningServer::UnknownFolder;
        // The bare name stands first, so a search that stopped at its first match would answer
        // UnknownFolder here.
        QTest::newRow("the game folder's wins over one of no known folder")
            << P{process(QStringLiteral("HALOCEDED.EXE")), process(loader, {serverWindowsPath})}
            << RunningServer::ThisFolder;
        // The other names count only when the image is one of Wine's own programs; this image is
        // sleep, so the path it carries is ignored.
        QTest::newRow("another program calling itself the server")
            << P{process(QStringLiteral("/usr/bin/sleep"), {serverWindowsPath})} << RunningServer::None;
        // The whole file name has to match: one entry has something after .exe, the other lacks
        // .exe.
        QTest::newRow("a name that only starts like it")
            << P{process(loader, {serverWindowsPath + QStringLiteral(".bak")}), process(QStringLiteral("haloceded"))}
            << RunningServer::None;
    }
    void runningServerByPath()
    {
        QFETCH(QList<platform::ProcessEntry>, processes);
        QFETCH(RunningServer, expected);
        test::TestEnv env;
        // The rows name the server by its Windows path while the search is given the host path.
        // This makes sure that both mean the same file, without which the ThisFolder rows would
        // prove nothing.
        QCOMPARE(platform::hostPath(serverWindowsPath), env.haloDir() + QStringLiteral("/haloceded.exe"));
        QCOMPARE(core::runningServer(processes, env.haloDir() + QStringLiteral("/haloceded.exe")), expected);
    }

    // A server of the game folder that already runs is told before either way starts another, and
    // Enter alone says No; Yes still starts it.
    void aRunningServerIsToldFirst()
    {
        test::TestEnv env;
        env.installGame();
        test::FakeWine wine(env.root());
        // The host's own process whose image is the game folder's haloceded.exe.
        const QString server = env.haloDir() + QStringLiteral("/haloceded.exe");
        // A copy keeps the execute permission, so the system lists a real process under this path.
        // QFile::copy does not overwrite, so no haloceded.exe may be there yet.
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), server));
        QProcess running;
        running.start(server, {QStringLiteral("30")});
        QVERIFY(running.waitForStarted());
        // A failed QCOMPARE returns from the test at once, and the guard then still ends the
        // process. It is declared after env, so it runs before the environment is taken down.
        auto stop = qScopeGuard([&] {
            running.kill();
            running.waitForFinished();
        });
        QCOMPARE(core::runningServer(platform::listProcesses(), server), RunningServer::ThisFolder);

        // One No for each of the two starts below.
        env.boxes.queueAnswers({Answer::No, Answer::No});
        QCOMPARE(core::startServerThroughScript(nullptr).number, 0);
        // Starts as true so that the check below shows the call itself wrote false.
        bool started = true;
        QCOMPARE(core::startServerDirectly(nullptr, env.root() + QStringLiteral("/init.txt"), &started).number, 0);
        QVERIFY(!started);
        QCOMPARE(env.boxes.texts(), (QStringList{runningHere, runningHere}));
        for (const auto &box : env.boxes.boxes) {
            QCOMPARE(box.icon, platform::Icon::Question);
            QCOMPARE(box.defaultAnswer, Answer::No);
        }
        QVERIFY(!QFile::exists(script(env)));

        env.boxes.queueAnswer(Answer::Yes);
        QCOMPARE(core::startServerThroughScript(nullptr).number, 0);
        // The count runs from the start of the test, so 1 also means that neither refused start
        // reached wine.
        QTRY_COMPARE(wine.calls().size(), 1);

        // Once it has ended, the plain question again.
        stop.dismiss();
        // The process has to be gone before the next call lists the processes, hence the wait
        // after the kill.
        running.kill();
        running.waitForFinished();
        env.boxes.clear();
        env.boxes.queueAnswer(Answer::No);
        QCOMPARE(core::startServerThroughScript(nullptr).number, 0);
        QCOMPARE(env.boxes.texts(), QStringList{startNow});
        QCOMPARE(env.boxes.boxes[0].defaultAnswer, Answer::Yes);
    }

    // The direct start runs haloceded.exe through wine in the game folder, told to run the saved
    // file (in the form Wine's programs see); without the game it still asks.
    void directStart()
    {
        test::TestEnv env;
        test::FakeWine wine(env.root());
        const QString server = env.haloDir() + QStringLiteral("/haloceded.exe");
        const QString saved = env.prefix() + QStringLiteral("/drive_c/servers/lan/init.txt");
        bool started = true;

        // Even a Yes cannot start a missing program: the call fails with ENOENT, names the file
        // and sets started to false.
        env.boxes.queueAnswer(Answer::Yes);
        const platform::Failure missing = core::startServerDirectly(nullptr, saved, &started);
        QCOMPARE(missing.number, ENOENT);
        QVERIFY(!started);
        QVERIFY2(missing.description.contains(QStringLiteral("haloceded.exe")), qPrintable(missing.description));

        // Two bytes are enough, as the file only has to exist; the wine that is called does not
        // run it.
        test::writeFile(server, "MZ");
        env.boxes.queueAnswer(Answer::No);
        QCOMPARE(core::startServerDirectly(nullptr, saved, &started).number, 0);
        QVERIFY(!started);
        env.boxes.queueAnswer(Answer::Yes);
        QCOMPARE(core::startServerDirectly(nullptr, saved, &started).number, 0);
        QVERIFY(started);
        QCOMPARE(env.boxes.texts(), (QStringList{startNow, startNow, startNow}));
        QTRY_COMPARE(wine.calls().size(), 1);
        // The program is passed by its host path, but the file after -exec in Windows form:
        // drive_c/servers/lan/init.txt in the prefix becomes C:\servers\lan\init.txt.
        QCOMPARE(wine.calls()[0], (QStringList{QFileInfo(env.haloDir()).canonicalFilePath(), server,
                                               QStringLiteral("-exec"), QStringLiteral("C:\\servers\\lan\\init.txt")}));
        QCOMPARE(env.boxes.unexpected, 0);
    }
};

QTEST_MAIN(TestLaunch)
#include "test_launch.moc"

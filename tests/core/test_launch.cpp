#include "core/server_launch.h"
#include "platform/paths.h"
#include "test_create_fixture.h"
#include "test_env.h"

#include <QFileInfo>

using platform::Answer;

namespace {
const QString startNow = QStringLiteral("Would you like to start the Halo CE dedicated server now?");
QString script(const test::TestEnv &env) { return env.appDir() + QStringLiteral("/Start-Halo-Server.bat"); }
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
        test::writeFile(script(env), QByteArray(300, 'x') + "\r\nold second line\r\n");
        env.boxes.queueAnswer(Answer::Yes);

        QCOMPARE(core::startServerThroughScript(nullptr).number, 0);
        QCOMPARE(env.boxes.texts(), QStringList{startNow});
        QCOMPARE(env.boxes.boxes[0].icon, platform::Icon::Question);
        QCOMPARE(test::readFile(script(env)),
                 "start \"\" /D \"C:\\Program Files\\Microsoft Games\\Halo Custom Edition\" /MIN "
                 "\"C:\\Program Files\\Microsoft Games\\Halo Custom Edition\\haloceded.exe\"\r\n");
        QTRY_COMPARE(wine.calls().size(), 1);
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
        QTest::qWait(200);
        QVERIFY(wine.calls().isEmpty());
    }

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

    // The direct start runs haloceded.exe through wine in the game folder, told to run the saved
    // file (in the form Wine's programs see); without the game it still asks.
    void directStart()
    {
        test::TestEnv env;
        test::FakeWine wine(env.root());
        const QString server = env.haloDir() + QStringLiteral("/haloceded.exe");
        const QString saved = env.prefix() + QStringLiteral("/drive_c/servers/lan/init.txt");
        bool started = true;

        env.boxes.queueAnswer(Answer::Yes);
        const platform::Failure missing = core::startServerDirectly(nullptr, saved, &started);
        QCOMPARE(missing.number, ENOENT);
        QVERIFY(!started);
        QVERIFY2(missing.description.contains(QStringLiteral("haloceded.exe")), qPrintable(missing.description));

        test::writeFile(server, "MZ");
        env.boxes.queueAnswer(Answer::No);
        QCOMPARE(core::startServerDirectly(nullptr, saved, &started).number, 0);
        QVERIFY(!started);
        env.boxes.queueAnswer(Answer::Yes);
        QCOMPARE(core::startServerDirectly(nullptr, saved, &started).number, 0);
        QVERIFY(started);
        QCOMPARE(env.boxes.texts(), (QStringList{startNow, startNow, startNow}));
        QTRY_COMPARE(wine.calls().size(), 1);
        QCOMPARE(wine.calls()[0], (QStringList{QFileInfo(env.haloDir()).canonicalFilePath(), server,
                                               QStringLiteral("-exec"), QStringLiteral("C:\\servers\\lan\\init.txt")}));
        QCOMPARE(env.boxes.unexpected, 0);
    }
};

QTEST_MAIN(TestLaunch)
#include "test_launch.moc"

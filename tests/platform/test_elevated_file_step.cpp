// The elevated file step: its command line, what it accepts and refuses (on a real folder tree with
// links), what it does, and the offer around it with a runner standing in for the consent prompt.
#include "platform/elevated_file_step.h"
#include "platform/elevated_file_step_offer.h"
#include "platform/elevated_file_step_runner.h"
#include "platform/elevated_file_step_system.h"

#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>
#include <unistd.h>

using platform::ElevatedFileStep;
using platform::FileStepKind;
using platform::StepExit;

Q_DECLARE_METATYPE(FileStepKind)
Q_DECLARE_METATYPE(StepExit)

namespace {

const QString kProgram = QStringLiteral("/opt/Tolvane/Tolvane");

QStringList commandLine(const QStringList &arguments) { return QStringList{kProgram} + arguments; }

// Stands in for the system: the first try refused for lack of rights as Windows would refuse it,
// and the elevated Tolvane run in this process on the same arguments, unless the user says No at
// the consent prompt.
class StandardUser final : public platform::ElevatedFileStepRunner {
public:
    platform::Failure attempt(const ElevatedFileStep &, const std::function<platform::Failure()> &operation) override
    {
        if (!refuseFirstTry)
            return operation();
        return {5, QStringLiteral("Access is denied")};
    }
    bool rightsRefuse(const ElevatedFileStep &) override { return refusedForRights; }
    platform::ElevatedRun run(const QStringList &arguments) override
    {
        runs.append(arguments);
        platform::ElevatedRun result;
        if (declineConsent) {
            result.declined = true;
            return result;
        }
        if (startFailure.number != 0) {
            result.startFailure = startFailure;
            return result;
        }
        // What the elevated Tolvane reads: the source still there while it runs.
        if (arguments.size() == 4)
            sourceSeen = test::readFile(arguments[3]);
        result.exitCode = forcedExit ? *forcedExit : platform::runStepCommandLine(commandLine(arguments));
        return result;
    }

    bool refuseFirstTry = true;
    bool refusedForRights = true;
    bool declineConsent = false;
    std::optional<int> forcedExit;
    platform::Failure startFailure;
    QList<QStringList> runs;
    QByteArray sourceSeen;
};

struct RunnerInstalled {
    explicit RunnerInstalled(platform::ElevatedFileStepRunner &runner) { platform::setElevatedFileStepRunner(&runner); }
    ~RunnerInstalled() { platform::setElevatedFileStepRunner(nullptr); }
};

// A write's source as the requesting Tolvane makes it.
QString makeSource(const QString &folder, const QByteArray &bytes, const QString &name = "Tolvane-step-a1B2c3.bytes")
{
    QString path = folder + QLatin1Char('/') + name;
    test::writeFile(path, bytes);
    return path;
}

}   // namespace

class TestElevatedFileStep : public QObject {
    Q_OBJECT

private slots:
    void argumentsRoundTrip_data();
    void argumentsRoundTrip();
    void foreignCommandLinesRefused_data();
    void foreignCommandLinesRefused();
    void targetsByPath_data();
    void targetsByPath();
    void performOnRealFiles();
    void linksLeadingOutRefused();
    void sourcesRefused_data();
    void sourcesRefused();
    void commandLineFindsGameFolderItself();
    void offerYesWritesThroughStep();
    void offerNoAndConsentNoChangeNothing_data();
    void offerNoAndConsentNoChangeNothing();
    void stepFailuresReported();
    void noOfferWithoutRefusalOfRights_data();
    void noOfferWithoutRefusalOfRights();
    void deleteAndCopyThroughStep();
    void systemOffWindowsNeverOffers();
};

void TestElevatedFileStep::argumentsRoundTrip_data()
{
    QTest::addColumn<FileStepKind>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("write") << FileStepKind::Write << "/g/Halo/init.txt"
                           << "/tmp/Tolvane-step-abcdef.bytes"
                           << QStringList{"--elevated-file-step", "write", "/g/Halo/init.txt",
                                          "/tmp/Tolvane-step-abcdef.bytes"};
    QTest::newRow("delete") << FileStepKind::Delete << "/g/Halo/Maps/my map.map" << QString()
                            << QStringList{"--elevated-file-step", "delete", "/g/Halo/Maps/my map.map"};
    QTest::newRow("copy, non-ASCII and quotes")
        << FileStepKind::Copy << "/g/Halo/Maps/\"José\".map"
        << "/home/José/\"José\".map"
        << QStringList{"--elevated-file-step", "copy", "/g/Halo/Maps/\"José\".map", "/home/José/\"José\".map"};
}

void TestElevatedFileStep::argumentsRoundTrip()
{
    QFETCH(FileStepKind, kind);
    QFETCH(QString, target);
    QFETCH(QString, source);
    QFETCH(QStringList, arguments);
    const ElevatedFileStep step{kind, target, source};
    QCOMPARE(platform::stepArguments(step), arguments);
    QVERIFY(platform::isStepCommandLine(commandLine(arguments)));
    const auto parsed = platform::parseStepCommandLine(commandLine(arguments));
    QVERIFY(parsed.has_value());
    QCOMPARE(parsed->kind, kind);
    QCOMPARE(parsed->target, target);
    QCOMPARE(parsed->source, source);
}

void TestElevatedFileStep::foreignCommandLinesRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("isStep");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("the flag later") << QStringList{"-x", "--elevated-file-step", "delete", "/g/Halo/Maps/a.map"}
                                    << false;
    QTest::newRow("the flag alone") << QStringList{"--elevated-file-step"} << true;
    QTest::newRow("unknown kind") << QStringList{"--elevated-file-step", "move", "/a.map", "/b.map"} << true;
    QTest::newRow("kind in capitals") << QStringList{"--elevated-file-step", "Write", "/g/a.txt", "/t/s"} << true;
    QTest::newRow("write without source") << QStringList{"--elevated-file-step", "write", "/g/a.txt"} << true;
    QTest::newRow("delete with a second path")
        << QStringList{"--elevated-file-step", "delete", "/g/Halo/Maps/a.map", "/g/Halo/Maps/b.map"} << true;
    QTest::newRow("an extra argument") << QStringList{"--elevated-file-step", "copy", "/a.map", "/b.map", "--force"}
                                       << true;
    QTest::newRow("empty target") << QStringList{"--elevated-file-step", "copy", "", "/b.map"} << true;
    QTest::newRow("empty source") << QStringList{"--elevated-file-step", "write", "/g/a.txt", ""} << true;
}

void TestElevatedFileStep::foreignCommandLinesRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, isStep);
    QCOMPARE(platform::isStepCommandLine(commandLine(arguments)), isStep);
    QVERIFY(!platform::parseStepCommandLine(commandLine(arguments)).has_value());
    // The elevated Tolvane ends at once on them, touching nothing.
    QCOMPARE(platform::runStepCommandLine(commandLine(arguments)), int(StepExit::BadArguments));
}

void TestElevatedFileStep::targetsByPath_data()
{
    QTest::addColumn<FileStepKind>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("allowed");
    const auto W = FileStepKind::Write, D = FileStepKind::Delete, C = FileStepKind::Copy;
    QTest::newRow("init.txt") << W << "/g/Halo/init.txt" << true;
    QTest::newRow("a .txt deeper in") << W << "/g/Halo/saved/server.TXT" << true;
    QTest::newRow("another kind of file") << W << "/g/Halo/haloceded.exe" << false;
    QTest::newRow("a library") << W << "/g/Halo/winmm.dll" << false;
    QTest::newRow("only the extension") << W << "/g/Halo/.txt" << false;
    QTest::newRow("the folder itself") << W << "/g/Halo" << false;
    QTest::newRow("beside the folder") << W << "/g/init.txt" << false;
    QTest::newRow("a folder that only begins alike") << W << "/g/HaloX/init.txt" << false;
    QTest::newRow("up and out") << W << "/g/Halo/../init.txt" << false;
    QTest::newRow("up and back in") << W << "/g/Halo/Maps/../init.txt" << false;
    QTest::newRow("a point component") << W << "/g/Halo/./init.txt" << false;
    QTest::newRow("an empty component") << W << "/g/Halo//init.txt" << false;
    QTest::newRow("relative") << W << "g/Halo/init.txt" << false;
    QTest::newRow("a trailing point") << W << "/g/Halo/init.txt." << false;
    QTest::newRow("a trailing blank") << W << "/g/Halo/init.txt " << false;
    QTest::newRow("a stream name") << W << "/g/Halo/init.txt:hidden" << false;
    QTest::newRow("a wildcard") << W << "/g/Halo/*.txt" << false;
    QTest::newRow("a device name") << W << "/g/Halo/CON.txt" << false;
    QTest::newRow("a device name in a folder") << W << "/g/Halo/aux/init.txt" << false;
    QTest::newRow("a line break") << W << "/g/Halo/in\nit.txt" << false;
    QTest::newRow("a map deleted") << D << "/g/Halo/Maps/MyMap.map" << true;
    QTest::newRow("the maps folder in small letters") << D << "/g/Halo/maps/MyMap.map" << true;
    QTest::newRow("a map beside the maps folder") << D << "/g/Halo/MyMap.map" << false;
    QTest::newRow("a map deeper in") << D << "/g/Halo/Maps/old/MyMap.map" << false;
    QTest::newRow("a text deleted") << D << "/g/Halo/Maps/init.txt" << false;
    QTest::newRow("the game deleted") << D << "/g/Halo/haloce.exe" << false;
    QTest::newRow("a map copied") << C << "/g/Halo/Maps/MyMap.map" << true;
    QTest::newRow("a map copied out") << C << "/g/Halo/Maps/../../MyMap.map" << false;
    QTest::newRow("a library copied") << C << "/g/Halo/Maps/x.dll" << false;
}

void TestElevatedFileStep::targetsByPath()
{
    QFETCH(FileStepKind, kind);
    QFETCH(QString, target);
    QFETCH(bool, allowed);
    QCOMPARE(platform::targetAllowed(kind, target, QStringLiteral("/g/Halo")), allowed);
    QCOMPARE(platform::targetAllowed(kind, target, QStringLiteral("/g/Halo/")), allowed);
}

void TestElevatedFileStep::performOnRealFiles()
{
    QTemporaryDir root;
    const QString game = root.filePath("Halo");
    const QString maps = game + "/Maps";
    QVERIFY(QDir().mkpath(maps));
    const QString temp = root.filePath("temp");
    QVERIFY(QDir().mkpath(temp));

    // A write replaces the file whole with the source's bytes and leaves the source to its owner.
    const QByteArray bytes("sv_name Jos\xe9\r\nsv_mapcycle_begin\r\n");
    test::writeFile(game + "/init.txt", "old");
    const QString source = makeSource(temp, bytes);
    QCOMPARE(platform::performStep({FileStepKind::Write, game + "/init.txt", source}, game), StepExit::Done);
    QCOMPARE(test::readFile(game + "/init.txt"), bytes);
    QCOMPARE(test::readFile(source), bytes);
    // An empty message is a write of its own, not a missing source.
    const QString empty = makeSource(temp, QByteArray(), "Tolvane-step-EMPTY0.bytes");
    QCOMPARE(platform::performStep({FileStepKind::Write, game + "/motd.txt", empty}, game), StepExit::Done);
    QVERIFY(QFileInfo(game + "/motd.txt").isFile());
    QCOMPARE(QFileInfo(game + "/motd.txt").size(), 0);

    // A copy replaces a map of that name; a copy onto itself is refused and keeps the map.
    test::writeFile(root.filePath("mine/MyMap.map"), QByteArray(3 << 20, 'm'));
    test::writeFile(maps + "/MyMap.map", "older map");
    QCOMPARE(platform::performStep({FileStepKind::Copy, maps + "/MyMap.map", root.filePath("mine/MyMap.map")}, game),
             StepExit::Done);
    QCOMPARE(test::readFile(maps + "/MyMap.map"), QByteArray(3 << 20, 'm'));
    QCOMPARE(platform::performStep({FileStepKind::Copy, maps + "/MyMap.map", maps + "/MyMap.map"}, game),
             StepExit::TargetRefused);
    QCOMPARE(QFileInfo(maps + "/MyMap.map").size(), 3 << 20);

    // A delete removes the map; a second one finds nothing; a folder of a map's name stays.
    QCOMPARE(platform::performStep({FileStepKind::Delete, maps + "/MyMap.map", {}}, game), StepExit::Done);
    QVERIFY(!QFileInfo::exists(maps + "/MyMap.map"));
    QCOMPARE(platform::performStep({FileStepKind::Delete, maps + "/MyMap.map", {}}, game), StepExit::TargetRefused);
    QVERIFY(QDir().mkpath(maps + "/folder.map"));
    QCOMPARE(platform::performStep({FileStepKind::Delete, maps + "/folder.map", {}}, game), StepExit::TargetRefused);
    QVERIFY(QFileInfo(maps + "/folder.map").isDir());

    // No game folder: nothing to act in.
    QCOMPARE(
        platform::performStep({FileStepKind::Write, root.filePath("Gone/init.txt"), source}, root.filePath("Gone")),
        StepExit::TargetRefused);
}

void TestElevatedFileStep::linksLeadingOutRefused()
{
    QTemporaryDir root;
    const QString outside = root.filePath("outside");
    QVERIFY(QDir().mkpath(outside));
    test::writeFile(outside + "/secret.txt", "keep");
    test::writeFile(outside + "/other.map", "keep");
    const QString real = root.filePath("real/Halo");
    QVERIFY(QDir().mkpath(real + "/Maps"));
    const QString source = makeSource(root.filePath("temp"), "new");

    // The game folder reached through a link is still the game folder.
    QVERIFY(QFile::link(real, root.filePath("Halo")));
    const QString game = root.filePath("Halo");
    QCOMPARE(platform::performStep({FileStepKind::Write, game + "/init.txt", source}, game), StepExit::Done);
    QCOMPARE(test::readFile(real + "/init.txt"), QByteArray("new"));

    // A folder in it that leads out, the maps folder swapped for a link out, a file that is a link.
    QVERIFY(QFile::link(outside, real + "/saved"));
    QVERIFY(QFile::link(outside + "/secret.txt", real + "/linked.txt"));
    QVERIFY(QFile::link(outside + "/other.map", real + "/Maps/linked.map"));
    QCOMPARE(platform::performStep({FileStepKind::Write, game + "/saved/secret.txt", source}, game),
             StepExit::TargetRefused);
    QCOMPARE(platform::performStep({FileStepKind::Write, game + "/linked.txt", source}, game), StepExit::TargetRefused);
    QCOMPARE(platform::performStep({FileStepKind::Delete, game + "/Maps/linked.map", {}}, game),
             StepExit::TargetRefused);
    QVERIFY(QFile::remove(real + "/Maps/linked.map"));
    QVERIFY(QDir(real + "/Maps").removeRecursively());
    QVERIFY(QFile::link(outside, real + "/Maps"));
    QCOMPARE(platform::performStep({FileStepKind::Delete, game + "/Maps/other.map", {}}, game),
             StepExit::TargetRefused);
    QCOMPARE(test::readFile(outside + "/secret.txt"), QByteArray("keep"));
    QCOMPARE(test::readFile(outside + "/other.map"), QByteArray("keep"));
}

void TestElevatedFileStep::sourcesRefused_data()
{
    QTest::addColumn<FileStepKind>("kind");
    QTest::addColumn<QString>("how");
    QTest::newRow("write: another name") << FileStepKind::Write << "name";
    QTest::newRow("write: a link") << FileStepKind::Write << "link";
    QTest::newRow("write: a second name") << FileStepKind::Write << "hardlink";
    QTest::newRow("write: too large") << FileStepKind::Write << "large";
    QTest::newRow("write: missing") << FileStepKind::Write << "missing";
    QTest::newRow("write: a folder") << FileStepKind::Write << "folder";
    QTest::newRow("copy: not a map") << FileStepKind::Copy << "name";
    QTest::newRow("copy: a link") << FileStepKind::Copy << "link";
    QTest::newRow("copy: missing") << FileStepKind::Copy << "missing";
}

void TestElevatedFileStep::sourcesRefused()
{
    QFETCH(FileStepKind, kind);
    QFETCH(QString, how);
    QTemporaryDir root;
    const QString game = root.filePath("Halo");
    QVERIFY(QDir().mkpath(game + "/Maps"));
    const QString target = kind == FileStepKind::Write ? game + "/init.txt" : game + "/Maps/a.map";
    test::writeFile(target, "old");
    const QString temp = root.filePath("temp");
    QVERIFY(QDir().mkpath(temp));
    const QString good = kind == FileStepKind::Write ? "Tolvane-step-Ab12Cd.bytes" : "a.map";
    test::writeFile(root.filePath("private.txt"), "another user's file");
    QString source = temp + "/" + good;
    if (how == "name")
        source = makeSource(temp, "x", kind == FileStepKind::Write ? "notes.bytes" : "a.txt");
    else if (how == "link")
        QVERIFY(QFile::link(root.filePath("private.txt"), source));
    else if (how == "hardlink")
        QCOMPARE(
            ::link(QFile::encodeName(root.filePath("private.txt")).constData(), QFile::encodeName(source).constData()),
            0);
    else if (how == "large")
        makeSource(temp, QByteArray(platform::kStepWriteLimit + 1, 'x'), good);
    else if (how == "folder")
        QVERIFY(QDir().mkpath(source));
    QCOMPARE(platform::performStep({kind, target, source}, game), StepExit::SourceRefused);
    QCOMPARE(test::readFile(target), QByteArray("old"));
}

void TestElevatedFileStep::commandLineFindsGameFolderItself()
{
    test::TestEnv env;
    env.installGame();
    const QString source = makeSource(env.root(), "sv_mapcycle_begin\r\n");
    const QString init = env.haloDir() + "/init.txt";
    QCOMPARE(platform::runStepCommandLine(commandLine(platform::stepArguments({FileStepKind::Write, init, source}))),
             int(StepExit::Done));
    QCOMPARE(test::readFile(init), QByteArray("sv_mapcycle_begin\r\n"));
    // A look-alike beside it is no game folder, whatever the command line says.
    const QString beside = env.haloDir() + " Copy";
    QVERIFY(QDir().mkpath(beside));
    QCOMPARE(platform::runStepCommandLine(
                 commandLine(platform::stepArguments({FileStepKind::Write, beside + "/init.txt", source}))),
             int(StepExit::TargetRefused));
    QVERIFY(!QFileInfo::exists(beside + "/init.txt"));
}

void TestElevatedFileStep::offerYesWritesThroughStep()
{
    test::TestEnv env;
    env.installGame();
    StandardUser user;
    RunnerInstalled installed(user);
    const QString motd = env.haloDir() + "/motd.txt";
    test::writeFile(motd, "old message\r\n");
    env.boxes.queueAnswer(platform::Answer::Yes);

    const platform::GameFolderResult result = platform::writeLinesInGameFolder(
        motd, {QStringLiteral("Welcome, Jos\u00e9"), QStringLiteral("line two")}, nullptr);
    QVERIFY(result.done());
    QCOMPARE(test::readFile(motd), QByteArray("Welcome, Jos\xe9\r\nline two\r\n"));
    QCOMPARE(env.boxes.texts(),
             QStringList{"Tolvane cannot write motd.txt to the game folder because Windows needs administrator "
                         "rights for it. Do it with administrator rights now?"});
    QCOMPARE(env.boxes.boxes.first().icon, platform::Icon::Question);
    // One step, carrying paths only; its source held the bytes while it ran and is gone now.
    QCOMPARE(user.runs.size(), 1);
    const QStringList &arguments = user.runs.first();
    QCOMPARE(arguments.mid(0, 3), (QStringList{"--elevated-file-step", "write", motd}));
    QVERIFY(!arguments.join(' ').contains("Welcome"));
    QCOMPARE(QFileInfo(arguments[3]).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    QCOMPARE(user.sourceSeen, QByteArray("Welcome, Jos\xe9\r\nline two\r\n"));
    QVERIFY(!QFileInfo::exists(arguments[3]));
}

void TestElevatedFileStep::offerNoAndConsentNoChangeNothing_data()
{
    QTest::addColumn<bool>("yesToOffer");
    QTest::addColumn<int>("runs");
    QTest::newRow("No to the offer") << false << 0;
    QTest::newRow("No at the consent prompt") << true << 1;
}

void TestElevatedFileStep::offerNoAndConsentNoChangeNothing()
{
    QFETCH(bool, yesToOffer);
    QFETCH(int, runs);
    test::TestEnv env;
    env.installGame();
    StandardUser user;
    user.declineConsent = true;
    RunnerInstalled installed(user);
    const QString init = env.haloDir() + "/init.txt";
    test::writeFile(init, "old\r\n");
    env.boxes.queueAnswer(yesToOffer ? platform::Answer::Yes : platform::Answer::No);

    const platform::GameFolderResult result = platform::writeLinesInGameFolder(init, {"sv_name new"}, nullptr);
    QVERIFY(!result.done());
    QVERIFY(result.told);
    QCOMPARE(test::readFile(init), QByteArray("old\r\n"));
    QCOMPARE(user.runs.size(), runs);
    QCOMPARE(env.boxes.boxes.size(), 2);
    QCOMPARE(env.boxes.texts().last(), QStringLiteral("Nothing was changed."));
    QCOMPARE(env.boxes.boxes.last().icon, platform::Icon::Information);
    QCOMPARE(QDir::temp().entryList({"Tolvane-step-*"}), QStringList());
}

void TestElevatedFileStep::stepFailuresReported()
{
    test::TestEnv env;
    env.installGame();
    StandardUser user;
    RunnerInstalled installed(user);
    const QString init = env.haloDir() + "/init.txt";
    struct Case {
        int exit;
        platform::Failure start;
        int number;
        QString description;
    };
    const Case cases[] = {
        {int(StepExit::Failed), {}, 13, "The file could not be written, even with administrator rights"},
        {int(StepExit::TargetRefused),
         {},
         11,
         "Tolvane, run with administrator rights, refused this file: it may only change files in the game folder"},
        {-1073741819, {}, -1073741819, "Tolvane, run with administrator rights, ended unexpectedly (code -1073741819)"},
        {0, {2, "The system cannot find the file specified"}, 2, "The system cannot find the file specified"},
    };
    for (const Case &c : cases) {
        user.forcedExit = c.exit;
        user.startFailure = c.start;
        env.boxes.clear();
        env.boxes.queueAnswer(platform::Answer::Yes);
        const platform::GameFolderResult result = platform::writeLinesInGameFolder(init, {"sv_name x"}, nullptr);
        QVERIFY(!result.told);
        QCOMPARE(result.failure.number, c.number);
        QCOMPARE(result.failure.description, c.description);
        QCOMPARE(env.boxes.boxes.size(), 1);   // the offer only: the caller reports the failure its own way
        QVERIFY(!QFileInfo::exists(init));
    }
}

void TestElevatedFileStep::noOfferWithoutRefusalOfRights_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("refusedForRights");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("firstTryRefused");
    QTest::newRow("another failure") << "init.txt" << false << QStringList{"sv_name x"} << true;
    QTest::newRow("outside the game folder") << "../init.txt" << true << QStringList{"sv_name x"} << true;
    QTest::newRow("a kind the step does not write") << "init.cfg" << true << QStringList{"sv_name x"} << true;
    // The write itself refuses the line, whatever the folder allows.
    QTest::newRow("a character the file cannot hold") << "init.txt" << true << QStringList{"sv_name \u4e2d"} << false;
    // Texts the writer refuses because they would not read back as written.
    QTest::newRow("a NUL character") << "init.txt" << true << QStringList{QStringLiteral("sv_name a") + QChar(u'\0')}
                                     << false;
    QTest::newRow("a first line that reads as a byte order mark")
        << "motd.txt" << true << QStringList{QStringLiteral("\u00ff\u00fehello")} << false;
}

void TestElevatedFileStep::noOfferWithoutRefusalOfRights()
{
    QFETCH(QString, target);
    QFETCH(bool, refusedForRights);
    QFETCH(QStringList, lines);
    QFETCH(bool, firstTryRefused);
    test::TestEnv env;
    env.installGame();
    StandardUser user;
    user.refuseFirstTry = firstTryRefused;
    user.refusedForRights = refusedForRights;
    RunnerInstalled installed(user);
    const QString path = QDir::cleanPath(env.haloDir() + "/" + target);

    const platform::GameFolderResult result = platform::writeLinesInGameFolder(path, lines, nullptr);
    QVERIFY(!result.told);
    QVERIFY(result.failure.number != 0);
    QVERIFY(env.boxes.boxes.isEmpty());
    QVERIFY(user.runs.isEmpty());
    QVERIFY(!QFileInfo::exists(path));
}

void TestElevatedFileStep::deleteAndCopyThroughStep()
{
    test::TestEnv env;
    env.installGame();
    StandardUser user;
    RunnerInstalled installed(user);
    const QString map = env.mapsDir() + "/MyMap.map";
    test::writeFile(map, "map");
    bool tried = false;
    const auto refusedDelete = [&] {
        tried = true;
        return platform::Failure{};   // not reached: the first try is refused
    };
    env.boxes.queueAnswer(platform::Answer::Yes);
    QVERIFY(platform::doInGameFolder({FileStepKind::Delete, map, {}}, {}, refusedDelete, nullptr).done());
    QVERIFY(!tried);
    QVERIFY(!QFileInfo::exists(map));
    QCOMPARE(env.boxes.texts().first(),
             QStringLiteral("Tolvane cannot delete MyMap.map from the game folder because Windows needs administrator "
                            "rights for it. Do it with administrator rights now?"));
    QCOMPARE(user.runs.first(), (QStringList{"--elevated-file-step", "delete", map}));

    const QString mine = env.root() + "/mine/New Map.map";
    test::writeFile(mine, "new map");
    env.boxes.queueAnswer(platform::Answer::Yes);
    const QString copied = env.mapsDir() + "/New Map.map";
    QVERIFY(platform::doInGameFolder({FileStepKind::Copy, copied, mine}, {}, refusedDelete, nullptr).done());
    QCOMPARE(test::readFile(copied), QByteArray("new map"));
    QCOMPARE(user.runs.last(), (QStringList{"--elevated-file-step", "copy", copied, mine}));
    QCOMPARE(test::readFile(mine), QByteArray("new map"));

    // Copying a map onto itself fails as it is: no step could do it either.
    env.boxes.clear();
    const platform::GameFolderResult same =
        platform::doInGameFolder({FileStepKind::Copy, copied, copied}, {}, refusedDelete, nullptr);
    QCOMPARE(same.failure.number, 5);
    QVERIFY(env.boxes.boxes.isEmpty());
}

void TestElevatedFileStep::systemOffWindowsNeverOffers()
{
    test::TestEnv env;
    env.installGame();
    // The game folder's place is taken by a file: a real failure, which off Windows is never a
    // refusal of rights.
    const QString blocked = env.haloDir() + "/saved";
    test::writeFile(blocked, "a file, not a folder");
    const platform::GameFolderResult result = platform::writeLinesInGameFolder(blocked + "/init.txt", {"x"}, nullptr);
    QVERIFY(result.failure.number != 0);
    QVERIFY(!result.told);
    QVERIFY(env.boxes.boxes.isEmpty());
    QVERIFY(!platform::runsElevated());
    QVERIFY(!platform::rightsRefuse({FileStepKind::Write, blocked + "/init.txt", {}}));
    QVERIFY(platform::runElevated({"--elevated-file-step"}).startFailure.number != 0);
}

QTEST_GUILESS_MAIN(TestElevatedFileStep)
#include "test_elevated_file_step.moc"

// The elevated file step: its command line, what it accepts and refuses (on a real folder tree with
// links), what it does, and the offer around it with a runner standing in for the consent prompt.
#include "platform/elevation/elevated_file_step.h"
#include "platform/elevation/elevated_file_step_offer.h"
#include "platform/elevation/elevated_file_step_runner.h"
#include "platform/elevation/elevated_file_step_system.h"

#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <limits>
#include <cstring>
#include <memory>
#include <thread>

#include <optional>
#include <unistd.h>

using platform::ElevatedFileStep;
using platform::FileStepKind;
using platform::StepExit;

// Lets the enum travel through the QVariant-based columns of the data tables; addColumn and QFETCH
// need it.
Q_DECLARE_METATYPE(FileStepKind)
Q_DECLARE_METATYPE(StepExit)

namespace {

// This path serves as the first entry of argument lists; the tests start no program from it.
const QString kProgram = QStringLiteral("/opt/Tolvane/Tolvane");

// The parsing functions expect the program's path ahead of the arguments, as a process receives
// them, while stepArguments() and the runner deal in the arguments alone. This joins the two
// forms.
QStringList commandLine(const QStringList &arguments) { return QStringList{kProgram} + arguments; }

// Stands in for the system: the first try refused for lack of rights as Windows would refuse it,
// and the elevated Tolvane run in this process on the same arguments, unless the user says No at
// the consent prompt.
class StandardUser final : public platform::ElevatedFileStepRunner {
public:
    // With refuseFirstTry set the operation is not called at all, so a test can tell that a change
    // came from the step and not from the first try.
    platform::Failure attempt(const ElevatedFileStep &, const std::function<platform::Failure()> &operation) override
    {
        if (!refuseFirstTry)
            return operation();
        return {5, QStringLiteral("Access is denied")};
    }
    bool rightsRefuse(const ElevatedFileStep &) override { return refusedForRights; }
    platform::ElevatedRun run(const QStringList &arguments) override
    {
        // Recorded before the early returns, so a run declined at the consent prompt is counted as
        // well.
        runs.append(arguments);
        platform::ElevatedRun result;
        if (declineConsent) {
            result.declined = true;
            return result;
        }
        // A failure number of 0 means no failure, so a default startFailure lets the run go on.
        if (startFailure.number != 0) {
            result.startFailure = startFailure;
            return result;
        }
        // A forced code takes the step's place entirely and no file is touched. Otherwise the real
        // step runs to its end inside this call, on the same thread, while the asker still serves
        // its channel.
        result.exitCode = forcedExit ? *forcedExit : platform::runStepCommandLine(commandLine(arguments));
        return result;
    }

    bool refuseFirstTry = true;
    bool refusedForRights = true;
    bool declineConsent = false;
    // Optional, so that 0 can be forced too and is not mistaken for nothing forced.
    std::optional<int> forcedExit;
    platform::Failure startFailure;
    QList<QStringList> runs;
};

// Installs a runner for one scope. It keeps no ownership, so the runner is declared first and
// outlives it, and the destructor uninstalls it even when a failed check leaves the test early.
struct RunnerInstalled {
    explicit RunnerInstalled(platform::ElevatedFileStepRunner &runner) { platform::setElevatedFileStepRunner(&runner); }
    ~RunnerInstalled() { platform::setElevatedFileStepRunner(nullptr); }
};

// A write's or a copy's bytes as the channel carries them: their count ahead, and then extra.
// Announcing the bytes' own count.
constexpr qint64 kTheirCount = std::numeric_limits<qint64>::min();

// Builds the header, the bytes and the extra into one stream and hands it out in pieces. The
// default for announced is the lowest qint64 and not a small negative number, because a row below
// announces -5 as a real bad count.
platform::StepReader bytesReader(const QByteArray &bytes, qint64 announced = kTheirCount, const QByteArray &extra = {})
{
    // Stream and position are shared pointers because a std::function may be copied: the copies go
    // on from one common position and do not start over.
    auto stream = std::make_shared<QByteArray>(
        platform::stepBytesHeader(announced == kTheirCount ? bytes.size() : announced) + bytes + extra);
    auto at = std::make_shared<qint64>(0);
    return [stream, at](char *buffer, qint64 size) -> qint64 {
        // Gives at most what is left. Once the stream is used up this is 0, which tells the reader
        // of the stream that it has ended.
        const qint64 part = std::min(size, stream->size() - *at);
        std::memcpy(buffer, stream->constData() + *at, static_cast<size_t>(part));
        *at += part;
        return part;
    };
}

// Performs a step in this process with a given game folder, passing by the command line and the
// channel. With no bytes given, a write or a copy still gets a header, announcing 0.
StepExit perform(const ElevatedFileStep &step, const QString &game, const QByteArray &bytes = {})
{
    // A delete carries no bytes, so it gets an empty reader.
    return platform::performStep(step, game,
                                 step.kind == FileStepKind::Delete ? platform::StepReader{} : bytesReader(bytes));
}

// The command line the asking Tolvane gives for a write or a copy, with a channel it serves.
QStringList askedArguments(FileStepKind kind, const QString &target, const QString &channel,
                           qint64 asker = platform::thisProcess())
{
    // The asker defaults to this process, which is also the one that serves the channel in these
    // tests. A test passes another number to make the two disagree.
    ElevatedFileStep step(kind, target);
    step.channel = channel;
    step.asker = asker;
    return commandLine(platform::stepArguments(step));
}

// A channel served for as long as the object lives. The order of the members matters: name and
// failure are initialised before channel, whose initialiser uses both. When serving fails, channel
// is null and failure holds the reason.
struct Served {
    QString name = platform::newStepChannelName();
    platform::Failure failure;
    std::unique_ptr<platform::StepChannel> channel;
    explicit Served(const platform::StepReader &produce) : channel(platform::serveStepChannel(name, produce, failure))
    {
    }
};

}   // namespace

// The tests go from the inside out: first the argument lists and the path rules on their own, then
// performStep() on real folders, then runStepCommandLine() with a served channel, and last the
// offer to the user with StandardUser in place of the consent prompt. Each _data slot fills the
// table for the test of the same name.
class TestElevatedFileStep : public QObject {
    Q_OBJECT

private slots:
    void argumentsRoundTrip_data();
    void argumentsRoundTrip();
    void foreignCommandLinesRefused_data();
    void foreignCommandLinesRefused();
    void targetsByPath_data();
    void targetsByPath();
    void namesComparedAsTheFileSystemDoes_data();
    void namesComparedAsTheFileSystemDoes();
    void performOnRealFiles();
    void linksLeadingOutRefused();
    void bytesNotWholeRefused_data();
    void bytesNotWholeRefused();
    void bytesComeOnlyFromTheAskersChannel();
    void hostileCommandLines_data();
    void hostileCommandLines();
    void folderSwappedForLinkWhileWriting();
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
    QTest::addColumn<QStringList>("arguments");
    const QString channel = QStringLiteral("Tolvane-step-0123456789abcdefABCDEF");
    QTest::newRow("write") << FileStepKind::Write << "/g/Halo/init.txt"
                           << QStringList{"--elevated-file-step", "write", "/g/Halo/init.txt", channel, "4242"};
    // A delete has three arguments, with neither a channel nor a process number, because it needs
    // no bytes.
    QTest::newRow("delete") << FileStepKind::Delete << "/g/Halo/Maps/my map.map"
                            << QStringList{"--elevated-file-step", "delete", "/g/Halo/Maps/my map.map"};
    // The quotes and the accented letter have to come through unchanged: the arguments stay a list
    // and are not joined and split again.
    QTest::newRow("copy, non-ASCII and quotes")
        << FileStepKind::Copy << "/g/Halo/Maps/\"José\".map"
        << QStringList{"--elevated-file-step", "copy", "/g/Halo/Maps/\"José\".map", channel, "4242"};
}

void TestElevatedFileStep::argumentsRoundTrip()
{
    QFETCH(FileStepKind, kind);
    QFETCH(QString, target);
    QFETCH(QStringList, arguments);
    // The source of a copy is read by the asker; it never reaches the command line.
    ElevatedFileStep step(kind, target, "/home/José/\"José\".map");
    // Channel and asker stay at their defaults for a delete, so the last two comparisons also
    // check that parsing one leaves them at those defaults.
    if (kind != FileStepKind::Delete) {
        step.channel = "Tolvane-step-0123456789abcdefABCDEF";
        step.asker = 4242;
    }
    QCOMPARE(platform::stepArguments(step), arguments);
    QVERIFY(platform::isStepCommandLine(commandLine(arguments)));
    const auto parsed = platform::parseStepCommandLine(commandLine(arguments));
    QVERIFY(parsed.has_value());
    QCOMPARE(parsed->kind, kind);
    QCOMPARE(parsed->target, target);
    // The step above was given a source, yet the parsed one has none: it was dropped when the
    // arguments were made.
    QCOMPARE(parsed->source, QString());
    QCOMPARE(parsed->channel, step.channel);
    QCOMPARE(parsed->asker, step.asker);
}

// The flag as first argument makes a command line a step's, however wrong the rest is. The isStep
// column keeps that question apart from whether the step can be parsed, which fails in every row
// here.
void TestElevatedFileStep::foreignCommandLinesRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("isStep");
    const QString channel = QStringLiteral("Tolvane-step-0123456789abcdef");
    QTest::newRow("none") << QStringList{} << false;
    // The flag counts in first place alone; behind another argument it does not make a step, even
    // though the rest would be a complete delete.
    QTest::newRow("the flag later") << QStringList{"-x", "--elevated-file-step", "delete", "/g/Halo/Maps/a.map"}
                                    << false;
    QTest::newRow("the flag alone") << QStringList{"--elevated-file-step"} << true;
    QTest::newRow("unknown kind") << QStringList{"--elevated-file-step", "move", "/a.map", channel, "1"} << true;
    QTest::newRow("kind in capitals") << QStringList{"--elevated-file-step", "Write", "/g/a.txt", channel, "1"} << true;
    QTest::newRow("write without channel") << QStringList{"--elevated-file-step", "write", "/g/a.txt"} << true;
    QTest::newRow("write with a source file, as once")
        << QStringList{"--elevated-file-step", "write", "/g/a.txt", "/tmp/Tolvane-step-abc123.bytes"} << true;
    // The last part of this path has the form of a channel name, but the argument as a whole has
    // to be a name, and a path is none.
    QTest::newRow("a source file named as the channel")
        << QStringList{"--elevated-file-step", "write", "/g/a.txt", "/tmp/Tolvane-step-0123456789abcdef", "1"} << true;
    QTest::newRow("a Windows source file as the channel")
        << QStringList{"--elevated-file-step", "copy", "/g/Maps/a.map", "C:\\outside\\Tolvane-step-0123456789abcdef",
                       "1"}
        << true;
    // Six characters follow the prefix here, against sixteen in the channel name the other rows
    // use.
    QTest::newRow("a short channel name")
        << QStringList{"--elevated-file-step", "write", "/g/a.txt", "Tolvane-step-abc123", "1"} << true;
    QTest::newRow("a channel name with a point")
        << QStringList{"--elevated-file-step", "write", "/g/a.txt", "Tolvane-step-0123456789abcdef.bytes", "1"} << true;
    QTest::newRow("no process number") << QStringList{"--elevated-file-step", "write", "/g/a.txt", channel, "x1"}
                                       << true;
    QTest::newRow("process zero") << QStringList{"--elevated-file-step", "write", "/g/a.txt", channel, "0"} << true;
    // Many number conversions read +12 as 12, so the parser has to be stricter than such a
    // conversion.
    QTest::newRow("a signed process number")
        << QStringList{"--elevated-file-step", "write", "/g/a.txt", channel, "+12"} << true;
    QTest::newRow("delete with a second path")
        << QStringList{"--elevated-file-step", "delete", "/g/Halo/Maps/a.map", "/g/Halo/Maps/b.map"} << true;
    // The arguments before it form a complete copy. One too many is refused and not ignored.
    QTest::newRow("an extra argument") << QStringList{"--elevated-file-step", "copy", "/a.map", channel, "1", "--force"}
                                       << true;
    QTest::newRow("empty target") << QStringList{"--elevated-file-step", "copy", "", channel, "1"} << true;
}

void TestElevatedFileStep::foreignCommandLinesRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, isStep);
    // Recognising the line and accepting it are checked separately: with the flag alone,
    // isStepCommandLine() says true while the parser below gives nothing.
    QCOMPARE(platform::isStepCommandLine(commandLine(arguments)), isStep);
    QVERIFY(!platform::parseStepCommandLine(commandLine(arguments)).has_value());
    // The elevated Tolvane ends at once on them, touching nothing.
    QCOMPARE(platform::runStepCommandLine(commandLine(arguments)), int(StepExit::BadArguments));
}

// The rules are judged on the spelling of the path, so nothing needs to exist under /g/Halo. A
// write may go to a .txt file at any depth below the game folder, while a delete or a copy is held
// to a .map file directly in its maps folder.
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
    // A name that is nothing but the extension does not count as a text file.
    QTest::newRow("only the extension") << W << "/g/Halo/.txt" << false;
    QTest::newRow("an extension that only begins alike") << W << "/g/Halo/notes.txtx" << false;
    QTest::newRow("the folder itself") << W << "/g/Halo" << false;
    QTest::newRow("beside the folder") << W << "/g/init.txt" << false;
    // Compared as plain text, /g/HaloX/init.txt begins with /g/Halo. The comparison has to end at
    // a whole path component.
    QTest::newRow("a folder that only begins alike") << W << "/g/HaloX/init.txt" << false;
    // The game folder's own name is matched exactly here, unlike the extension and the maps
    // folder, where the case of letters does not matter.
    QTest::newRow("the folder in other letters") << W << "/g/HALO/init.txt" << false;
    QTest::newRow("the folder's name ending in a backslash") << W << "/g/Halo\\/init.txt" << false;
    QTest::newRow("up and out") << W << "/g/Halo/../init.txt" << false;
    // This would resolve to /g/Halo/init.txt, which is allowed when spelled directly. A path with
    // such a component is refused and not tidied up first.
    QTest::newRow("up and back in") << W << "/g/Halo/Maps/../init.txt" << false;
    QTest::newRow("a point component") << W << "/g/Halo/./init.txt" << false;
    QTest::newRow("an empty component") << W << "/g/Halo//init.txt" << false;
    QTest::newRow("relative") << W << "g/Halo/init.txt" << false;
    // Windows drops points and blanks at the end of a name, so this spelling and the next would
    // reach init.txt under a name that differs from the one checked.
    QTest::newRow("a trailing point") << W << "/g/Halo/init.txt." << false;
    QTest::newRow("a trailing blank") << W << "/g/Halo/init.txt " << false;
    // On NTFS a colon separates a file's name from a stream within it, so this would not write the
    // plain file.
    QTest::newRow("a stream name") << W << "/g/Halo/init.txt:hidden" << false;
    QTest::newRow("a wildcard") << W << "/g/Halo/*.txt" << false;
    // Windows reserves such names even with an extension, and as folder names too.
    QTest::newRow("a device name") << W << "/g/Halo/CON.txt" << false;
    QTest::newRow("a device name in a folder") << W << "/g/Halo/aux/init.txt" << false;
    QTest::newRow("a port with a digit") << W << "/g/Halo/com7.txt" << false;
    // Windows takes the superscript digits one, two and three for digits in port names, so they
    // have to be refused just as com7 is.
    QTest::newRow("a port with a superscript one") << W << "/g/Halo/COM\u00b9.txt" << false;
    QTest::newRow("a port with a superscript two") << W << "/g/Halo/com\u00b2.txt" << false;
    QTest::newRow("a printer with a superscript three") << W << "/g/Halo/LPT\u00b3.txt" << false;
    QTest::newRow("a printer with a superscript one, a folder") << W << "/g/Halo/lpt\u00b9/init.txt" << false;
    // The reserved port names end in a single digit, so COM10 is an ordinary file name. This row
    // keeps the rule from growing too wide.
    QTest::newRow("a port-like name") << W << "/g/Halo/COM10.txt" << true;
    QTest::newRow("a line break") << W << "/g/Halo/in\nit.txt" << false;
    QTest::newRow("a map deleted") << D << "/g/Halo/Maps/MyMap.map" << true;
    QTest::newRow("the maps folder in small letters") << D << "/g/Halo/maps/MyMap.map" << true;
    // The long s has S as its capital in Unicode, so a comparison through capitals would take this
    // for Maps.
    QTest::newRow("the maps folder with a long s") << D << "/g/Halo/Map\u017f/MyMap.map" << false;
    QTest::newRow("a map beside the maps folder") << D << "/g/Halo/MyMap.map" << false;
    // Writes may go deeper than one folder, but a map counts only directly in the maps folder.
    QTest::newRow("a map deeper in") << D << "/g/Halo/Maps/old/MyMap.map" << false;
    QTest::newRow("a text deleted") << D << "/g/Halo/Maps/init.txt" << false;
    QTest::newRow("the game deleted") << D << "/g/Halo/haloce.exe" << false;
    QTest::newRow("a map copied") << C << "/g/Halo/Maps/MyMap.map" << true;
    QTest::newRow("a map copied out") << C << "/g/Halo/Maps/../../MyMap.map" << false;
    QTest::newRow("a library copied") << C << "/g/Halo/Maps/x.dll" << false;
    QTest::newRow("a map-like extension copied") << C << "/g/Halo/Maps/foo.mapx" << false;
}

void TestElevatedFileStep::targetsByPath()
{
    QFETCH(FileStepKind, kind);
    QFETCH(QString, target);
    QFETCH(bool, allowed);
    QCOMPARE(platform::targetAllowed(kind, target, QStringLiteral("/g/Halo")), allowed);
    // The game folder with a slash at its end has to give the same result in each row.
    QCOMPARE(platform::targetAllowed(kind, target, QStringLiteral("/g/Halo/")), allowed);
    // Off Windows a backslash is part of a name: a game folder whose name ends in one is another folder.
    QVERIFY(!platform::targetAllowed(kind, target, QStringLiteral("/g/Halo\\")));
}

// Two names are the same when they differ in simple upper and lower case alone. The false rows
// hold pairs that Unicode's wider case rules would bring together, though they name different
// files.
void TestElevatedFileStep::namesComparedAsTheFileSystemDoes_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("letters of either case") << "Program Files (x86)"
                                            << "PROGRAM files (X86)" << true;
    QTest::newRow("accented letters of either case") << "Jos\u00e9"
                                                     << "JOS\u00c9" << true;
    QTest::newRow("Greek of either case") << "\u03c3\u03bf\u03c6"
                                          << "\u03a3\u039f\u03a6" << true;
    QTest::newRow("a long s is no s") << "Program File\u017f (x86)"
                                      << "Program Files (x86)" << false;
    QTest::newRow("a long s is no S") << "Map\u017f"
                                      << "MAPS" << false;
    // The Kelvin sign has the small letter k as its lower case, so a comparison through small
    // letters would match here. The long s above is the same trap through capitals, which is why
    // both directions have rows.
    QTest::newRow("the Kelvin sign is no k") << "\u212aeys"
                                             << "keys" << false;
    QTest::newRow("the Kelvin sign is no K") << "\u212aeys"
                                             << "Keys" << false;
    QTest::newRow("a dotless i is no i") << "F\u0131les"
                                         << "Files" << false;
    // Full case conversion turns the sharp s into SS and would make both names STRASSE. The
    // ligature below likewise becomes two letters.
    QTest::newRow("sharp s is no ss") << "Stra\u00dfe"
                                      << "STRASSE" << false;
    QTest::newRow("a ligature is no two letters") << "\ufb01le"
                                                  << "FILE" << false;
    QTest::newRow("another length") << "Maps"
                                    << "Maps " << false;
    // One character outside the 16-bit range takes two QChars, and these have to match as a pair.
    QTest::newRow("the same surrogate pair") << "\U0001F600"
                                             << "\U0001F600" << true;
}

void TestElevatedFileStep::namesComparedAsTheFileSystemDoes()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(platform::sameNameIgnoringCase(a, b), same);
    // Asked in both orders, since a rule that converts just one side could answer differently when
    // the names are exchanged.
    QCOMPARE(platform::sameNameIgnoringCase(b, a), same);
}

void TestElevatedFileStep::performOnRealFiles()
{
    QTemporaryDir root;
    const QString game = root.filePath("Halo");
    const QString maps = game + "/Maps";
    QVERIFY(QDir().mkpath(maps));

    // A write replaces the file whole with the bytes, keeping its permissions.
    const QByteArray bytes("sv_name Jos\xe9\r\nsv_mapcycle_begin\r\n");
    test::writeFile(game + "/init.txt", "old");
    // Narrowed to the owner so that the check below can tell kept permissions from those a newly
    // created file would get.
    QVERIFY(QFile::setPermissions(game + "/init.txt", QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(perform({FileStepKind::Write, game + "/init.txt"}, game, bytes), StepExit::Done);
    QCOMPARE(test::readFile(game + "/init.txt"), bytes);
    // Qt reports the rights of the current user besides those of the owner, so the two flags set
    // above come back as four.
    QCOMPARE(QFile::permissions(game + "/init.txt"),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // An empty message is a write of its own; a folder below the game folder is reached too.
    QCOMPARE(perform({FileStepKind::Write, game + "/motd.txt"}, game), StepExit::Done);
    QVERIFY(QFileInfo(game + "/motd.txt").isFile());
    // An empty write still has to create the file; its header announces 0 bytes, which differs
    // from a stream that broke off.
    QCOMPARE(QFileInfo(game + "/motd.txt").size(), 0);
    QVERIFY(QDir().mkpath(game + "/saved/lists"));
    QCOMPARE(perform({FileStepKind::Write, game + "/saved/lists/server.txt"}, game, "x"), StepExit::Done);
    QCOMPARE(test::readFile(game + "/saved/lists/server.txt"), QByteArray("x"));
    // A step does not create folders: the one above the target has to exist already.
    QCOMPARE(perform({FileStepKind::Write, game + "/missing/server.txt"}, game, "x"), StepExit::TargetRefused);

    // A copy replaces a map of that name.
    test::writeFile(maps + "/MyMap.map", "older map");
    // 3 << 20 is 3,145,728 bytes, written over a map of eleven, so both the replacing and a large
    // stream are covered.
    QCOMPARE(perform({FileStepKind::Copy, maps + "/MyMap.map"}, game, QByteArray(3 << 20, 'm')), StepExit::Done);
    QCOMPARE(test::readFile(maps + "/MyMap.map"), QByteArray(3 << 20, 'm'));

    // A delete removes the map; a second one finds nothing; a folder of a map's name stays.
    QCOMPARE(perform({FileStepKind::Delete, maps + "/MyMap.map"}, game), StepExit::Done);
    QVERIFY(!QFileInfo::exists(maps + "/MyMap.map"));
    // A missing map is reported as a refused target and not as success, so a repeated delete does
    // not look done.
    QCOMPARE(perform({FileStepKind::Delete, maps + "/MyMap.map"}, game), StepExit::TargetRefused);
    QVERIFY(QDir().mkpath(maps + "/folder.map"));
    QCOMPARE(perform({FileStepKind::Delete, maps + "/folder.map"}, game), StepExit::TargetRefused);
    QCOMPARE(perform({FileStepKind::Copy, maps + "/folder.map"}, game, "map"), StepExit::TargetRefused);
    QVERIFY(QFileInfo(maps + "/folder.map").isDir());
    // Nothing half-written is left beside the files.
    QCOMPARE(QDir(maps).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"folder.map"});

    // No game folder: nothing to act in.
    QCOMPARE(perform({FileStepKind::Write, root.filePath("Gone/init.txt")}, root.filePath("Gone"), "x"),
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

    // The game folder reached through a link is still the game folder.
    QVERIFY(QFile::link(real, root.filePath("Halo")));
    // The steps below are given the path through the link, while the checks look at the real
    // folder behind it.
    const QString game = root.filePath("Halo");
    QCOMPARE(perform({FileStepKind::Write, game + "/init.txt"}, game, "new"), StepExit::Done);
    QCOMPARE(test::readFile(real + "/init.txt"), QByteArray("new"));

    // A folder in it that leads out (deeper in too), a file that is a link, the maps folder swapped
    // for a link out.
    QVERIFY(QFile::link(outside, real + "/saved"));
    QVERIFY(QDir().mkpath(real + "/deep"));
    // This link leads to the parent of the real game folder, so deep/up/Halo/init.txt ends at the
    // game's own init.txt. It is refused all the same: a path may not leave the folder on its way,
    // even if it comes back.
    QVERIFY(QFile::link(root.filePath("real"), real + "/deep/up"));
    QVERIFY(QFile::link(outside + "/secret.txt", real + "/linked.txt"));
    QVERIFY(QFile::link(outside + "/other.map", real + "/Maps/linked.map"));
    QCOMPARE(perform({FileStepKind::Write, game + "/saved/secret.txt"}, game, "new"), StepExit::TargetRefused);
    QCOMPARE(perform({FileStepKind::Write, game + "/deep/up/Halo/init.txt"}, game, "new"), StepExit::TargetRefused);
    QCOMPARE(perform({FileStepKind::Write, game + "/linked.txt"}, game, "new"), StepExit::TargetRefused);
    // Removing a link would leave the file behind it alone, yet a link is refused as a target for
    // a delete as well.
    QCOMPARE(perform({FileStepKind::Delete, game + "/Maps/linked.map"}, game), StepExit::TargetRefused);
    QCOMPARE(perform({FileStepKind::Copy, game + "/Maps/linked.map"}, game, "new"), StepExit::TargetRefused);
    // The check also shows that the refused delete and copy left the link where it was. It is
    // cleared away before the maps folder itself gives way to a link.
    QVERIFY(QFile::remove(real + "/Maps/linked.map"));
    QVERIFY(QDir(real + "/Maps").removeRecursively());
    QVERIFY(QFile::link(outside, real + "/Maps"));
    // The file really exists behind the link, so this refusal comes from the link and not from a
    // missing map.
    QCOMPARE(perform({FileStepKind::Delete, game + "/Maps/other.map"}, game), StepExit::TargetRefused);
    QCOMPARE(perform({FileStepKind::Copy, game + "/Maps/new.map"}, game, "new"), StepExit::TargetRefused);
    QCOMPARE(test::readFile(outside + "/secret.txt"), QByteArray("keep"));
    QCOMPARE(test::readFile(outside + "/other.map"), QByteArray("keep"));
    // The whole listing is compared, hidden files included, so a new.map or a half-written file
    // outside would be noticed.
    QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"other.map", "secret.txt"}));
}

void TestElevatedFileStep::bytesNotWholeRefused_data()
{
    QTest::addColumn<FileStepKind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<QByteArray>("extra");
    const auto W = FileStepKind::Write, C = FileStepKind::Copy;
    // Three bytes arrive where ten are announced.
    QTest::newRow("write: fewer bytes than announced") << W << QByteArray("sv_") << qint64(10) << QByteArray();
    // Seven bytes are announced and an eighth follows, so the reader has to look beyond the
    // announced count to notice it.
    QTest::newRow("write: more bytes than announced") << W << QByteArray("sv_name") << kTheirCount << QByteArray("x");
    // The announced count is honest here, one byte above the limit; the size alone is the reason
    // for refusing.
    QTest::newRow("write: more than a text file holds")
        << W << QByteArray(platform::kStepWriteLimit + 1, 'x') << kTheirCount << QByteArray();
    QTest::newRow("write: a count below zero") << W << QByteArray("x") << qint64(-5) << QByteArray();
    // The stream breaks off after 200,000 of 300,000 bytes. The next row is the opposite case:
    // five more bytes arrive than were announced.
    QTest::newRow("copy: a map cut short") << C << QByteArray(200000, 'm') << qint64(300000) << QByteArray();
    QTest::newRow("copy: a map that grew") << C << QByteArray(200000, 'm') << kTheirCount << QByteArray(5, 'm');
}

void TestElevatedFileStep::bytesNotWholeRefused()
{
    QFETCH(FileStepKind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, announced);
    QFETCH(QByteArray, extra);
    QTemporaryDir root;
    const QString game = root.filePath("Halo");
    QVERIFY(QDir().mkpath(game + "/Maps"));
    const QString target = kind == FileStepKind::Write ? game + "/init.txt" : game + "/Maps/a.map";
    test::writeFile(target, "old");
    const platform::StepReader reader = bytesReader(bytes, announced, extra);
    // The target is a valid one in each row, so the result has to name the source as what was
    // refused.
    QCOMPARE(platform::performStep({kind, target}, game, reader), StepExit::SourceRefused);
    QCOMPARE(test::readFile(target), QByteArray("old"));
    // The old content and a folder with no second file in it, hidden ones included, show that a
    // broken stream neither replaces the target nor leaves a part of it behind.
    QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(target).fileName()});
}

void TestElevatedFileStep::bytesComeOnlyFromTheAskersChannel()
{
    test::TestEnv env;
    env.installGame();
    const QString init = env.haloDir() + "/init.txt";
    test::writeFile(init, "old\r\n");
    const QByteArray bytes("sv_name served\r\n");

    // Served by this process, the one that asks: the bytes arrive.
    {
        // The channel lives for this block alone, so the cases below start without it.
        Served served(bytesReader(bytes));
        QVERIFY2(served.channel, qPrintable(served.failure.description));
        QCOMPARE(platform::runStepCommandLine(askedArguments(FileStepKind::Write, init, served.name)),
                 int(StepExit::Done));
        QCOMPARE(test::readFile(init), bytes);
    }
    test::writeFile(init, "old\r\n");
    // Served by this process but said to be another's, or a channel nobody serves: nothing is read.
    {
        Served served(bytesReader(bytes));
        QVERIFY(served.channel);
        // The command line names a process number one above the real server's. The bytes offered
        // are valid, so the mismatch has to be what stops the step.
        QCOMPARE(platform::runStepCommandLine(
                     askedArguments(FileStepKind::Write, init, served.name, platform::thisProcess() + 1)),
                 int(StepExit::SourceRefused));
        QCOMPARE(
            platform::runStepCommandLine(askedArguments(FileStepKind::Write, init, platform::newStepChannelName())),
            int(StepExit::SourceRefused));
    }
    // A channel served by another program, however well it is named and numbered.
    {
        QTemporaryDir scratch;
        const QString name = platform::newStepChannelName();
        QProcess server;
        // The helper binds the channel's name as a Linux abstract socket, marked by the leading
        // zero byte. It then sends the count 16 in eight bytes, lowest first, followed by exactly
        // sixteen bytes of text. The stream is well formed and the number given is the helper's
        // own, so the refusal has to come from which program is serving.
        server.start(
            "python3",
            {"-c", QStringLiteral("import socket,time\n"
                                  "s=socket.socket(socket.AF_UNIX)\n"
                                  "s.bind('\\0%1'); s.listen(1)\n"
                                  "print('ready', flush=True)\n"
                                  "c,_=s.accept(); c.sendall((16).to_bytes(8,'little')+b'sv_name served\\r\\n')\n"
                                  "time.sleep(5)\n")
                       .arg(name)});
        // The helper prints its word after it has begun to listen, so the step cannot come too
        // early and be refused for a missing server.
        QVERIFY(server.waitForReadyRead(10000));
        QCOMPARE(platform::runStepCommandLine(askedArguments(FileStepKind::Write, init, name, server.processId())),
                 int(StepExit::SourceRefused));
        // Killed and not waited out, since the helper may still be waiting for a connection or
        // sleeping.
        server.kill();
        server.waitForFinished();
    }
    QCOMPARE(test::readFile(init), QByteArray("old\r\n"));
    // A channel's name cannot be served twice: a second server of the same name is refused.
    Served first(bytesReader(bytes));
    platform::Failure failure;
    QVERIFY(first.channel);
    // With first still alive its name is taken. The second call has to return null and also fill
    // in failure, which the next check reads.
    QVERIFY(!platform::serveStepChannel(first.name, bytesReader(bytes), failure));
    QVERIFY(failure.number != 0);
}

void TestElevatedFileStep::hostileCommandLines_data()
{
    // What a local user might hand the elevated Tolvane, and the folders it would meet.
    QTest::addColumn<QString>("how");
    QTest::newRow("a source file outside, named as the step's") << "source outside";
    QTest::newRow("a source file through a linked folder in the temporary folder") << "source through link";
    QTest::newRow("a map to copy from anywhere") << "copy from anywhere";
    QTest::newRow("a folder of the game folder that is a link") << "linked folder";
    QTest::newRow("a file of the game folder that is a link") << "linked file";
    QTest::newRow("the maps folder a link") << "linked maps";
    QTest::newRow("a game folder spelled with a long s") << "long s";
    QTest::newRow("a target named as a device") << "device";
}

// Each row builds one command line and the folders to go with it, then runs the step as the
// elevated program would. The rows are refused at different stages, so the test asks just that the
// result is not Done and that the files inside and outside stay as they were.
void TestElevatedFileStep::hostileCommandLines()
{
    QFETCH(QString, how);
    test::TestEnv env;
    env.installGame();
    const QString game = env.haloDir();
    const QString outside = env.root() + "/outside";
    QVERIFY(QDir().mkpath(outside));
    test::writeFile(outside + "/Tolvane-step-abc123.bytes", "an administrator's secret");
    test::writeFile(outside + "/secret.map", "an administrator's map");
    test::writeFile(outside + "/secret.txt", "keep");
    test::writeFile(game + "/init.txt", "old");
    // A folder of this user's own temporary folder that links out.
    const QTemporaryDir temp(QDir::tempPath() + "/Tolvane-test-XXXXXX");
    QVERIFY(QFile::link(outside, temp.filePath("linked")));
    // A working channel with bytes ready means that the rows using it are refused for their target
    // and not for lack of a source.
    Served served(bytesReader("new"));
    QVERIFY(served.channel);

    QStringList arguments;
    QString target = game + "/init.txt";
    // Rows that need links create them within the condition itself. If that fails, no branch is
    // taken, arguments stays empty, and the check after the chain stops the test before it can
    // pass without having tested anything.
    if (how == "source outside")
        arguments = commandLine({"--elevated-file-step", "write", target, outside + "/Tolvane-step-abc123.bytes"});
    else if (how == "source through link")
        arguments =
            commandLine({"--elevated-file-step", "write", target, temp.filePath("linked/Tolvane-step-abc123.bytes")});
    else if (how == "copy from anywhere")
        arguments = commandLine(
            {"--elevated-file-step", "copy", (target = env.mapsDir() + "/secret.map"), outside + "/secret.map"});
    else if (how == "linked folder" && QFile::link(outside, game + "/saved"))
        arguments = askedArguments(FileStepKind::Write, (target = game + "/saved/secret.txt"), served.name);
    else if (how == "linked file" && QFile::link(outside + "/secret.txt", game + "/linked.txt"))
        arguments = askedArguments(FileStepKind::Write, (target = game + "/linked.txt"), served.name);
    else if (how == "linked maps" && QDir(env.mapsDir()).removeRecursively() && QFile::link(outside, env.mapsDir()))
        arguments = askedArguments(FileStepKind::Copy, (target = env.mapsDir() + "/secret.map"), served.name);
    else if (how == "long s")
        arguments =
            askedArguments(FileStepKind::Write, QString(game).replace("s", "\u017f") + "/init.txt", served.name);
    else if (how == "device")
        arguments = askedArguments(FileStepKind::Write, (target = game + "/COM\u00b9.txt"), served.name);
    QVERIFY(!arguments.isEmpty());
    QVERIFY(platform::runStepCommandLine(arguments) != int(StepExit::Done));
    QCOMPARE(test::readFile(game + "/init.txt"), QByteArray("old"));
    QCOMPARE(test::readFile(outside + "/secret.txt"), QByteArray("keep"));
    QCOMPARE(test::readFile(outside + "/secret.map"), QByteArray("an administrator's map"));
    // The three files written above and nothing else; a new file next to them would make four.
    QCOMPARE(QDir(outside).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TestElevatedFileStep::folderSwappedForLinkWhileWriting()
{
    QTemporaryDir root;
    const QString game = root.filePath("Halo");
    const QString saved = game + "/saved";
    const QString outside = root.filePath("outside");
    QVERIFY(QDir().mkpath(saved));
    QVERIFY(QDir().mkpath(outside));
    // The names are encoded once before the thread starts, so the swapper and the main thread
    // share nothing that changes except the stop flag and the file system.
    const QByteArray folder = QFile::encodeName(saved);
    const QByteArray aside = QFile::encodeName(game + "/saved.aside");
    const QByteArray linkName = QFile::encodeName(game + "/saved.link");
    QVERIFY(QFile::link(outside, game + "/saved.link"));

    // A thread that keeps putting a link out in the folder's place and the folder back.
    std::atomic<bool> stop{false};
    // One round moves saved to saved.aside and saved.link to saved, then undoes both. In between
    // there are moments when saved is the folder, the link out, or missing, and a write can meet
    // any of them.
    std::thread swapper([&] {
        while (!stop) {
            if (::rename(folder.constData(), aside.constData()) == 0) {
                ::rename(linkName.constData(), folder.constData());
                // Gives up the processor while the link stands in the folder's place, which makes
                // it likelier that a write runs into it.
                std::this_thread::yield();
                ::rename(folder.constData(), linkName.constData());
                ::rename(aside.constData(), folder.constData());
            }
        }
    });
    int done = 0;
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        const StepExit exit = perform({FileStepKind::Write, saved + "/server.txt"}, game, "sv_name x\r\n");
        // A comparison adds 1 or 0, so both counters are kept without branches.
        done += exit == StepExit::Done;
        refused += exit == StepExit::TargetRefused;
    }
    // The flag has to be set before join(), or the loop would not end. Both come before the first
    // check, because a failed check returns, and destroying a std::thread that was not joined ends
    // the program.
    stop = true;
    swapper.join();
    QVERIFY2(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty(),
             "a write landed outside the game folder");
    // Either outcome is fine for a single write, but a third one, such as a plain failure, would
    // leave the sum below 400.
    QCOMPARE(done + refused, 400);
    // How the writes divide depends on the scheduler, so the numbers are printed and not checked.
    qInfo("%d of 400 writes done, %d refused while the folder was swapped", done, refused);
}

void TestElevatedFileStep::commandLineFindsGameFolderItself()
{
    test::TestEnv env;
    env.installGame();
    // One channel serves both steps below: after the first has been refused for its target, the
    // second still gets its bytes whole.
    Served served(bytesReader("sv_mapcycle_begin\r\n"));
    QVERIFY(served.channel);
    // A look-alike beside it is no game folder, whatever the command line says.
    const QString beside = env.haloDir() + " Copy";
    QVERIFY(QDir().mkpath(beside));
    QCOMPARE(platform::runStepCommandLine(askedArguments(FileStepKind::Write, beside + "/init.txt", served.name)),
             int(StepExit::TargetRefused));
    QVERIFY(!QFileInfo::exists(beside + "/init.txt"));
    const QString init = env.haloDir() + "/init.txt";
    QCOMPARE(platform::runStepCommandLine(askedArguments(FileStepKind::Write, init, served.name)), int(StepExit::Done));
    QCOMPARE(test::readFile(init), QByteArray("sv_mapcycle_begin\r\n"));
}

void TestElevatedFileStep::offerYesWritesThroughStep()
{
    test::TestEnv env;
    env.installGame();
    StandardUser user;
    // Declared after user, so the runner is uninstalled before user is destroyed.
    RunnerInstalled installed(user);
    const QString motd = env.haloDir() + "/motd.txt";
    test::writeFile(motd, "old message\r\n");
    env.boxes.queueAnswer(platform::Answer::Yes);

    const platform::GameFolderResult result = platform::writeLinesInGameFolder(
        motd, {QStringLiteral("Welcome, Jos\u00e9"), QStringLiteral("line two")}, nullptr);
    QVERIFY(result.done());
    // The accented letter is written as the single byte E9 and not as UTF-8, and each line ends in
    // CRLF, the last one too.
    QCOMPARE(test::readFile(motd), QByteArray("Welcome, Jos\xe9\r\nline two\r\n"));
    QCOMPARE(env.boxes.texts(),
             QStringList{"Tolvane cannot write motd.txt to the game folder because Windows needs administrator "
                         "rights for it. Do it with administrator rights now?"});
    QCOMPARE(env.boxes.boxes.first().icon, platform::Icon::Question);
    // Its Yes carries the shield of the consent prompt it leads to.
    QVERIFY(env.boxes.boxes.first().yesNeedsRights);
    // One step, carrying the target, a channel's name and this process's number: no text, no file.
    QCOMPARE(user.runs.size(), 1);
    const QStringList &arguments = user.runs.first();
    // The five are the flag, the kind, the target, the channel's name and the asker's process
    // number.
    QCOMPARE(arguments.size(), 5);
    QCOMPARE(arguments.mid(0, 3), (QStringList{"--elevated-file-step", "write", motd}));
    QVERIFY(arguments[3].startsWith("Tolvane-step-"));
    QCOMPARE(arguments[4], QString::number(platform::thisProcess()));
    QVERIFY(!arguments.join(' ').contains("Welcome"));
    // The channel is gone once the step has ended.
    QCOMPARE(platform::runStepCommandLine(commandLine(arguments)), int(StepExit::SourceRefused));
}

// The two ways to say No come at different points: at the offer no run is started, while at the
// consent prompt one run is recorded and then declined.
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
    // The machine's temporary folder is shared: what matters is that the offer leaves nothing there.
    const QStringList tempBefore = QDir::temp().entryList({"Tolvane-step-*"});

    const platform::GameFolderResult result = platform::writeLinesInGameFolder(init, {"sv_name new"}, nullptr);
    QVERIFY(!result.done());
    // Here told means that the user has already seen a box about the outcome, so a caller need not
    // show another.
    QVERIFY(result.told);
    QCOMPARE(test::readFile(init), QByteArray("old\r\n"));
    QCOMPARE(user.runs.size(), runs);
    // The question and the closing note, in both rows.
    QCOMPARE(env.boxes.boxes.size(), 2);
    QCOMPARE(env.boxes.texts().last(), QStringLiteral("Nothing was changed."));
    QCOMPARE(env.boxes.boxes.last().icon, platform::Icon::Information);
    QCOMPARE(QDir::temp().entryList({"Tolvane-step-*"}), tempBefore);
}

// Runs the offer to Yes each time and fixes how the step ends, to check which number and text the
// caller gets. An exit code of the step's own is turned into a failure with its own number and
// sentence, a foreign code is passed on as the number, and a failure to start goes through
// unchanged.
void TestElevatedFileStep::stepFailuresReported()
{
    test::TestEnv env;
    env.installGame();
    StandardUser user;
    RunnerInstalled installed(user);
    const QString init = env.haloDir() + "/init.txt";
    struct Case {
        int exit;
        // When its number is not 0 the exit code beside it is not used, since StandardUser returns
        // before it gets that far.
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
        // Both settings are replaced and the boxes cleared in each round, so no case inherits the
        // outcome of the one before.
        user.forcedExit = c.exit;
        user.startFailure = c.start;
        env.boxes.clear();
        env.boxes.queueAnswer(platform::Answer::Yes);
        const platform::GameFolderResult result = platform::writeLinesInGameFolder(init, {"sv_name x"}, nullptr);
        // The user has not been told yet, unlike after a No, so reporting is left to the caller.
        QVERIFY(!result.told);
        QCOMPARE(result.failure.number, c.number);
        QCOMPARE(result.failure.description, c.description);
        QCOMPARE(env.boxes.boxes.size(), 1);   // the offer only: the caller reports the failure its own way
        QVERIFY(!QFileInfo::exists(init));
    }
}

// The offer has to stay away when a step could not help. Either the first try failed for another
// reason, or the step would refuse the target, or the text itself cannot be written. The last
// column tells whether the fake refuses the first try or lets the real write run and fail by
// itself.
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
    // In a single-byte encoding these two characters become the bytes FF FE, which open a UTF-16
    // file, so the line would be read back as something else.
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
    // The path is cleaned first, so the row with ../ becomes a plain path beside the game folder.
    // It then fails for where it lies and not for its spelling.
    const QString path = QDir::cleanPath(env.haloDir() + "/" + target);

    const platform::GameFolderResult result = platform::writeLinesInGameFolder(path, lines, nullptr);
    QVERIFY(!result.told);
    QVERIFY(result.failure.number != 0);
    QVERIFY(env.boxes.boxes.isEmpty());
    QVERIFY(user.runs.isEmpty());
    // None of these files existed before, so this shows that neither the first try nor a step
    // created one.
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
    // This stands in for the direct attempt in each call below. StandardUser refuses without
    // calling it, so a file that changes has been changed by the step.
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
    // Each Yes answers one question, so every further offer needs its own.
    env.boxes.queueAnswer(platform::Answer::Yes);
    const QString copied = env.mapsDir() + "/New Map.map";
    QVERIFY(platform::doInGameFolder({FileStepKind::Copy, copied, mine}, {}, refusedDelete, nullptr).done());
    QCOMPARE(test::readFile(copied), QByteArray("new map"));
    QCOMPARE(user.runs.last().mid(0, 3), (QStringList{"--elevated-file-step", "copy", copied}));
    // The elevated side never learns the path of the source; the asker reads the map and sends its
    // bytes through the channel.
    QVERIFY(!user.runs.last().contains(mine));
    QCOMPARE(test::readFile(mine), QByteArray("new map"));

    // The map is read with this user's rights: one this user may not read is never offered to the
    // elevated Tolvane, which could.
    const QString unreadable = env.root() + "/mine/Locked.map";
    test::writeFile(unreadable, "locked");
    QVERIFY(QFile::setPermissions(unreadable, QFile::WriteOwner));
    // An account that ignores file permissions, such as root, can open the file anyway, and the
    // case would then prove nothing, so it is skipped.
    if (!QFile(unreadable).open(QIODevice::ReadOnly)) {
        env.boxes.queueAnswer(platform::Answer::Yes);
        const platform::GameFolderResult locked = platform::doInGameFolder(
            {FileStepKind::Copy, env.mapsDir() + "/Locked.map", unreadable}, {}, refusedDelete, nullptr);
        QVERIFY(!locked.done());
        // Still the delete and the first copy: no third run was started, although a Yes was
        // waiting.
        QCOMPARE(user.runs.size(), 2);
        QVERIFY(!QFileInfo::exists(env.mapsDir() + "/Locked.map"));
    }

    // Copying a map onto itself fails as it is: no step could do it either.
    env.boxes.clear();
    const platform::GameFolderResult same =
        platform::doInGameFolder({FileStepKind::Copy, copied, copied}, {}, refusedDelete, nullptr);
    // The number is the one the refused first try gave, so that failure is handed back as it is,
    // without a question.
    QCOMPARE(same.failure.number, 5);
    QVERIFY(env.boxes.boxes.isEmpty());
}

// No runner is installed here, so the calls go to the system's own one, which off Windows neither
// reports a refusal of rights nor starts anything.
void TestElevatedFileStep::systemOffWindowsNeverOffers()
{
    test::TestEnv env;
    env.installGame();
    // The game folder's place is taken by a file: a real failure, which off Windows is never a
    // refusal of rights.
    const QString blocked = env.haloDir() + "/saved";
    // With a plain file in the folder's place, the write below fails for a reason that holds
    // whatever rights the user has.
    test::writeFile(blocked, "a file, not a folder");
    const platform::GameFolderResult result = platform::writeLinesInGameFolder(blocked + "/init.txt", {"x"}, nullptr);
    QVERIFY(result.failure.number != 0);
    QVERIFY(!result.told);
    QVERIFY(env.boxes.boxes.isEmpty());
    QVERIFY(!platform::runsElevated());
    QVERIFY(!platform::rightsRefuse({FileStepKind::Write, blocked + "/init.txt", {}}));
    // A start that is not possible is reported through startFailure, so the caller does not
    // mistake the default exit code for a finished step.
    QVERIFY(platform::runElevated({"--elevated-file-step"}).startFailure.number != 0);
}

// The boxes are answered through the test environment's script, so a QCoreApplication is enough
// and no display is needed.
QTEST_GUILESS_MAIN(TestElevatedFileStep)
#include "test_elevated_file_step.moc"

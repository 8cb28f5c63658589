// "Update Map List": the folder asked for, the save question, the rebuilt list and the notice.
#include "maps/ui/map_list_notice_dialog.h"
#include "maps/ui/rotation_actions.h"
#include "memory_main_form.h"
#include "platform/files/paths.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/twips.h"
#include "test_window_fit.h"
#include "test_env.h"
#include "test_mount_fixture.h"

#include <cerrno>
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

using platform::Answer;
using platform::Icon;
using test::BoxRecord;

namespace {
const QString kTitle = QStringLiteral("Halo CE Path");
const QString kPrompt =
    QStringLiteral("If halo was installed to a different path then please enter the correct path here, including the "
                   "maps extention (e.g. c:\\program files\\a good game\\maps)");
const QString kNoMaps =
    QStringLiteral("No maps are in this directory! Please check you entered the path correctly and included the \\maps "
                   "bit on the end...");
const QString kSave =
    QStringLiteral("Would you like to save the new path so that you don't have to type this out again in future?");
const QString kUpdated = QStringLiteral("Your maps have been updated!");
// The system's own description of the error is appended, so the text ends with a colon and a
// space.
const QString kNotWritten =
    QStringLiteral("Your map list could not be updated! Please check that maplist.txt in the program's folder can be "
                   "written to.\r\n\r\nError Description: ");
// Follows the error description on a line of its own when the old file is still there in full.
const QString kOldKept = QStringLiteral("The old maplist.txt is unchanged.");
const QString kUpdatedBut = QStringLiteral(
    "Your maps have been updated, but these maps could not be added to maplist.txt because their names hold "
    "characters it cannot store:");
const QString kNotChanged = QStringLiteral(
    "Your map list has not been changed: these maps could not be added to maplist.txt because their names "
    "hold characters it cannot store:");
const QString kTooLarge = QStringLiteral(
    "Your map list could not be updated! The maps in this directory would make maplist.txt larger than 1024 KB, "
    "more than the program reads.\r\nThe old maplist.txt is unchanged.");
// Appended to kUpdated, because the list itself was rebuilt and only the setting was lost.
const QString kPathNotSaved = QStringLiteral("\r\n\r\nThe new path could not be saved: the program's settings could "
                                             "not be written. You will be asked for it again next time.");
// verifyUnchanged() compares the file with these bytes and the map box with the same two names
// written out, so both have to be changed together.
const QByteArray kOldList("old one\r\nold two\r\n");

// A Windows folder under drive C of the test's prefix, with these files in it.
QString makeFolder(const QString &windowsFolder, const QStringList &files)
{
    // The folder is made inside the prefix of the running test, so a TestEnv has to exist before
    // this is called.
    QString host = platform::hostPath(windowsFolder);
    QDir().mkpath(host);
    // The files are empty: the tests expect them to be listed by name, without any content that a
    // map would have.
    for (const QString &name : files)
        test::writeFile(host + QLatin1Char('/') + name, QByteArray());
    return host;
}

// Watches the notice window: what had happened when it appeared and when it went.
class NoticeWatcher : public QObject {
public:
    // Either function may be left unset; an event is then only counted.
    std::function<void()> onShow, onHide;
    int shown = 0, hidden = 0;
    QString title;
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // Installed on the application, the filter sees the events of every object, so it picks
        // the notice by its object name. The widget check also makes the cast further down valid.
        if (object->objectName() != QLatin1String("MapListNoticeDialog") || !object->isWidgetType())
            return false;
        if (event->type() == QEvent::Show) {
            ++shown;
            title = static_cast<QWidget *>(object)->windowTitle();
            if (onShow)
                onShow();
        } else if (event->type() == QEvent::Hide) {
            ++hidden;
            if (onHide)
                onHide();
        }
        // Returning false lets the event go on, so the notice behaves as it would without the
        // watcher.
        return false;
    }
};

bool noticeStillVisible()
{
    // topLevelWidgets() also lists windows that are hidden, so finding the name is not enough and
    // the visibility is asked too.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("MapListNoticeDialog") && window->isVisible())
            return true;
    return false;
}
}   // namespace

// prepare() sets up the old lists. A test then makes a folder of maps, queues the folder to be
// typed and, where the folder is a new one, the answer to the save question, and calls
// updateMapList(). Afterwards it compares four things: the recorded boxes in their order, the
// bytes of maplist.txt, the map names in the form and the stored "Path". Where the update is
// refused, the last three have to be as they were before.
class TestUpdateMapList : public QObject {
    Q_OBJECT
private slots:
    void acceptedFolderRebuildsList();
    void newFolderSaveAnswer_data();
    void newFolderSaveAnswer();
    void sameFolderInAnotherCaseIsNew();
    void foldersWithoutMapsChangeNothing_data();
    void foldersWithoutMapsChangeNothing();
    void namesTheListCannotHoldAreNamed_data();
    void namesTheListCannotHoldAreNamed();
    void listTooLargeToReadBackIsNotWritten();
    void cancelledBoxDoesNothing();
    void unwritableListChangesNothing();
    void fullDiskKeepsTheOldList();
    void pathThatCouldNotBeSavedIsTold();
    void noticeShownWhileRebuilding();
    void noticeWindowLooks();
    void thousandsOfMaps();

private:
    // App_Dir with the old lists, and the boxes showing them.
    void prepare(test::TestEnv &env, test::MemoryMainForm &form)
    {
        test::writeFile(env.appDir() + "/maplist.txt", kOldList);
        test::writeFile(env.appDir() + "/gametypes.txt", "ctf\r\n");
        // A failed check in this helper returns only from the helper: the test is marked as
        // failed, but its remaining lines still run.
        QVERIFY(maps::loadNameLists(form));
        // Set after the load, which blanks the text. With the rotation entry below, it gives
        // verifyOthersUntouched() values that an update going too far would disturb.
        form.gameTypeText = "ctf";
        form.values.rotation = {"old one \"ctf\""};
    }
    void verifyUnchanged(const test::TestEnv &env, const test::MemoryMainForm &form)
    {
        QCOMPARE(test::readFile(env.appDir() + "/maplist.txt"), kOldList);
        QCOMPARE(form.maps, (QStringList{"old one", "old two"}));
    }
    void verifyOthersUntouched(const test::MemoryMainForm &form)
    {
        QCOMPARE(form.gameTypes, QStringList{"ctf"});
        QCOMPARE(form.gameTypeText, QString("ctf"));
        QCOMPARE(form.values.rotation, QStringList{"old one \"ctf\""});
    }
};

void TestUpdateMapList::acceptedFolderRebuildsList()
{
    test::TestEnv env;
    env.installGame();
    test::MemoryMainForm form;
    prepare(env, form);
    // Only "ui" is dropped as a name that the list does not hold; "Loc" with a capital stays,
    // although foldersWithoutMapsChangeNothing() expects "loc" to be left out. The extension is
    // matched whatever its case, so "MyMap.MAP" counts, and the text file does not.
    makeFolder(platform::mapsDir(), {"bloodgulch.map", "ui.map", "Loc.map", "MyMap.MAP", "readme.txt"});
    // Typing back the proposed folder amounts to accepting it. No save question follows, so there
    // are two records: the input box and the closing message.
    env.boxes.queueInput(platform::mapsDir());
    maps::updateMapList(form);

    QCOMPARE(env.boxes.boxes.size(), 2);
    const BoxRecord &input = env.boxes.boxes[0];
    QCOMPARE(input.kind, BoxRecord::Kind::Input);
    QCOMPARE(input.title, kTitle);
    QCOMPARE(input.text, kPrompt);
    QCOMPARE(input.initial, platform::mapsDir());
    QCOMPARE(env.boxes.boxes[1].text, kUpdated);
    QCOMPARE(env.boxes.boxes[1].icon, Icon::Information);
    QCOMPARE(env.boxes.unexpected, 0);

    // Sorted without regard to case: plain byte order would put "Loc" and "MyMap" before
    // "bloodgulch". Every name ends with CR LF, the last one too.
    QCOMPARE(test::readFile(env.appDir() + "/maplist.txt"), QByteArray("bloodgulch\r\nLoc\r\nMyMap\r\n"));
    QCOMPARE(form.maps, (QStringList{"bloodgulch", "Loc", "MyMap"}));
    QCOMPARE(form.mapText, QString());
    verifyOthersUntouched(form);
    // The proposed folder was accepted as it stood, so there is nothing to store.
    QVERIFY(!platform::settingsStore::contains("Path"));
}

void TestUpdateMapList::newFolderSaveAnswer_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("quoted");   // pasted as Explorer's "Copy as path" gives it
    QTest::newRow("Yes keeps the new folder") << true << false;
    QTest::newRow("No keeps the old one") << false << false;
    QTest::newRow("Yes keeps the new folder, pasted in quotes") << true << true;
}

void TestUpdateMapList::newFolderSaveAnswer()
{
    QFETCH(bool, save);
    QFETCH(bool, quoted);
    test::TestEnv env;
    test::MemoryMainForm form;
    prepare(env, form);
    const QString oldFolder = QStringLiteral("C:\\Old\\Maps");
    const QString newFolder = QStringLiteral("C:\\Games\\Halo\\Maps");
    makeFolder(oldFolder, {"x.map"});
    makeFolder(newFolder, {"b.map", "A.map", "sounds.map"});
    // The stored folder is the one that the input box proposes, so typing the other one counts as
    // a change.
    QVERIFY(platform::settingsStore::write("Path", oldFolder));

    // The quotes are not part of the path: the list is rebuilt from the folder and, after Yes, it
    // is stored without them.
    env.boxes.queueInput(quoted ? QLatin1Char('"') + newFolder + QLatin1Char('"') : newFolder);
    env.boxes.queueAnswer(save ? Answer::Yes : Answer::No);
    maps::updateMapList(form);
    QCOMPARE(env.boxes.boxes[0].initial, oldFolder);
    // texts() gives the messages and leaves out the input box, while boxes holds all three
    // records. That is why the question is at index 1 of boxes but comes first here.
    QCOMPARE(env.boxes.texts(), (QStringList{kSave, kUpdated}));
    QCOMPARE(env.boxes.boxes[1].icon, Icon::Question);
    QCOMPARE(env.boxes.boxes[1].buttons, platform::Buttons::YesNo);
    // Either answer rebuilds the list from the typed folder.
    QCOMPARE(test::readFile(env.appDir() + "/maplist.txt"), QByteArray("A\r\nb\r\n"));
    QCOMPARE(form.maps, (QStringList{"A", "b"}));
    verifyOthersUntouched(form);
    QCOMPARE(platform::settingsStore::read("Path"), save ? newFolder : oldFolder);

    env.boxes.clear();
    // The second call is cancelled at once. It serves only to read which folder is proposed after
    // the answer given before.
    env.boxes.queueInput(QString());
    maps::updateMapList(form);
    QCOMPARE(env.boxes.boxes[0].initial, save ? newFolder : oldFolder);
}

void TestUpdateMapList::sameFolderInAnotherCaseIsNew()
{
    test::TestEnv env;
    env.installGame();
    test::MemoryMainForm form;
    prepare(env, form);
    makeFolder(platform::mapsDir(), {"bloodgulch.map"});
    QString otherCase = platform::mapsDir();
    otherCase[0] = otherCase[0].toLower();   // the same folder: drive letters ignore case
    QVERIFY(otherCase != platform::mapsDir());
    // The typed text is compared with the proposed one letter for letter, so "c:" in place of "C:"
    // brings up the save question, and Yes stores the spelling that was typed.
    env.boxes.queueInput(otherCase);
    env.boxes.queueAnswer(Answer::Yes);
    maps::updateMapList(form);
    QCOMPARE(env.boxes.texts(), (QStringList{kSave, kUpdated}));
    QCOMPARE(form.maps, QStringList{"bloodgulch"});
    QCOMPARE(platform::settingsStore::read("Path"), otherCase);
}

void TestUpdateMapList::foldersWithoutMapsChangeNothing_data()
{
    QTest::addColumn<QString>("stored");   // "Path" before the click
    QTest::addColumn<QString>("typed");   // empty: the proposed folder accepted
    // An empty stored path means that the game's own maps folder is proposed.
    QTest::newRow("typed folder without maps") << ""
                                               << "C:\\Empty";
    QTest::newRow("typed folder missing") << ""
                                          << "C:\\No\\Such\\Maps";
    QTest::newRow("typed folder is a file") << ""
                                            << "C:\\Empty\\readme.txt";
    QTest::newRow("proposed game folder missing") << ""
                                                  << "";
    QTest::newRow("kept folder gone") << "D:\\Gone\\Maps"
                                      << "";
    // Accepting the proposed folder never empties the list either.
    QTest::newRow("kept folder without maps") << "C:\\Empty"
                                              << "";
    QTest::newRow("typed folder of files the list never holds") << ""
                                                                << "C:\\Stock";
    QTest::newRow("kept folder of files the list never holds") << "C:\\Stock"
                                                               << "";
    QTest::newRow("typed folder of names with a backslash") << ""
                                                            << "C:\\Odd";
}

void TestUpdateMapList::foldersWithoutMapsChangeNothing()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    test::TestEnv env;   // the game is not installed
    test::MemoryMainForm form;
    prepare(env, form);
    // Neither a text file nor a subfolder counts as a map.
    const QString empty = makeFolder("C:\\Empty", {"readme.txt", "readme.map.txt"});
    // A folder whose name ends in .map, with a file of that kind inside. Neither the folder's name
    // nor the file in it may be taken for a map.
    QVERIFY(QDir(empty).mkdir("folder.map"));
    test::writeFile(empty + "/folder.map/inner.map", "");
    // These names are left out of the list wherever they are found. The last one has nothing
    // before the extension, so it would give an empty name.
    makeFolder("C:\\Stock", {"ui.map", "bitmaps.map", "sounds.map", "loc.map", "putput.map", ".map"});
    // On the host a backslash is an ordinary character in a file name, so these are two files
    // lying directly in the folder, not paths that lead into or out of it.
    makeFolder("C:\\Odd", {"\\bloodgulch.map", "..\\x.map"});
    if (!stored.isEmpty())
        QVERIFY(platform::settingsStore::write("Path", stored));
    // Mirrors the choice of the program: the stored folder if there is one, otherwise the maps
    // folder of the game.
    const QString proposed = stored.isEmpty() ? platform::mapsDir() : stored;

    env.boxes.queueInput(typed.isEmpty() ? proposed : typed);
    maps::updateMapList(form);
    // No save question comes before this message, not even for a newly typed folder: the user is
    // asked only once something usable has been found there.
    QCOMPARE(env.boxes.texts(), QStringList{kNoMaps});
    QCOMPARE(env.boxes.boxes.last().icon, Icon::Exclamation);
    QCOMPARE(env.boxes.unexpected, 0);
    QVERIFY(!env.boxes.ended);
    verifyUnchanged(env, form);
    verifyOthersUntouched(form);
    // Reading a path that was not stored gives an empty string, so this one comparison covers the
    // rows with a stored path and those without.
    QCOMPARE(platform::settingsStore::read("Path"), stored);
    QVERIFY(!noticeStillVisible());
}

void TestUpdateMapList::namesTheListCannotHoldAreNamed_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("typed folder") << true;
    QTest::newRow("proposed folder") << false;
}

void TestUpdateMapList::namesTheListCannotHoldAreNamed()
{
    // A name the 8-bit list cannot hold, or one with a line break, is left out of maplist.txt and
    // named; a name with a backslash is not a map of the folder at all.
    QFETCH(bool, typed);
    test::TestEnv env;
    env.installGame();
    test::MemoryMainForm form;
    prepare(env, form);
    const QString folder = typed ? QStringLiteral("C:\\Games\\Maps") : platform::mapsDir();
    // Besides the Greek letter and the line breaks there is a name beginning with U+00FF and
    // U+00FE. Both fit into eight bits, but as FF FE they are the mark of a UTF-16 text, and the
    // name is expected among the refused ones. "ui.map" and the name with a backslash are expected
    // neither in the list nor in the message.
    const QString host =
        makeFolder(folder, {"bloodgulch.map", QStringLiteral("\u03a9mega.map"), "two\rlines.map", "lf\nin.map",
                            "\\ui.map", "ui.map", QStringLiteral("\u00ff\u00fedge.map"), QStringLiteral("vt\vin.map")});
    // A name that is not UTF-8 (Latin-1 "café"): listed, with U+FFFD, never written.
    const test::BytesNamedEntry cafe(host, "caf\xE9.map");
    // The name is made of raw bytes, which a file system may refuse. Without that file the message
    // compared below would lack a line.
    QVERIFY(cafe.made());
    env.boxes.queueInput(folder);
    if (typed)
        env.boxes.queueAnswer(Answer::Yes);
    maps::updateMapList(form);
    // Each refused file has a line of its own, with its extension and in sorted order. CR, LF and
    // the vertical tab are shown as U+21B5, so that a name cannot break the message into false
    // lines, and the byte that is not UTF-8 appears as U+FFFD.
    const QString named =
        kUpdatedBut + QStringLiteral("\r\ncaf\uFFFD.map\r\nlf\u21B5in.map\r\ntwo\u21B5lines.map\r\nvt\u21B5in.map\r\n"
                                     "\u00ff\u00fedge.map\r\n\u03a9mega.map");
    // The warning takes the place of the plain closing message. The save question still comes
    // before it when the folder was typed.
    QCOMPARE(env.boxes.texts(), (typed ? QStringList{kSave, named} : QStringList{named}));
    QCOMPARE(env.boxes.boxes.last().icon, Icon::Exclamation);
    // The one name that could be stored is written even though others were refused.
    QCOMPARE(test::readFile(env.appDir() + "/maplist.txt"), QByteArray("bloodgulch\r\n"));
    QCOMPARE(form.maps, QStringList{"bloodgulch"});
    QCOMPARE(platform::settingsStore::read("Path"), typed ? folder : QString());

    // A folder whose maps all hold such names: nothing to write, so nothing changes.
    const QString unusable = QStringLiteral("C:\\Greek\\Maps");
    // "ui.map" is left out without a word here as well, so the box names only the file that could
    // have been a map.
    makeFolder(unusable, {QStringLiteral("\u03a9mega.map"), "ui.map"});
    env.boxes.clear();
    env.boxes.queueInput(unusable);
    maps::updateMapList(form);
    // The folder is a new one in both rows, yet no save question is raised, since there is nothing
    // to write.
    QCOMPARE(env.boxes.texts(), QStringList{kNotChanged + QStringLiteral("\r\n\u03a9mega.map")});
    QCOMPARE(env.boxes.boxes.last().icon, Icon::Exclamation);
    QCOMPARE(env.boxes.unexpected, 0);
    QCOMPARE(test::readFile(env.appDir() + "/maplist.txt"), QByteArray("bloodgulch\r\n"));
    QCOMPARE(form.maps, QStringList{"bloodgulch"});
    QCOMPARE(platform::settingsStore::read("Path"), typed ? folder : QString());
}

void TestUpdateMapList::listTooLargeToReadBackIsNotWritten()
{
    // Names of 250 characters: some four thousand make more than the program reads of maplist.txt.
    test::TestEnv env;
    test::MemoryMainForm form;
    prepare(env, form);
    const QString folder = QStringLiteral("C:\\Huge\\Maps");
    QStringList files;
    // 246 letters and four digits make names of 250 characters, or 254 with the extension, just
    // within the 255 bytes that common file systems allow. In the list each takes 252 bytes with
    // its CR LF, so 4200 of them need 1058400 bytes, more than the 1048576 that are read.
    for (int i = 0; i < 4200; ++i)
        files.append(QString(246, QLatin1Char('m')) + QStringLiteral("%1.map").arg(i, 4, 10, QLatin1Char('0')));
    makeFolder(folder, files);
    env.boxes.queueInput(folder);
    env.boxes.queueAnswer(Answer::Yes);
    maps::updateMapList(form);
    // The question was asked and answered before the size was found to be too much.
    QCOMPARE(env.boxes.texts(), (QStringList{kSave, kTooLarge}));
    QCOMPARE(env.boxes.boxes.last().icon, Icon::Exclamation);
    verifyUnchanged(env, form);
    // Yes was the answer, but the path is stored only along with an updated list, so a refused
    // update leaves the setting alone.
    QVERIFY(!platform::settingsStore::contains("Path"));
    QVERIFY(!noticeStillVisible());
}

void TestUpdateMapList::cancelledBoxDoesNothing()
{
    test::TestEnv env;
    env.installGame();
    test::MemoryMainForm form;
    prepare(env, form);
    makeFolder(platform::mapsDir(), {"bloodgulch.map"});
    // An empty string stands for a cancelled box. The single record expected below is the input
    // box itself, so neither a question nor a warning may follow.
    env.boxes.queueInput(QString());
    maps::updateMapList(form);
    QCOMPARE(env.boxes.boxes.size(), 1);
    verifyUnchanged(env, form);
    QVERIFY(!platform::settingsStore::contains("Path"));
}

void TestUpdateMapList::unwritableListChangesNothing()
{
    test::TestEnv env;
    test::MemoryMainForm form;
    prepare(env, form);
    const QString newFolder = QStringLiteral("C:\\Games\\Maps");
    makeFolder(newFolder, {"a.map"});
    // A folder where maplist.txt should be: it cannot be replaced.
    QVERIFY(QFile::remove(env.appDir() + "/maplist.txt"));
    QVERIFY(QDir().mkpath(env.appDir() + "/maplist.txt"));
    env.boxes.queueInput(newFolder);
    env.boxes.queueAnswer(Answer::Yes);
    maps::updateMapList(form);
    // The reason is built with strerror() so that it matches the wording of the system the test
    // runs on. The line saying that the old list is unchanged is not expected here, as there is no
    // old file in its place.
    QCOMPARE(env.boxes.texts(), (QStringList{kSave, kNotWritten + QString::fromLocal8Bit(std::strerror(EISDIR))}));
    QCOMPARE(env.boxes.boxes.last().icon, Icon::Exclamation);
    QVERIFY(!env.boxes.ended);
    // The map box still shows the old names, because it is refilled only after the file has been
    // written.
    QCOMPARE(form.maps, (QStringList{"old one", "old two"}));
    QVERIFY(QFileInfo(env.appDir() + "/maplist.txt").isDir());
    QVERIFY(!platform::settingsStore::contains("Path"));
    QVERIFY(!noticeStillVisible());
}

// The program's folder refuses new files and its disk is full: maplist.txt is written in place, a
// list that needs more room fails before the old one is touched, and the box says it is unchanged.
void TestUpdateMapList::fullDiskKeepsTheOldList()
{
    test::TestEnv env;
    test::MemoryMainForm form;
    // The old lists are put in place by the callback, as the folder refuses new files once the
    // failure is in force. The rest of the test works on that limited folder for as long as this
    // object lives.
    test::FailingFolder failing(env.appDir(), test::WriteFailure::DiskFullNoNewFiles,
                                [&](const QString &) { prepare(env, form); });
    if (!failing.ok())
        QSKIP("a full disk needs root and tmpfs");
    const QString folder = QStringLiteral("C:\\Games\\Maps");
    QStringList files;
    // The 2000 names with their line ends come to 52890 bytes, against 18 in the old list, so they
    // cannot fit into the room that the old file already takes up.
    for (int i = 0; i < 2000; ++i)
        files.append(QStringLiteral("a map of a long name %1.map").arg(i));
    makeFolder(folder, files);
    env.boxes.queueInput(folder);
    env.boxes.queueAnswer(Answer::Yes);
    maps::updateMapList(form);
    // Three parts follow one another: the failure, the system's reason for a full disk, and on a
    // new line the assurance that verifyUnchanged() then checks against the file.
    QCOMPARE(env.boxes.texts(),
             (QStringList{kSave, kNotWritten + QString::fromLocal8Bit(std::strerror(ENOSPC)) + "\r\n" + kOldKept}));
    verifyUnchanged(env, form);
    QVERIFY(!platform::settingsStore::contains("Path"));
}

// Yes to keeping the path, but the settings cannot be written: the list is updated and the box says
// that the path was not kept, never that all went well.
void TestUpdateMapList::pathThatCouldNotBeSavedIsTold()
{
    test::TestEnv env;
    test::MemoryMainForm form;
    prepare(env, form);
    const QString folder = QStringLiteral("C:\\Games\\Maps");
    makeFolder(folder, {"a.map"});
    // A plain file stands where the configuration folder should be. No folder or settings file can
    // be made below it, so storing the path fails while the program folder stays writable.
    const QString notAFolder = env.root() + QStringLiteral("/config-file");
    test::writeFile(notAFolder, "x");
    qputenv("XDG_CONFIG_HOME", notAFolder.toLocal8Bit());
    env.boxes.queueInput(folder);
    env.boxes.queueAnswer(Answer::Yes);
    maps::updateMapList(form);
    QCOMPARE(env.boxes.texts(), (QStringList{kSave, kUpdated + kPathNotSaved}));
    // The list was updated, but part of what the user asked for was not done, so the box carries a
    // warning icon instead of the information one.
    QCOMPARE(env.boxes.boxes.last().icon, Icon::Exclamation);
    QCOMPARE(form.maps, QStringList{"a"});
    QVERIFY(platform::settingsStore::read("Path").isEmpty());
}

void TestUpdateMapList::noticeShownWhileRebuilding()
{
    test::TestEnv env;
    test::MemoryMainForm form;
    prepare(env, form);
    const QString newFolder = QStringLiteral("C:\\Games\\Maps");
    makeFolder(newFolder, {"a.map"});
    NoticeWatcher watcher;
    // -1 cannot be a number of boxes, so a notice that was never shown or hidden is told apart
    // from one that came before any box.
    int boxesAtShow = -1, boxesAtHide = -1;
    QByteArray listAtShow;
    QStringList mapsAtHide;
    // The functions store values and compare nothing: the comparisons wait until updateMapList()
    // has returned, where a failed one ends the test itself.
    watcher.onShow = [&] {
        boxesAtShow = int(env.boxes.boxes.size());
        listAtShow = test::readFile(env.appDir() + "/maplist.txt");
    };
    watcher.onHide = [&] {
        boxesAtHide = int(env.boxes.boxes.size());
        mapsAtHide = form.maps;
    };
    // The notice is created inside updateMapList(), so the test has no pointer to it beforehand.
    // Watching the whole application is the way to catch its first show event.
    qApp->installEventFilter(&watcher);
    env.boxes.queueInput(newFolder);
    env.boxes.queueAnswer(Answer::No);
    maps::updateMapList(form);
    qApp->removeEventFilter(&watcher);

    // Exactly one show and one hide: the notice must neither flicker nor be left open.
    QCOMPARE(watcher.shown, 1);
    QCOMPARE(watcher.hidden, 1);
    QCOMPARE(watcher.title, QString("Please Wait..."));
    QCOMPARE(boxesAtShow, 2);   // after the input box and the save question
    QCOMPARE(listAtShow, kOldList);   // before the list is rewritten
    QCOMPARE(mapsAtHide, QStringList{"a"});   // after the map box is refilled
    QCOMPARE(boxesAtHide, 2);   // before the closing message
    QCOMPARE(env.boxes.texts().last(), kUpdated);
    QVERIFY(!noticeStillVisible());
}

void TestUpdateMapList::noticeWindowLooks()
{
    maps::MapListNoticeDialog notice;
    QCOMPARE(notice.windowTitle(), QString("Please Wait..."));
    // 4680 x 960 twips with the caption and borders.
    QCOMPARE(notice.minimumSize(), platform::twipsSize(4590, 570));
    // With the same size as minimum and maximum the window cannot be resized. The frame accounts
    // for the difference to the outer size: 4680 - 90 = 4590 and 960 - 390 = 570.
    QCOMPARE(notice.maximumSize(), platform::twipsSize(4590, 570));
    QCOMPARE(test::controlsOutside(&notice), QStringList());
    const Qt::WindowFlags flags = notice.windowFlags();
    // Without these hints the caption offers no button and no system menu for closing the notice
    // while the update is running.
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowSystemMenuHint)));
    QVERIFY(!notice.isModal());
    auto *label = notice.findChild<QLabel *>("messageLabel");
    QVERIFY(label);
    QCOMPARE(label, notice.messageLabel);
    QCOMPARE(label->text(), QString("Please wait whilst your map list is being updated and verified, this "
                                    "may take a few seconds"));
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QCOMPARE(label->font().family(), QString("Tahoma"));
    // 9.75 points are 13 pixels at 96 dots per inch. The whole-number pointSize() would lose the
    // fraction.
    QCOMPARE(label->font().pointSizeF(), 9.75);
    QVERIFY(label->font().bold());
}

void TestUpdateMapList::thousandsOfMaps()
{
    test::TestEnv env;
    env.installGame();
    test::MemoryMainForm form;
    prepare(env, form);
    const int count = 6000;
    // These three are left out of the list, so 6003 files have to give exactly 6000 names.
    QStringList files{"ui.map", "loc.map", "bitmaps.map"};
    // Five digits with leading zeros make the order by text the same as the order by number, so
    // the first and the last name can be foretold.
    for (int i = 0; i < count; ++i)
        files.append(QStringLiteral("Map%1.map").arg(i, 5, 10, QLatin1Char('0')));
    makeFolder(platform::mapsDir(), files);
    env.boxes.queueInput(platform::mapsDir());
    maps::updateMapList(form);
    QCOMPARE(env.boxes.texts(), QStringList{kUpdated});
    QCOMPARE(form.maps.size(), count);
    QCOMPARE(form.maps.value(0), QString("Map00000"));
    QCOMPARE(form.maps.value(count - 1), QString("Map05999"));
    const QByteArray written = test::readFile(env.appDir() + "/maplist.txt");
    // One line end for each name, the last included, and no blank lines, as these would raise the
    // number.
    QCOMPARE(written.count("\r\n"), count);
    QVERIFY(written.startsWith("Map00000\r\nMap00001\r\n"));
}

QTEST_MAIN(TestUpdateMapList)
#include "test_update_map_list.moc"

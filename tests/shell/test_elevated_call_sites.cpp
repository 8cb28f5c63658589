// Every place that writes, deletes or copies in the game folder, met by a standard user: the first
// try refused for lack of rights, the offer of administrator rights, and the elevated step (run in
// this process on the same command line) doing the operation, through the real windows.
#include "core/ui/create_server_list.h"
#include "core/ui/save_file_dialog.h"
#include "maps/ui/add_map_dialog.h"
#include "maps/ui/map_management_dialog.h"
#include "maps/ui/rotation_actions.h"
#include "shell/ui/motd_dialog.h"
#include "shell/ui/motd_edit.h"

#include "platform/elevation/elevated_file_step_runner.h"
#include "platform/files/paths.h"
#include "platform/ui/file_list.h"

#include "memory_main_form.h"
#include "test_env.h"
#include "window_controls.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using platform::Answer;
using platform::ElevatedFileStep;

namespace {

// A user whose first try in the game folder Windows refuses, who says Yes or No at the consent
// prompt; Yes runs the elevated Tolvane's own work on the arguments it would be given.
class StandardUser final : public platform::ElevatedFileStepRunner {
public:
    // The runner is one setting for the whole process. It points to this object, so the object
    // must outlive the operations under test, and the destructor clears the pointer again.
    StandardUser() { platform::setElevatedFileStepRunner(this); }
    ~StandardUser() override { platform::setElevatedFileStepRunner(nullptr); }

    platform::Failure attempt(const ElevatedFileStep &step, const std::function<platform::Failure()> &op) override
    {
        // targetAllowed decides which targets count as the game folder's. For others the operation
        // runs at once; for these op is never called, so the first try leaves the disk untouched.
        if (!platform::targetAllowed(step.kind, step.target, platform::hostPath(platform::haloDir())))
            return op();
        return {5, QStringLiteral("Access is denied")};
    }
    bool rightsRefuse(const ElevatedFileStep &) override { return true; }
    platform::ElevatedRun run(const QStringList &arguments) override
    {
        // The request is recorded before the consent answer is looked at, so a declined step
        // counts as a run too.
        runs.append(arguments);
        platform::ElevatedRun result;
        result.declined = declines;
        // runStepCommandLine takes a full command line, so a program name goes in front of the
        // arguments. The step then does its real work in this process, and its exit code is passed
        // on.
        if (!declines)
            result.exitCode = platform::runStepCommandLine(QStringList{QStringLiteral("Tolvane")} + arguments);
        return result;
    }

    // The answer at the consent prompt. It is separate from the answers queued in env.boxes, which
    // are for the program's own message boxes.
    bool declines = false;
    // One entry for each request, declined or not. The element at index 1 names the operation,
    // such as "copy" or "delete".
    QList<QStringList> runs;
};

const QString kNothingChanged = QStringLiteral("Nothing was changed.");

// Builds the full text of the offer from the operation alone: "write motd.txt to the game folder"
// goes in after "Tolvane cannot".
QString offerFor(const QString &what)
{
    return QStringLiteral("Tolvane cannot %1 because Windows needs administrator rights for it. Do it with "
                          "administrator rights now?")
        .arg(what);
}

// Changes the current folder for one scope. The destructor puts the old one back even when a
// failed check leaves the test early, and since the object is declared after the sandbox it does
// so before the sandbox goes.
struct CurrentFolder {
    explicit CurrentFolder(const QString &folder) : old(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(old); }
    QString old;
};

}   // namespace

// Each test sets up a StandardUser, queues the answers to the boxes in the order they will come,
// works the window or the function, and compares the texts shown with the files on disk. The order
// of the queue matters: one box more or less shifts the answers after it.
class TestElevatedCallSites : public QObject {
    Q_OBJECT

private slots:
    void motdSavedOrKept_data();
    void motdSavedOrKept();
    void createServerListWritesInitFile();
    void saveFileWindowWritesIntoGameFolder();
    void mapDeletedOrKept_data();
    void mapDeletedOrKept();
    void mapCopiedAndMoved_data();
    void mapCopiedAndMoved();
    void mapListInsideGameFolder();
    void mapsChosenInTheFileChooser();
};

void TestElevatedCallSites::motdSavedOrKept_data()
{
    QTest::addColumn<bool>("declines");
    QTest::newRow("Yes at the consent prompt") << false;
    QTest::newRow("No at the consent prompt") << true;
}

void TestElevatedCallSites::motdSavedOrKept()
{
    QFETCH(bool, declines);
    test::TestEnv env;
    env.installGame();
    StandardUser user;
    user.declines = declines;
    const QString motd = env.haloDir() + "/motd.txt";
    test::writeFile(motd, "old\r\n");
    shell::MotdDialog window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The old message is selected so that the typed text replaces it instead of being added to it.
    window.messageEdit->selectAll();
    QTest::keyClicks(window.messageEdit, QStringLiteral("Welcome"));
    // This Yes is for the program's offer and is the same in both rows. What differs is
    // user.declines, the answer at the prompt that follows.
    env.boxes.queueAnswer(Answer::Yes);
    QTest::mouseClick(window.saveButton, Qt::LeftButton);

    QCOMPARE(env.boxes.texts().first(), offerFor("write motd.txt to the game folder"));
    // One request in both rows: the declined one is recorded too and is not repeated.
    QCOMPARE(user.runs.size(), 1);
    if (declines) {
        QCOMPARE(env.boxes.texts(), (QStringList{offerFor("write motd.txt to the game folder"), kNothingChanged}));
        QCOMPARE(test::readFile(motd), QByteArray("old\r\n"));
        // Open still, with what was typed.
        QVERIFY(window.isVisible());
        QCOMPARE(window.messageEdit->toPlainText(), QStringLiteral("Welcome"));
    } else {
        QCOMPARE(test::readFile(motd), QByteArray("Welcome\r\n"));
        QCOMPARE(env.boxes.texts().size(), 2);
        QVERIFY(env.boxes.texts().last().startsWith("Message of the day has been set!"));
        QVERIFY(!window.isVisible());
    }
}

void TestElevatedCallSites::createServerListWritesInitFile()
{
    test::TestEnv env;
    env.installGame();
    env.addMaps({QStringLiteral("bloodgulch"), QStringLiteral("sidewinder")});
    StandardUser user;
    QWidget parent;
    test::MemoryMainForm form;
    form.parent = &parent;
    form.fillValid();
    // Overwrite, the default folder, the offer; then No to starting the server.
    env.boxes.queueAnswers({Answer::Yes, Answer::Yes, Answer::Yes, Answer::No});
    core::createServerList(form);
    QVERIFY(test::readFile(env.haloDir() + "/init.txt").startsWith("sv_name Lan\r\nsv_public 1\r\n"));
    const QStringList texts = env.boxes.texts();
    // The five boxes are the two questions, the offer, the success message and the question about
    // starting the server. The message takes no answer, which is why four are queued.
    QCOMPARE(texts.size(), 5);
    QCOMPARE(texts[2], offerFor("write init.txt to the game folder"));
    QCOMPARE(texts[3], QStringLiteral("Server Setup Created Successfully!"));
    QCOMPARE(user.runs.size(), 1);

    // No at the prompt: told once, no failure box, no start offer.
    user.declines = true;
    env.boxes.clear();
    // With the file from the first round gone, an init.txt found at the end could only come from
    // the declined write.
    QFile::remove(env.haloDir() + "/init.txt");
    env.boxes.queueAnswers({Answer::Yes, Answer::Yes, Answer::Yes});
    core::createServerList(form);
    // Three questions and the closing note make four boxes. A fifth would be a failure box or the
    // start offer, and neither belongs after a No.
    QCOMPARE(env.boxes.texts().size(), 4);
    QCOMPARE(env.boxes.texts().last(), kNothingChanged);
    QVERIFY(!QFileInfo::exists(env.haloDir() + "/init.txt"));
}

void TestElevatedCallSites::saveFileWindowWritesIntoGameFolder()
{
    test::TestEnv env;
    env.installGame();
    StandardUser user;
    user.declines = true;
    QWidget parent;
    test::MemoryMainForm form;
    form.parent = &parent;
    form.fillValid();
    core::SaveFileDialog window(form, &parent);
    window.show();
    // The game folder is typed in as the target, so the save meets the refusal instead of going
    // straight to disk.
    window.folderEdit->setText(platform::haloDir());
    // No at the prompt keeps the window for another try; Yes then writes and offers the start.
    env.boxes.queueAnswer(Answer::Yes);
    QTest::mouseClick(window.saveHereButton, Qt::LeftButton);
    QVERIFY(window.isVisible());
    QCOMPARE(env.boxes.texts(), (QStringList{offerFor("write init.txt to the game folder"), kNothingChanged}));
    // The same window is used again with nothing filled in anew, so the second click shows that
    // the declined try left it in working order.
    user.declines = false;
    env.boxes.clear();
    env.boxes.queueAnswers({Answer::Yes, Answer::No});
    QTest::mouseClick(window.saveHereButton, Qt::LeftButton);
    // The same valid form is written as "sv_public True" here and as "sv_public 1" by
    // createServerList; the two ways do not share one format.
    QVERIFY(test::readFile(env.haloDir() + "/init.txt").startsWith("sv_name Lan\r\nsv_public True\r\n"));
    QVERIFY(env.boxes.texts().at(1).startsWith(QStringLiteral("Server Setup File Created Successfully!")));
    QVERIFY(!window.isVisible());
}

void TestElevatedCallSites::mapDeletedOrKept_data()
{
    QTest::addColumn<bool>("declines");
    QTest::newRow("Yes at the consent prompt") << false;
    QTest::newRow("No at the consent prompt") << true;
}

void TestElevatedCallSites::mapDeletedOrKept()
{
    QFETCH(bool, declines);
    test::TestEnv env;
    env.installGame();
    StandardUser user;
    user.declines = declines;
    test::writeFile(env.mapsDir() + "/MyMap.map", "map");
    maps::MapManagementDialog window;
    window.show();
    QCoreApplication::processEvents();
    window.mapList->select(0);
    // The first Yes answers the box that comes before the offer, the second the offer itself,
    // which is why the offer is looked up at index 1.
    env.boxes.queueAnswers({Answer::Yes, Answer::Yes});
    test::press(window, "deleteMapsButton");
    // The map is still there exactly when the user declined, so the row's flag serves as the
    // expected value.
    QCOMPARE(QFileInfo::exists(env.mapsDir() + "/MyMap.map"), declines);
    QCOMPARE(env.boxes.texts().at(1), offerFor("delete MyMap.map from the game folder"));
    // A declined step adds a third box after the two questions; a successful delete is not
    // announced.
    QCOMPARE(env.boxes.texts().size(), declines ? 3 : 2);
    QCOMPARE(user.runs.first().at(1), QStringLiteral("delete"));
}

void TestElevatedCallSites::mapCopiedAndMoved_data()
{
    QTest::addColumn<bool>("move");
    QTest::newRow("copy") << false;
    QTest::newRow("move") << true;
}

void TestElevatedCallSites::mapCopiedAndMoved()
{
    QFETCH(bool, move);
    test::TestEnv env;
    env.installGame();
    StandardUser user;
    const QString downloads = env.root() + "/downloads";
    test::writeFile(downloads + "/MyMap.map", "new map");
    // A map of the same name lies in the target folder with other content, so the copy has to
    // replace it and reading it back shows which one is there.
    test::writeFile(env.mapsDir() + "/MyMap.map", "old map");
    // The window is given no folder, so the current one has to be set before it is built for
    // MyMap.map to be first in its list.
    CurrentFolder here(downloads);
    maps::AddMapDialog window;
    window.fileList->select(0);
    env.boxes.queueAnswer(Answer::Yes);
    test::press(window, move ? "moveButton" : "copyButton");
    // The offer is the only box: replacing the old map is not asked about, and success is not
    // announced.
    QCOMPARE(env.boxes.texts(), QStringList{offerFor("copy MyMap.map into the game folder")});
    QCOMPARE(test::readFile(env.mapsDir() + "/MyMap.map"), QByteArray("new map"));
    // The source, outside the game folder, goes as this user deletes it.
    QCOMPARE(QFileInfo::exists(downloads + "/MyMap.map"), !move);
    // A move is recorded as a copy as well. Only the write into the maps folder needs rights;
    // deleting the source lies outside it, and attempt runs that directly.
    QCOMPARE(user.runs.first().at(1), QStringLiteral("copy"));
}

void TestElevatedCallSites::mapListInsideGameFolder()
{
    test::TestEnv env;
    env.installGame();
    StandardUser user;
    // Tolvane kept in the game folder: its maplist.txt lies there too.
    const QString app = env.haloDir() + "/Tolvane";
    test::writeFile(app + "/maplist.txt", "old one\r\n");
    // maplist.txt lies in the application folder. With that folder inside the game folder, the
    // write becomes one of the targets that attempt refuses.
    platform::setAppDir(app);
    test::writeFile(env.mapsDir() + "/MyMap.map", "map");
    QWidget parent;
    test::MemoryMainForm form;
    form.parent = &parent;
    // The maps folder is the answer to an input box; the queued Yes after it is for the offer.
    env.boxes.queueInput(platform::mapsDir());
    env.boxes.queueAnswer(Answer::Yes);
    maps::updateMapList(form);
    QCOMPARE(test::readFile(app + "/maplist.txt"), QByteArray("MyMap\r\n"));
    QCOMPARE(env.boxes.texts(), (QStringList{offerFor("write maplist.txt to the game folder"),
                                             QStringLiteral("Your maps have been updated!")}));
    // The form gets the names without ".map", the same as the line written to the file.
    QCOMPARE(form.mapNames(), QStringList{"MyMap"});
}

// Each map chosen is offered administrator rights as "Copy To Maps" offers them; a No at the
// consent prompt ends the copies there, so the user is not asked again for every other map.
void TestElevatedCallSites::mapsChosenInTheFileChooser()
{
    test::TestEnv env;
    env.installGame();
    StandardUser user;
    const QString downloads = env.root() + "/downloads";
    test::writeFile(downloads + "/a.map", "a");
    test::writeFile(downloads + "/b.map", "b");
    CurrentFolder here(downloads);
    maps::AddMapDialog window;
    env.boxes.queueChosenFiles({downloads + "/a.map", downloads + "/b.map"});
    // One Yes for each map: rights granted for a.map do not carry over to b.map, which gets an
    // offer of its own.
    env.boxes.queueAnswers({Answer::Yes, Answer::Yes});
    test::press(window, "browseButton");
    QCOMPARE(env.boxes.texts(),
             (QStringList{offerFor("copy a.map into the game folder"), offerFor("copy b.map into the game folder")}));
    QCOMPARE(test::readFile(env.mapsDir() + "/b.map"), QByteArray("b"));

    // The copies of the first round are removed, so the empty folder at the end shows that the
    // second round copied nothing.
    QFile::remove(env.mapsDir() + "/a.map");
    QFile::remove(env.mapsDir() + "/b.map");
    env.boxes.clear();
    user.declines = true;
    env.boxes.queueChosenFiles({downloads + "/a.map", downloads + "/b.map"});
    // One answer is queued for two maps, since the No for a.map must keep the offer for b.map from
    // coming up.
    env.boxes.queueAnswer(Answer::Yes);
    test::press(window, "browseButton");
    QCOMPARE(env.boxes.texts(), (QStringList{offerFor("copy a.map into the game folder"), kNothingChanged}));
    QCOMPARE(env.boxes.unexpected, 0);
    QVERIFY(QDir(env.mapsDir()).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(TestElevatedCallSites)
#include "test_elevated_call_sites.moc"

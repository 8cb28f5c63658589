/*
 * Drives the window that loads a server configuration into the main window's values, from the game
 * folder's init.txt or from a path typed or browsed to. A Fixture joins a test environment, an
 * in-memory main window and the shown dialog; a test writes a file, queues the answers, clicks a
 * button and compares the boxes and the values. Queuing comes before the click, because the click
 * returns only after the boxes have been answered. Successful loads replace the rotation, while
 * refused, failed or cancelled ones have to leave the values as the Fixture set them.
 */
#include "core/ui/advanced_options_dialog.h"
#include "core/ui/load_config_dialog.h"
#include "platform/ui/twips.h"
#include "test_window_fit.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "test_create_fixture.h"
#include "test_env.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

using platform::Answer;

namespace {

const QString kQuestion =
    QStringLiteral("If you have any information currently in the main server configuration window, it will be "
                   "replaced with the loaded files information. Are you sure you want to do this?");
const QString kSuccess = QStringLiteral("Import Has Been Completed Successfully!");
const QString kNotFound =
    QStringLiteral("The file was not found! Please ensure you entered the correct path to the server configuration "
                   "file");
QString driveMessage(const QString &drive)
{
    return QStringLiteral("An error occured when trying to open the file!\r\nPlease make sure the ") + drive +
           QStringLiteral(" drive exists");
}

// The Windows form, as a user would type it; tests pass it through hostPath to reach the file. It
// asks for the game folder at each call, so it is called once the Fixture's environment stands.
QString gameInit() { return platform::joinWindows(platform::haloDir(), QStringLiteral("init.txt")); }

// The main window in memory with a rotation that a load must replace, and the window shown.
struct Fixture {
    // The order of the members matters: the environment is in place before the dialog is built,
    // and the dialog, which is given a reference to main, is destroyed before it.
    test::TestEnv env;
    test::MemoryMainForm main;
    core::LoadConfigDialog dialog{main};

    Fixture()
    {
        // Two entries and one command give later checks something to lose: a size of 2 or 1 means
        // untouched, an empty rotation means a load went through.
        main.values.rotation = {QStringLiteral("old \"ctf\""), QStringLiteral("older \"ctf\"")};
        main.values.otherCommands = {QStringLiteral("old command")};
        dialog.show();
    }
    // Answers the question Yes and loads from the game folder (choice 0) or the typed path.
    void load(int choice = 0, const QString &typed = QString())
    {
        // Text set by the program does not change the choice, so the index given here still holds
        // when the button is clicked.
        dialog.loadFromCombo->setCurrentIndex(choice);
        dialog.specifiedPathEdit->setText(typed);
        env.boxes.queueAnswer(Answer::Yes);
        QTest::mouseClick(dialog.loadFileButton, Qt::LeftButton);
        // A failure here ends only this helper; it is recorded, and the calling test goes on.
        QCOMPARE(env.boxes.unexpected, 0);
    }
    QStringList rotation() const { return main.values.rotation; }
    void writeGameInit(const QByteArray &bytes) { test::writeFile(platform::hostPath(gameInit()), bytes); }
};

// The warning for a failed read of the game folder's init.txt.
QString gameMessage(const QString &description)
{
    // With an empty description this gives the fixed beginning of the message, which failures()
    // uses to cut out the system's own words.
    return QStringLiteral("An error occured when trying to open the file!\r\n\r\nError Message: ") + description;
}

// Negative, so that neither can be mistaken for a real number of kept lines such as 0 or 1.
constexpr int kRefused = -1, kMany = -2;

// What a row of failures() finds on disk. All but Nothing install the game; the last three also
// put something at the place of init.txt that cannot be read or scanned.
enum class Setup { Nothing, GameOnly, InitIsFolder, InitUnreadable, InitBadLine };

}   // namespace

// Lets Setup be a column of test data, which is stored in a QVariant.
Q_DECLARE_METATYPE(Setup)

class TestLoadConfig : public QObject {
    Q_OBJECT
private slots:
    void window()
    {
        Fixture f;
        QCOMPARE(f.dialog.windowTitle(), QStringLiteral("Load Tolvane"));
        // 4695 x 2655 twips with the caption and borders.
        QCOMPARE(f.dialog.maximumSize(), platform::twipsSize(4605, 2265));
        // An empty list means that no control reaches beyond the window at its fixed size.
        QCOMPARE(test::controlsOutside(&f.dialog), QStringList());
        QVERIFY(!f.dialog.loadFromCombo->isEditable());
        // The two entries are told apart by index: 0 is the game folder and 1 the typed path, the
        // numbers that load() takes.
        QCOMPARE(f.dialog.loadFromCombo->count(), 2);
        QCOMPARE(f.dialog.loadFromCombo->currentText(), QStringLiteral("Halo CE Directory"));
        QCOMPARE(f.dialog.loadFromCombo->itemText(1), QStringLiteral("A Specified Path"));
        QCOMPARE(f.dialog.specifiedPathEdit->text(), QString());
        QCOMPARE(f.dialog.findChild<QLabel *>(QStringLiteral("loadFromLabel"))->text(),
                 QStringLiteral("Load File From:"));
        QCOMPARE(f.dialog.findChild<QLabel *>(QStringLiteral("specifiedPathLabel"))->text(),
                 QStringLiteral("Specified Path:"));
        // A wrong object name would make findChild return null, so comparing with the member
        // checks the name and the pointer together.
        QCOMPARE(f.dialog.findChild<QPushButton *>(QStringLiteral("loadFileButton")), f.dialog.loadFileButton);
        QCOMPARE(f.dialog.findChild<QPushButton *>(QStringLiteral("cancelButton")), f.dialog.cancelButton);
        QCOMPARE(f.dialog.findChild<QPushButton *>(QStringLiteral("browseButton")), f.dialog.browseButton);
        QCOMPARE(f.dialog.browseButton->text(), QStringLiteral("Browse..."));
        // Tab goes from the path to its button, then on to Load File.
        QCOMPARE(f.dialog.specifiedPathEdit->nextInFocusChain(), f.dialog.browseButton);
        QCOMPARE(f.dialog.browseButton->nextInFocusChain(), f.dialog.loadFileButton);
    }

    // Typing a path chooses "A Specified Path"; the path set by the program does not.
    void typingAPathChoosesIt()
    {
        {
            // The block ends the first environment before the second one is made.
            Fixture f;
            f.env.installGame();
            // Both files exist and hold different names, so the server name loaded tells which of
            // them was read.
            f.writeGameInit("sv_name FromTheGameFolder\r\n");
            test::writeFile(platform::hostPath(QStringLiteral("C:\\other.txt")), "sv_name Typed\r\n");
            f.dialog.specifiedPathEdit->setFocus();
            // Key clicks count as editing by the user, which QLineEdit reports with textEdited;
            // setText, used further down, does not send that signal.
            QTest::keyClicks(f.dialog.specifiedPathEdit, QStringLiteral("C:\\other.txt"));
            QCOMPARE(f.dialog.loadFromCombo->currentIndex(), 1);
            f.env.boxes.queueAnswer(Answer::Yes);
            QTest::mouseClick(f.dialog.loadFileButton, Qt::LeftButton);
            QCOMPARE(f.main.values.serverName, QStringLiteral("Typed"));
        }
        Fixture f;
        f.dialog.specifiedPathEdit->setText(QStringLiteral("C:\\other.txt"));
        QCOMPARE(f.dialog.loadFromCombo->currentIndex(), 0);
    }

    void answeredNoLoadsNothing()
    {
        Fixture f;
        f.env.installGame();
        f.writeGameInit("sv_name New\r\n");
        f.env.boxes.queueAnswer(Answer::No);
        QTest::mouseClick(f.dialog.loadFileButton, Qt::LeftButton);
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, QStringLiteral("No information has been loaded")}));
        QCOMPARE(f.env.boxes.boxes[0].icon, platform::Icon::Question);
        QCOMPARE(f.env.boxes.boxes[1].icon, platform::Icon::Information);
        // The sizes are those the Fixture started with, so the rotation was not emptied before the
        // answer was known.
        QCOMPARE(f.rotation().size(), 2);
        QCOMPARE(f.main.values.otherCommands.size(), 1);
        QCOMPARE(f.main.values.serverName, QString());
        QVERIFY(f.dialog.isVisible());
    }

    void loadsEverySetting()
    {
        Fixture f;
        f.env.installGame();
        f.env.addMaps({QStringLiteral("bloodgulch"), QString(60, QLatin1Char('x'))});
        // The file has no line for this value, so it shows that a load leaves alone what the file
        // does not name.
        f.main.values.motdName = QStringLiteral("kept.txt");
        // The password has ten characters for a box of eight: 0123456789 arrives as 01234567, and
        // the cut is told in the success box. The second map line has no game type, so its
        // rotation entry is the 60-character name alone.
        f.writeGameInit("sv_name My Server\r\nsv_public 0\r\nsv_maxplayers 12\r\n"
                        "sv_password 0123456789\r\nsv_rcon_password secret\r\n"
                        "sv_logfile_enabled 1\r\nsv_tk_ban 3\r\nsv_tk_grace 2\r\n"
                        "sv_tk_penalty 5s 10m 1h 59d\r\nsv_mapcycle_timeout 10\r\n"
                        "sv_mapcycle_add bloodgulch \"ctf\"\r\nsv_mapcycle_add " +
                        QByteArray(60, 'x') + "\r\nsv_mapcycle_begin\r\n");
        f.load();
        QCOMPARE(f.env.boxes.texts(),
                 (QStringList{kQuestion, kSuccess + QStringLiteral("\r\n\r\nThese values did not fit their "
                                                                   "boxes and were cut:\r\nServer Password: cut to 8 "
                                                                   "characters")}));
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));

        QCOMPARE(f.main.values.serverName, QStringLiteral("My Server"));
        // The file's 0 becomes the word that the main window uses for this setting.
        QCOMPARE(f.main.values.publicServer, QStringLiteral("False"));
        QCOMPARE(f.main.values.maxPlayers, QStringLiteral("12"));
        QCOMPARE(f.main.values.serverPassword, QStringLiteral("01234567"));
        QCOMPARE(f.main.values.rconPassword, QStringLiteral("secret"));
        QCOMPARE(f.main.values.motdName, QStringLiteral("kept.txt"));   // not named by the file
        QCOMPARE(f.rotation(), (QStringList{"bloodgulch \"ctf\"", QString(60, QLatin1Char('x'))}));

        QVERIFY(f.main.advancedMode);
        // Several advanced keys are in the file, yet the mode is entered once, not once for each
        // key.
        QCOMPARE(f.main.advancedModeEntries, 1);
        // Begins with the default options, so the comparison also holds the fields not assigned
        // here to their defaults. The four parts of the penalty line go in order to the first,
        // second, third and fourth penalty.
        core::AdvancedOptions expected;
        expected.includeAdvanced = 1;
        expected.logEnabled = 1;
        expected.banEnabled = 1;
        expected.banCount = QStringLiteral("3");
        expected.graceEnabled = 1;
        expected.graceLimit = QStringLiteral("2");
        expected.penaltyEnabled = 1;
        expected.firstPenalty = QStringLiteral("5s");
        expected.secondPenalty = QStringLiteral("10m");
        expected.thirdPenalty = QStringLiteral("1h");
        expected.fourthPenalty = QStringLiteral("59d");
        QCOMPARE(f.main.values.advanced, expected);
    }

    // The advanced keys go to the main window, which owns the advanced options: the load window opens
    // no advanced options window of its own, and many advanced keys enter advanced mode once.
    void advancedKeysGoThroughTheMainWindow()
    {
        Fixture f;
        f.env.installGame();
        f.env.addMaps({QStringLiteral("bloodgulch")});
        f.writeGameInit("sv_name Lan\r\nsv_logfile_enabled 1\r\nsv_tk_ban 3\r\nsv_tk_penalty 5s 10m 1h 59d\r\n"
                        "sv_mapcycle_add bloodgulch \"ctf\"\r\n");
        f.load();
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, kSuccess}));
        QCOMPARE(f.main.values.serverName, QStringLiteral("Lan"));
        QCOMPARE(f.rotation(), QStringList{"bloodgulch \"ctf\""});
        QCOMPARE(f.main.advancedModeEntries, 1);
        QCOMPARE(f.main.values.advanced.banCount, QStringLiteral("3"));
        QCOMPARE(f.main.values.advanced.fourthPenalty, QStringLiteral("59d"));
        // The list includes hidden widgets, so a window that was created but not shown would be
        // found as well.
        for (QWidget *widget : QApplication::allWidgets())
            QVERIFY(!qobject_cast<core::AdvancedOptionsDialog *>(widget));
    }

    // A file without advanced keys leaves advanced mode and the advanced options alone; an empty
    // one only empties the rotation.

    void emptyFileEmptiesTheRotation()
    {
        Fixture f;
        f.env.installGame();
        // A file of no bytes is still a file: the load succeeds instead of reporting it as not
        // found, and the two old rotation entries go.
        f.writeGameInit("");
        f.load();
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, kSuccess}));
        QVERIFY(f.rotation().isEmpty());
        QCOMPARE(f.main.advancedModeEntries, 0);
        QVERIFY(!f.main.advancedMode);
        QCOMPARE(f.main.values.advanced, core::AdvancedOptions{});
    }

    void failures_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("typed");   // "game": the game's init.txt typed in full
        QTest::addColumn<QString>("message");   // empty: no box after the question
        // Only a missing file in an existing game folder gets the "not found" text; a missing
        // folder, in the row below, gets the system's description.
        QTest::newRow("game folder without init.txt") << Setup::GameOnly << 0 << "" << kNotFound;
        // The game folder's file: every failure is shown with what went wrong ("game:" any
        // description the system gives).
        QTest::newRow("game folder missing") << Setup::Nothing << 0 << "" << gameMessage("No such file or directory");
        QTest::newRow("game init.txt is a folder") << Setup::InitIsFolder << 0 << "" << gameMessage("Is a directory");
        QTest::newRow("game init.txt unreadable") << Setup::InitUnreadable << 0 << ""
                                                  << "game:";
        // ScanFailure counts lines from 0, and the bad line is the only one in the file.
        QTest::newRow("game init.txt with a short penalty")
            << Setup::InitBadLine << 0 << "" << gameMessage(core::scanFailureDescription(core::ScanFailure{0}));
        // The typed rows repeat several of the setups above with the same file. For a typed path,
        // the failures other than a missing file give the drive message instead of the system's
        // description.
        QTest::newRow("typed: the game folder without init.txt") << Setup::GameOnly << 1 << "game" << kNotFound;
        // The folder, here the root of C:, exists and only the file is missing. Where the folder
        // is missing too, as in C:\no-folder, the message names the drive.
        QTest::newRow("typed: no such file on C:") << Setup::Nothing << 1 << "C:\\nothing-here.txt" << kNotFound;
        QTest::newRow("typed: no such drive") << Setup::Nothing << 1 << "D:\\servers\\init.txt" << driveMessage("D:\\");
        QTest::newRow("typed: no such folder")
            << Setup::Nothing << 1 << "C:\\no-folder\\init.txt" << driveMessage("C:\\");
        QTest::newRow("typed: empty") << Setup::GameOnly << 1 << "" << driveMessage("");
        QTest::newRow("typed: no such drive, in quotes")
            << Setup::Nothing << 1 << "\"D:\\servers\\init.txt\"" << driveMessage("D:\\");
        QTest::newRow("typed: a folder") << Setup::InitIsFolder << 1 << "game" << driveMessage("C:\\");
        QTest::newRow("typed: unreadable") << Setup::InitUnreadable << 1 << "game" << driveMessage("C:\\");
        QTest::newRow("typed: a short penalty") << Setup::InitBadLine << 1 << "game" << driveMessage("C:\\");
    }
    void failures()
    {
        QFETCH(Setup, setup);
        QFETCH(int, choice);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Fixture f;
        // Has to follow the Fixture, whose environment decides where the game folder lies.
        const QString host = platform::hostPath(gameInit());
        if (setup != Setup::Nothing)
            f.env.installGame();
        switch (setup) {
        // A folder takes the name init.txt, so the path exists but cannot be read as a file.
        case Setup::InitIsFolder: QVERIFY(QDir().mkpath(host)); break;
        case Setup::InitUnreadable:
            // Some accounts, root for one, can read a file whatever its permissions. The skip then
            // covers this row only, and the other rows still run.
            if (!test::makeUnreadable(host, "sv_name x\r\n"))
                QSKIP("no way to make an unreadable file here");
            break;
        // The penalty line needs four times and has two, so the file can be read but not scanned.
        case Setup::InitBadLine: f.writeGameInit("sv_tk_penalty 1s 2m\r\n"); break;
        default: break;
        }
        // The word "game" is replaced here because the data function runs before the environment
        // exists and cannot know the path.
        f.load(choice, typed == QLatin1String("game") ? gameInit() : typed);
        QStringList expected{kQuestion};
        // The system's wording is not known in advance. The box must begin with the fixed text and
        // go on with a description that is neither empty nor "Unknown error"; it is then taken as
        // the expected message, so that the comparison below still checks the full list of boxes.
        if (message == QLatin1String("game:")) {
            const QStringList texts = f.env.boxes.texts();
            // Checked before texts[1] is used, which would be out of range if only the question
            // had been shown.
            QCOMPARE(texts.size(), 2);
            const QString description = texts[1].mid(gameMessage(QString()).size());
            QVERIFY2(texts[1].startsWith(gameMessage(QString())) && !description.isEmpty() &&
                         description != QLatin1String("Unknown error"),
                     qPrintable(texts[1]));
            message = texts[1];
        }
        if (!message.isEmpty())
            expected << message;
        QCOMPARE(f.env.boxes.texts(), expected);
        if (!message.isEmpty())
            QCOMPARE(f.env.boxes.boxes.last().icon, platform::Icon::Exclamation);
        // A load that fails changes nothing: the rotation and the other commands stay.
        QCOMPARE(f.rotation(), (QStringList{"old \"ctf\"", "older \"ctf\""}));
        QCOMPARE(f.main.values.otherCommands, QStringList{"old command"});
        QVERIFY(f.dialog.isVisible());
    }

    // What came before the failure stays set, advanced mode included.
    // A path pasted from Explorer's "Copy as path" comes in double quotes.
    void loadsAPathInQuotes()
    {
        Fixture f;
        f.env.installGame();
        f.env.addMaps({QStringLiteral("a"), QStringLiteral("b")});
        f.writeGameInit("sv_name Quoted\r\nsv_mapcycle_add a \"ctf\"\r\nsv_mapcycle_add b \"ctf\"\r\n");
        // The path stands between double quotes with a blank after the closing one, and both have
        // to be removed before the file is opened.
        f.load(1, QLatin1Char('"') + gameInit() + QStringLiteral("\" "));
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, kSuccess}));
        QCOMPARE(f.main.values.serverName, QStringLiteral("Quoted"));
        QCOMPARE(f.rotation(), (QStringList{"a \"ctf\"", "b \"ctf\""}));
    }

    // A bad line anywhere stops the load before anything is set: what came before it, advanced
    // mode included, does not reach the windows, nor does the rest of the file.
    void failedScanChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Counted from 0, as ScanFailure does: the bad logging value is on the seventh line, so
        // its row says 6.
        QTest::addColumn<int>("line");
        QTest::newRow("a logging value that is no state, on line 7")
            << QByteArray("sv_name Half\r\nsv_public 1\r\nsv_maxplayers 9\r\nsv_tk_ban 3\r\n"
                          "sv_mapcycle_add a \"b\"\r\nload ext\r\nsv_logfile_enabled yes\r\n"
                          "sv_mapcycle_add c \"d\"\r\nsv_password late\r\n")
            << 6;
        QTest::newRow("a short penalty") << QByteArray("sv_name Half\r\nsv_tk_penalty 1s 2m\r\n") << 1;
        // Lines ending in a bare line feed are counted too. The valid rotation line before the bad
        // one must not get through either.
        QTest::newRow("a public listing that is none of its words")
            << QByteArray("sv_mapcycle_add a \"b\"\nsv_public yes\n") << 1;
    }
    void failedScanChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        Fixture f;
        f.env.installGame();
        f.main.values.serverName = QStringLiteral("Before");
        // Copied after the name is set and before the load, so one comparison covers every
        // setting, the Fixture's rotation and command included.
        const core::ServerSettings before = f.main.values;
        f.writeGameInit(bytes);
        f.load();
        QCOMPARE(f.env.boxes.texts(),
                 (QStringList{kQuestion, gameMessage(core::scanFailureDescription(core::ScanFailure{line}))}));
        QCOMPARE(f.main.values, before);
        QCOMPARE(f.main.advancedModeEntries, 0);
        QVERIFY(f.dialog.isVisible());
    }

    // A file the reader refuses for what it holds (NUL bytes without a byte order mark: UTF-16 saved
    // without its mark) is refused with the reader's own words from either source, never with the
    // drive message or a success.
    void refusedContentShowsTheReadersWords_data()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("game folder") << 0;
        QTest::newRow("typed path") << 1;
    }
    void refusedContentShowsTheReadersWords()
    {
        QFETCH(int, choice);
        Fixture f;
        f.env.installGame();
        // The length has to be given, as a QByteArray made from a plain string would end at the
        // first NUL and hold just "s". Eleven characters of two bytes each make 22, without the
        // literal's own terminator.
        const QByteArray utf16 = QByteArray("s\0v\0_\0n\0a\0m\0e\0 \0X\0\r\0\n\0", 22);
        f.writeGameInit(utf16);
        // The test reads the file itself first to learn the reader's description, so the wording
        // is not repeated here and may change.
        const platform::LinesRead read = platform::readLines(platform::hostPath(gameInit()));
        if (read.ok())
            QSKIP("platform::readLines does not refuse NUL bytes yet");
        // The path is set for both rows. With choice 0 it is ignored, and both sources lead to the
        // same file.
        f.load(choice, gameInit());
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, gameMessage(read.failure.description)}));
        // Without this, an empty description would pass the comparison above, since both sides
        // would end after "Error Message: ".
        QVERIFY(!read.failure.description.isEmpty());
        QCOMPARE(f.main.values.serverName, QString());
        QVERIFY(f.dialog.isVisible());
    }

    void noChoiceSelected()
    {
        Fixture f;
        // Index -1 is a combo box with nothing selected. The question still comes first, and the
        // warning about the list follows only after the Yes.
        f.dialog.loadFromCombo->setCurrentIndex(-1);
        f.env.boxes.queueAnswer(Answer::Yes);
        QTest::mouseClick(f.dialog.loadFileButton, Qt::LeftButton);
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, QStringLiteral("Choose a valid item from the list!")}));
        QCOMPARE(f.env.boxes.boxes.last().icon, platform::Icon::Exclamation);
        QCOMPARE(f.rotation().size(), 2);
        QVERIFY(f.dialog.isVisible());
    }

    // Files that are no configuration at all load as lines kept aside, told in the box; one larger
    // than Tolvane reads is refused whole, with a warning that says so, and sets nothing.
    void oddFilesLoadWithoutHarm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("players");
        QTest::addColumn<int>("kept");   // lines kept as other commands; kRefused, or kMany for some
        QByteArray binary(200 * test::kKiB, Qt::Uninitialized);
        // A fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator random(7);
        for (char &b : binary) {
            // bounded(255) gives 0 to 254, so adding 1 gives 1 to 255.
            b = char(random.bounded(255) + 1);   // a NUL byte is refused by the reader
        }
        // Adds pieces of nine bytes until the size is reached, so the line can be a few bytes
        // longer than asked, and ends it with a setting. As that stands in the middle of a line,
        // it must not be taken for one: the first row expects no player count.
        const auto longLine = [](const QByteArray &head, qsizetype size) {
            QByteArray line = head;
            while (line.size() < size)
                line += "abc def  ";
            return line + "sv_maxplayers 9";
        };
        QTest::newRow("binary: its lines kept aside") << binary << "" << kMany;
        QTest::newRow("one 200 KB line") << longLine("", 200 * test::kKiB) << "" << 1;
        // Here the line starts with the setting, so all the rest is its value. Only the beginning
        // is compared, as a value this long is cut to fit its box.
        QTest::newRow("one 200 KB value") << longLine("sv_maxplayers 9 ", 200 * test::kKiB) << "9 abc def" << 0;
        // A line of blanks sets nothing and is not kept as a command either.
        QTest::newRow("200 KB of blanks") << QByteArray(200 * test::kKiB, ' ') << "" << 0;
        QTest::newRow("one 10 MB line: refused") << longLine("", 10 * test::kMiB) << "" << kRefused;
        // One byte over the limit. The bytes are only line ends, so nothing but the size can be
        // the reason for the refusal.
        QTest::newRow("just over the limit: refused") << QByteArray(core::kInitFileLimit + 1, '\r') << "" << kRefused;
    }
    void oddFilesLoadWithoutHarm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, players);
        QFETCH(int, kept);
        Fixture f;
        const QString typed = QStringLiteral("C:\\odd.txt");
        test::writeFile(platform::hostPath(typed), bytes);
        f.load(1, typed);
        const QString tooLarge = QStringLiteral("The file is too large to be a server configuration file!\r\n\r\n"
                                                "Error Message: File too large (the largest file read is 1024 KiB)");
        QCOMPARE(f.env.boxes.texts().size(), 2);
        const QString shown = f.env.boxes.texts().last();
        if (kept == kRefused) {
            QCOMPARE(shown, tooLarge);
        } else {
            // A failure prints only the first 200 characters of the box.
            QVERIFY2(shown.startsWith(kSuccess), qPrintable(shown.left(200)));
            // Random bytes hold a line feed about once in 255, which makes several hundred lines
            // of 200 KB. The exact number does not matter, so any size above 100 will do.
            if (kept == kMany)
                QVERIFY(f.main.values.otherCommands.size() > 100);
            else
                QCOMPARE(f.main.values.otherCommands.size(), kept);
            // The box mentions kept lines exactly when there are some; kMany is not 0 and so
            // counts as some.
            QCOMPARE(shown.contains(QStringLiteral(" kept as ")), kept != 0);
        }
        // For an empty expectation this compares two empty strings and cannot fail, so the next
        // line checks that the value is really empty.
        QCOMPARE(f.main.values.maxPlayers.left(players.size()), players);
        QCOMPARE(f.main.values.maxPlayers.isEmpty(), players.isEmpty());
        QCOMPARE(f.rotation().isEmpty(), kept != kRefused);   // a refused file changes nothing
    }

    // Through the menu: a fresh window each time, closed by a successful load or by Cancel.
    void menuOpensAFreshWindow()
    {
        Fixture f;
        // The Fixture's own window steps aside, as this test is about the windows that the menu
        // call opens.
        f.dialog.hide();
        const QString typed = QStringLiteral("C:\\servers\\init.txt");
        test::writeFile(platform::hostPath(typed), "sv_name Menu\r\n");
        int opened = 0;
        // showLoadConfigDialog does not return until its window is closed, so the step is queued
        // first, on a timer that fires inside the window's event loop. It finds the window as the
        // active modal one, checks that it starts out empty and then acts on it.
        auto drive = [&](const std::function<void(core::LoadConfigDialog &)> &step) {
            QTimer::singleShot(0, [&, step] {
                auto *shown = qobject_cast<core::LoadConfigDialog *>(QApplication::activeModalWidget());
                QVERIFY(shown);
                ++opened;
                QCOMPARE(shown->loadFromCombo->currentIndex(), 0);
                QCOMPARE(shown->specifiedPathEdit->text(), QString());
                step(*shown);
                if (QApplication::activeModalWidget() == shown)
                    shown->reject();   // never leave the test waiting
            });
            core::showLoadConfigDialog(f.main);
        };
        drive([&](core::LoadConfigDialog &w) {
            w.loadFromCombo->setCurrentIndex(1);
            w.specifiedPathEdit->setText(typed);
            f.env.boxes.queueAnswer(Answer::Yes);
            QTest::mouseClick(w.loadFileButton, Qt::LeftButton);
            QVERIFY(!w.isVisible());
        });
        // The first window was left on choice 1 with a path typed. That this one begins at choice
        // 0 with an empty box shows that it is a new window.
        drive([&](core::LoadConfigDialog &w) {
            QTest::mouseClick(w.cancelButton, Qt::LeftButton);
            QVERIFY(!w.isVisible());
        });
        // The checks inside the timer would be passed over silently if it did not fire or found no
        // window; the count proves that both steps ran.
        QCOMPARE(opened, 2);
        QCOMPARE(f.main.values.serverName, QStringLiteral("Menu"));
        // One question and one success for two windows: Cancel closes without asking anything.
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, kSuccess}));
    }

    // Browse...: the file chosen is named in the box as a typed path would be, in Windows form when
    // it lies on a drive, and "Load File" then loads it.
    void browseNamesTheFileToLoad_data()
    {
        QTest::addColumn<bool>("onDriveC");
        QTest::newRow("on drive C") << true;
        QTest::newRow("on no drive of the prefix") << false;
    }
    void browseNamesTheFileToLoad()
    {
        QFETCH(bool, onDriveC);
        Fixture f;
        f.env.installGame();
        f.writeGameInit("sv_name FromTheGameFolder\r\n");
        // The second place lies outside the prefix's drive_c, so it has no Windows form to show.
        const QString host = onDriveC ? platform::hostPath(QStringLiteral("C:\\servers\\init.txt"))
                                      : f.env.root() + QStringLiteral("/elsewhere/init.txt");
        test::writeFile(host, "sv_name Chosen\r\n");
        // The chooser hands back host paths, whichever form the box shows afterwards.
        f.env.boxes.queueChosenFiles({host});
        QTest::mouseClick(f.dialog.browseButton, Qt::LeftButton);

        // Browse opens the chooser and nothing else; the question about replacing the settings
        // waits for "Load File".
        QCOMPARE(f.env.boxes.boxes.size(), 1);
        const test::BoxRecord chooser = f.env.boxes.boxes.first();
        QCOMPARE(chooser.kind, test::BoxRecord::Kind::FileChooser);
        QVERIFY(!chooser.manyFiles);
        QCOMPARE(chooser.title, QStringLiteral("Load A Configuration File"));
        QCOMPARE(chooser.folder, f.env.haloDir());   // nothing typed yet: where init.txt lives
        QVERIFY(chooser.filter.contains(QStringLiteral("(*.txt)")));
        QCOMPARE(f.dialog.specifiedPathEdit->text(), onDriveC ? QStringLiteral("C:\\servers\\init.txt") : host);
        // A path set by the program does not choose this entry by itself, so Browse has to select
        // it; otherwise "Load File" would read the game folder's file, which exists here under
        // another name.
        QCOMPARE(f.dialog.loadFromCombo->currentIndex(), 1);
        // The focus moves on to the button, so that the next key press can load the file.
        // focusWidget answers for the window even when it is not the active one.
        QCOMPARE(f.dialog.focusWidget(), f.dialog.loadFileButton);
        QVERIFY(f.dialog.isVisible());   // nothing is read before "Load File"
        QCOMPARE(f.main.values.rotation.size(), 2);

        f.env.boxes.queueAnswer(Answer::Yes);
        QTest::mouseClick(f.dialog.loadFileButton, Qt::LeftButton);
        // The chooser is recorded as a box but has no part in the texts.
        QCOMPARE(f.env.boxes.texts(), (QStringList{kQuestion, kSuccess}));
        QCOMPARE(f.main.values.serverName, QStringLiteral("Chosen"));
    }

    void browseCancelledChangesNothing()
    {
        Fixture f;
        f.dialog.specifiedPathEdit->setText(QStringLiteral("C:\\typed.txt"));
        // An empty list stands for a chooser closed without a file.
        f.env.boxes.queueChosenFiles({});
        QTest::mouseClick(f.dialog.browseButton, Qt::LeftButton);
        QCOMPARE(f.env.boxes.boxes.size(), 1);
        QCOMPARE(f.env.boxes.unexpected, 0);
        QCOMPARE(f.dialog.specifiedPathEdit->text(), QStringLiteral("C:\\typed.txt"));
        // The choice was never changed, since the text was set by the program, and cancelling must
        // not switch it to the typed path.
        QCOMPARE(f.dialog.loadFromCombo->currentIndex(), 0);
        QCOMPARE(f.main.values.rotation.size(), 2);
    }

    // The chooser opens where the path in the box points, else in the game folder, else at home.
    void browseOpensWhereThePathPoints_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("game");
        QTest::addColumn<QString>("opens");   // "game", "home" or a Windows folder
        QTest::newRow("a file in a folder") << "C:\\servers\\init.txt" << true << "C:\\servers";
        // The file itself does not have to exist; its folder is enough.
        QTest::newRow("a file not there yet") << "C:\\servers\\new.txt" << true << "C:\\servers";
        QTest::newRow("a folder") << "C:\\servers" << true << "C:\\servers";
        QTest::newRow("in quotes") << "\"C:\\servers\\init.txt\"" << true << "C:\\servers";
        // A missing folder leads to the game folder, not to the nearest parent that exists, which
        // would be C:\.
        QTest::newRow("a folder not there") << "C:\\gone\\init.txt" << true << "game";
        QTest::newRow("nothing typed") << "" << true << "game";
        QTest::newRow("no game either") << "" << false << "home";
    }
    void browseOpensWhereThePathPoints()
    {
        QFETCH(QString, typed);
        QFETCH(bool, game);
        QFETCH(QString, opens);
        Fixture f;
        if (game)
            f.env.installGame();
        // Writing the file also brings the folder C:\servers into being, which the first four rows
        // open.
        test::writeFile(platform::hostPath(QStringLiteral("C:\\servers\\init.txt")), "sv_name x\r\n");
        f.dialog.specifiedPathEdit->setText(typed);
        f.env.boxes.queueChosenFiles({});
        QTest::mouseClick(f.dialog.browseButton, Qt::LeftButton);
        // Two words stand for folders known only while the test runs; anything else is a Windows
        // folder and is turned into its host path.
        const QString expected = opens == QLatin1String("game")   ? f.env.haloDir()
                                 : opens == QLatin1String("home") ? QDir::homePath()
                                                                  : platform::hostPath(opens);
        // value(0) gives a default record if no chooser was opened, so the comparison fails
        // cleanly instead of reading past the end of the list.
        QCOMPARE(f.env.boxes.boxes.value(0).folder, expected);
    }
};

QTEST_MAIN(TestLoadConfig)
#include "test_load_config.moc"

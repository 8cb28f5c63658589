// The main window: its modes, the space filter, the help texts, the menus with their shortcuts
// and access keys, the text boxes' editing keys, the outside programs and links, quitting, the activation
// that follows every window opened from here, and the named operations that the other windows use on it.
#include "test_env.h"
#include "window_controls.h"

#include "core/init_reader.h"
#include "core/server_settings.h"
#include "platform/app_info.h"
#include "platform/ui/links.h"
#include "platform/ui/program_activation.h"
#include "platform/ui/program_close_request.h"
#include "platform/files/paths.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/twips.h"
#include "shell/ui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

using platform::Answer;
using shell::MainWindow;
using shell::WindowMode;

namespace {
// Links the window wants opened, in order. They collect at namespace scope because the opener set
// in initTestCase() is a plain function that has no access to the test object; init() empties the
// list, so a test sees only its own links.
QStringList openedLinks;
void recordLink(const QString &link) { openedLinks.append(link); }

// Closes whatever modal window a handler opens, as a user would, so that its exec() returns.
struct ModalCloser {
    QTimer timer;
    ModalCloser()
    {
        // The timer can fire only while an event loop runs, which here is the loop inside the
        // modal window's exec(). Until a handler has opened something activeModalWidget() is null
        // and the tick does nothing. With modal windows stacked, a tick closes the active one and
        // the next tick takes the one beneath. The timer is a member, so the closing stops when
        // the struct leaves its scope.
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer.start(20);
    }
};

// Asks QSettings for the path it would use for this organisation name, in INI format and user
// scope, without storing anything. activationPassesOverFailedSteps() puts a folder at this path to
// make the store unwritable, so the format, scope and name here have to match those of the
// settings store.
QString settingsFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tolvane")).fileName();
}
}   // namespace

// Qt Test finds the private slots through the meta-object and runs initTestCase() once, then
// init() and cleanup() around each test function and around each row of its data function. So each
// row gets a new main window, while the sandbox folders and the stored settings carry over from
// one test to the next. A test that changes those has to put them back or overwrite them before it
// relies on them.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensInSimpleModeWithItsFields();
    void modes();
    void spaceFilter_data();
    void spaceFilter();
    void pastedBlanksStay();
    void singleLineBoxesHoldNoBreak_data();
    void singleLineBoxesHoldNoBreak();
    void helpTexts_data();
    void helpTexts();
    void editingKeysEditTextBoxes_data();
    void editingKeysEditTextBoxes();
    void editingKeysInTheMessageOfTheDayEditor();
    void menuShortcutsActOutsideTextBoxes_data();
    void menuShortcutsActOutsideTextBoxes();
    void menusHaveAccessKeys();
    void accessKeysOpenMenusAndTheirItems();
    void updaterStartsDetachedInAppDir();
    void links_data();
    void links();
    void activationAfterEveryOpenedWindow_data();
    void activationAfterEveryOpenedWindow();
    void activationPassesOverFailedSteps();
    void updateMapListReadsTheDefaultMapsFolder();
    void setFieldLandsInItsControl_data();
    void setFieldLandsInItsControl();
    void settingsReadEveryControl();
    void rotationAndBoxesActOnTheRealControls();
    void readingALongRotationSelectsOnce();
    void quitting_data();
    void quitting();
    void closeRequestClosesWindowsInOrder();
    void runningInstanceComesToTheFront();

private:
    // The suite keeps one sandbox: the settings store fixes its folder on first use.
    test::TestEnv env;
    // Declared after env, so it is destroyed before it: a window still alive at the end of the
    // suite goes while its sandbox folders exist. cleanup() normally empties it after each row.
    std::unique_ptr<MainWindow> form;
};

// Runs once for the suite. The link opener is replaced for the whole process, so the links test
// only records addresses and no browser is started.
void MainWindowTest::initTestCase()
{
    env.installGame();
    platform::setLinkOpener(&recordLink);
}

void MainWindowTest::init()
{
    // Written afresh each time: Update Map List rewrites the map list.
    test::writeFile(env.appDir() + QStringLiteral("/maplist.txt"), "bloodgulch\r\nsidewinder\r\n");
    test::writeFile(env.appDir() + QStringLiteral("/gametypes.txt"), "ctf\r\nslayer\r\n");
    // Emptied before the window is built, so a box shown while the window loads or during its
    // first activation stays in the record and makes a test that expects no boxes fail.
    env.boxes.clear();
    openedLinks.clear();
    // The window takes its map and game type names from the two lists written above, so these have
    // to be on disk first; rotationAndBoxesActOnTheRealControls() expects exactly those four
    // names.
    form = std::make_unique<MainWindow>();
    QVERIFY(form->loadSucceeded());
    form->show();
    // Showing a window only asks the window system for it. Many tests compare
    // QApplication::focusWidget(), which is null while no window of the program is active, so the
    // test has to wait for the activation.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

// Qt Test calls this after a failed row as well, so a window left in an odd state by a failure
// does not reach the next row.
void MainWindowTest::cleanup() { form.reset(); }

void MainWindowTest::opensInSimpleModeWithItsFields()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Halo Tolvane"));
    QVERIFY(!form->windowIcon().isNull());
    // Equal minimum and maximum sizes are what keeps the user from resizing the window. A mode
    // switch has to move both together, as modes() checks again after each change.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Sizes are given in twips, 1440 to the inch. At 96 dots per inch that makes 15 twips to a
    // pixel, so 4215 by 6840 becomes 281 by 456 pixels.
    QCOMPARE(form->clientArea->size(), platform::twipsSize(4215, 6840));

    QCOMPARE(form->publicServerCombo->currentText(), QStringLiteral("True"));
    QCOMPARE(form->publicServerCombo->count(), 2);
    for (QLineEdit *field : {form->serverNameEdit, form->maxPlayersEdit, form->serverPasswordEdit,
                             form->rconPasswordEdit, form->motdNameEdit})
        QVERIFY(field->text().isEmpty());
    QCOMPARE(form->rotationList->model()->rowCount(), 0);
    for (QLineEdit *password : {form->serverPasswordEdit, form->rconPasswordEdit}) {
        // The limit sits in the box itself, so longer text is cut on its way in: "123456789" set
        // through setField() ends as "12345678", one of the rows of
        // setFieldLandsInItsControl_data().
        QCOMPARE(password->maxLength(), 8);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
    }
    // The frame's bold font would pass to its children by Qt's font inheritance, so the list
    // inside needs a font of its own to stay in normal weight.
    QVERIFY(form->rotationFrame->font().bold());
    QVERIFY(!form->rotationList->font().bold());

    // The hidden label holding the quote that rotation entries put around a game type.
    auto *quote = form->findChild<QLabel *>(QStringLiteral("quoteLabel"));
    // isHidden() asks about the label's own state, while isVisible() would also be false merely
    // because a parent is not shown.
    QVERIFY(quote && quote->isHidden());
    QCOMPARE(quote->text(), QStringLiteral("\""));

    // The captions the user reads stay as they are.
    QCOMPARE(form->rotationFrame->title(), QStringLiteral("Game Types"));
    const QStringList buttons{form->addGameButton->text(),          form->deleteGameButton->text(),
                              form->createServerListButton->text(), form->quitButton->text(),
                              form->includeMotdButton->text(),      form->updateMapListButton->text(),
                              form->advancedOptionsButton->text()};
    QCOMPARE(buttons, (QStringList{"Add Game", "Del Game", "Create Server List", "Quit", "Include MOTD",
                                   "Update Map List", "Advanced Options"}));

    // The first display ran the activation.
    QCOMPARE(QApplication::focusWidget(), form->serverNameEdit);
    QCOMPARE(platform::settingsStore::read(QStringLiteral("Version")), QStringLiteral("113"));
    QVERIFY(env.boxes.boxes.isEmpty());
}

void MainWindowTest::modes()
{
    // Checks everything that has to change together on a mode switch: the mode, the two menu
    // ticks, the heights and the advanced button. A failed comparison returns from the lambda
    // only, so the test goes on to its next step but is still reported as failed.
    auto check = [this](WindowMode mode) {
        const bool advanced = mode == WindowMode::Advanced;
        QCOMPARE(form->mode(), mode);
        QCOMPARE(form->simpleModeAction->isChecked(), !advanced);
        QCOMPARE(form->advancedModeAction->isChecked(), advanced);
        QCOMPARE(form->clientArea->height(), platform::px(advanced ? 7350 : 6840));
        // The menu bar lies on top of the client area and takes its height from the style. The
        // window height is therefore compared with the sum of the two and not with a fixed number.
        QCOMPARE(form->height(), form->menuBar->height() + form->clientArea->height());
        QCOMPARE(form->minimumSize(), form->maximumSize());
        // In simple mode the client area ends above the button, so its rectangle no longer holds
        // the whole button. The button must be hidden as well, because a widget that is merely out
        // of sight could still be reached with the Tab key.
        const bool inSight = form->clientArea->rect().contains(form->advancedOptionsButton->geometry());
        QCOMPARE(inSight, advanced);
        QCOMPARE(form->advancedOptionsButton->isVisible(), advanced);
    };
    check(WindowMode::Simple);
    const int simpleHeight = form->height();
    // Each mode is chosen twice in a row on purpose. Triggering a checkable action that is already
    // ticked could untick it, which would leave the menu with no mode marked; the second choice
    // has to change nothing.
    for (QAction *choice : {form->advancedModeAction, form->advancedModeAction, form->simpleModeAction,
                            form->simpleModeAction, form->advancedModeAction}) {
        choice->trigger();
        check(choice == form->advancedModeAction ? WindowMode::Advanced : WindowMode::Simple);
    }
    // The two full window heights differ by 8115 - 7605 = 510 twips, the same as the client
    // heights, 7350 - 6840. At 15 twips to a pixel the window grows by 34 pixels, and the menu bar
    // adds nothing to the difference.
    QCOMPARE(form->height() - simpleHeight, platform::px(8115 - 7605));

    // The switch a loaded file asks for: it also ticks "include advanced" in the advanced options.
    form->simpleModeAction->trigger();
    // Still 0 although the loop above chose Advanced Mode from the menu several times: the menu
    // item changes the view only. enterAdvancedMode() below makes the same switch and sets this
    // flag too.
    QCOMPARE(form->settings().advanced.includeAdvanced, 0);
    form->enterAdvancedMode();
    check(WindowMode::Advanced);
    QCOMPARE(form->settings().advanced.includeAdvanced, 1);
    // Found below the main window, so the advanced options window belongs to the main window and
    // is destroyed with it. Its controls can be read and set without it being shown, which
    // setField() and settings() build on.
    auto *include = form->findChild<QCheckBox *>(QStringLiteral("includeAdvancedCheck"));
    QVERIFY(include && include->isChecked());
    QVERIFY(!include->isVisible());   // loaded unseen
}

void MainWindowTest::spaceFilter_data()
{
    // Each row names the box to type in, the modifiers held with the space, the text left
    // afterwards and the number of message boxes. Only the server name rows expect a warning; the
    // same key in the other two boxes gives "a b" and no box.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boxes");
    QTest::newRow("space") << "serverNameEdit" << int(Qt::NoModifier) << "ab" << 1;
    QTest::newRow("shift+space") << "serverNameEdit" << int(Qt::ShiftModifier) << "ab" << 1;
    QTest::newRow("ctrl+space eats no letter") << "serverNameEdit" << int(Qt::ControlModifier) << "ab" << 1;
    QTest::newRow("other field") << "maxPlayersEdit" << int(Qt::NoModifier) << "a b" << 0;
    QTest::newRow("motd name") << "motdNameEdit" << int(Qt::ShiftModifier) << "a b" << 0;
}

void MainWindowTest::spaceFilter()
{
    QFETCH(QString, field);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, boxes);
    auto *box = form->findChild<QLineEdit *>(field);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A);
    QTest::keyClick(box, Qt::Key_Space, Qt::KeyboardModifiers(modifiers));
    // The letter after the space shows that the filter takes that one key and nothing more: "ab"
    // and not "a". The warning is recorded instead of shown, so keyClick() returns and the typing
    // goes on without anyone closing a box.
    QTest::keyClick(box, Qt::Key_B);
    QCOMPARE(box->text(), text);
    QCOMPARE(env.boxes.boxes.size(), boxes);
    if (boxes) {
        QCOMPARE(env.boxes.texts().first(), QStringLiteral("You cannot use spaces in this field!"));
        QCOMPARE(env.boxes.boxes.first().icon, platform::Icon::Exclamation);
    }
}

void MainWindowTest::pastedBlanksStay()
{
    QApplication::clipboard()->setText(QStringLiteral("my  server"));
    form->serverNameEdit->setFocus();
    // The filter watches the space key, not the text, so blanks that arrive by the clipboard pass
    // it. Both blanks of "my  server" have to survive and no warning may come up.
    QTest::keyClick(form->serverNameEdit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->serverNameEdit->text(), QStringLiteral("my  server"));
    QVERIFY(env.boxes.boxes.isEmpty());
}

void MainWindowTest::singleLineBoxesHoldNoBreak_data()
{
    // Each row gives the state of the box before, the text that comes in, the way it comes in and
    // the state after. The marks inside the strings are parsed by the test below, so the texts
    // themselves must not contain "|", "[" or "]".
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");   // "|" marks the cursor, "[...]" the selection
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<QString>("after");   // "|" marks the cursor
    const QString twoCommands = QStringLiteral("MyServer\r\nsv_maxplayers 16");
    // Three of these names belong to editable drop-down lists; the test resolves them to the line
    // edit inside. The expected "MyServer" shows that the break and the whole second line are
    // dropped and not joined on with a blank.
    for (const char *field :
         {"serverNameEdit", "publicServerCombo", "maxPlayersEdit", "motdNameEdit", "mapCombo", "gameTypeCombo"})
        QTest::addRow("%s: pasted", field) << field << "paste"
                                           << "|" << twoCommands << "MyServer|";
    // Shorter than the passwords' 8 characters, so that their limit does not cut the break off.
    for (const char *field : {"serverPasswordEdit", "rconPasswordEdit"})
        QTest::addRow("%s: pasted", field) << field << "paste"
                                           << "|"
                                           << "pw\r\nsv_maxplayers 16"
                                           << "pw|";
    // Only "X" gets in, at position 2 between "ab" and "cd", which gives "abXcd" with the cursor
    // at 3. What stood after the cursor belongs to the box and must not be cut with the rest of
    // the incoming text.
    QTest::newRow("pasted into the middle keeps both ends") << "serverNameEdit"
                                                            << "paste"
                                                            << "ab|cd"
                                                            << "X\nY\nZ"
                                                            << "abX|cd";
    QTest::newRow("pasted over a selection") << "mapCombo"
                                             << "paste"
                                             << "a[bc]d"
                                             << "X\rY"
                                             << "aX|d";
    // The first line of the incoming text is empty here, so nothing is inserted. "motd.txt" stands
    // after the break and must not slip in as if it were the first line.
    QTest::newRow("pasted break first") << "motdNameEdit"
                                        << "paste"
                                        << "ab|"
                                        << "\r\nmotd.txt"
                                        << "ab|";
    QTest::newRow("a line feed alone") << "serverNameEdit"
                                       << "paste"
                                       << "|"
                                       << "Lan\nParty"
                                       << "Lan|";
    QTest::newRow("inserted") << "maxPlayersEdit"
                              << "insert"
                              << "1|"
                              << "6\nsv_public 0"
                              << "16|";
    QTest::newRow("set by the program") << "serverNameEdit"
                                        << "setText"
                                        << "old|"
                                        << "New\rName"
                                        << "New|";
    QTest::newRow("set in a drop-down list") << "gameTypeCombo"
                                             << "setText"
                                             << "|"
                                             << "ctf\n"
                                             << "ctf|";
    // A commit from an input method arrives neither as key presses nor through the clipboard, so
    // it needs a row of its own. "x" followed by the first line "pw" gives "xpw", well within the
    // limit of 8, so the limit cannot be what stopped the rest.
    QTest::newRow("typed through an input method") << "rconPasswordEdit"
                                                   << "inputMethod"
                                                   << "x|"
                                                   << "pw\r\nx"
                                                   << "xpw|";
}

// Pasted, inserted or set, a single-line box keeps the first line of the text that comes in and its
// own text around it: no value can carry a second command into init.txt.
void MainWindowTest::singleLineBoxesHoldNoBreak()
{
    QFETCH(QString, field);
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(QString, incoming);
    QFETCH(QString, after);
    // Null when the name belongs to a drop-down list; the next lookup then supplies the line edit
    // inside it. One of the two lookups has to succeed, which the check after them makes sure of.
    QLineEdit *box = form->findChild<QLineEdit *>(field);
    if (auto *list = form->findChild<QComboBox *>(field))
        box = list->lineEdit();
    QVERIFY(box);
    // Positions are taken from the marked string but used on the stripped one, which works because
    // nothing stands before the first mark but text. For "a[bc]d" the bracket is at 1 and its
    // partner at 4, so the selection starts at 1 and is 4 - 1 - 1 = 2 long: "bc" in "abcd".
    const qsizetype start = before.indexOf(QLatin1Char('['));
    box->setText(QString(before).remove(QRegularExpression(QStringLiteral("[|\\[\\]]"))));
    if (start >= 0)
        box->setSelection(int(start), int(before.indexOf(QLatin1Char(']')) - start - 1));
    else
        box->setCursorPosition(int(before.indexOf(QLatin1Char('|'))));
    // setFocus() without a reason leaves cursor and selection as they were set just above. Focus
    // gained with Tab would select the whole text, and the paste would then replace all of it.
    box->setFocus();

    if (how == QLatin1String("paste")) {
        QApplication::clipboard()->setText(incoming);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == QLatin1String("insert")) {
        // Goes straight into the line edit at the cursor, without a key press or the clipboard, so
        // a guard that watched only pasting would miss it.
        box->insert(incoming);
    } else if (how == QLatin1String("setText")) {
        box->setText(incoming);
    } else {
        // sendEvent() delivers the event before it returns, so an event on the stack is enough and
        // the result can be read right after.
        QInputMethodEvent commit;
        commit.setCommitString(incoming);
        QCoreApplication::sendEvent(box, &commit);
    }
    QCOMPARE(box->text(), QString(after).remove(QLatin1Char('|')));
    // The position of "|" in the expected string is the cursor position, since the mark is the
    // only extra character. "abX|cd" asks for the cursor at 3, right behind what was inserted.
    QCOMPARE(box->cursorPosition(), int(after.indexOf(QLatin1Char('|'))));
    // The text after the break is dropped without a word; the warning about spaces belongs to the
    // space key alone.
    QVERIFY(env.boxes.boxes.isEmpty());
}

void MainWindowTest::helpTexts_data()
{
    // The texts are compared in full, line breaks and double blanks included, so a change of
    // wording in the program has to be made here as well.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("public") << "publicServerHelpButton"
                            << "This will tell the halo master server whether to show your server in the "
                               "server list.\r\n\r\nTrue = Show my server so everyone can see it\r\nFalse = "
                               "Don't show my server in the list";
    QTest::newRow("players") << "maxPlayersHelpButton"
                             << "Choose the maximum amount of players that can join your server. The minimum "
                                "is 2 players, and the maximum is 16 players.";
    QTest::newRow("password") << "serverPasswordHelpButton"
                              << "If you want to make your server only available to your friends then enter "
                                 "a password upto 8 charters long to be used";
    QTest::newRow("rcon, double blanks") << "rconPasswordHelpButton"
                                         << "If you know how to use the remote connection feature then you  "
                                            "can use this feature to create a password so that you can control "
                                            " your server from anywhere in the world!";
    QTest::newRow("motd") << "motdNameHelpButton"
                          << "If you have created a message of the day text file that is used but under a "
                             "different name, such as 'my-message.txt' and it is in your halo ce directory, "
                             "then you can put it's filename here.\r\n\r\nExample: my-message.txt";
}

void MainWindowTest::helpTexts()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    // Sets the stage for telling that no activation ran: the focus is away from the server name
    // box and the stored version is "old". An activation would move the first and overwrite the
    // second.
    form->maxPlayersEdit->setFocus();
    platform::settingsStore::write(QStringLiteral("Version"), QStringLiteral("old"));
    QTest::mouseClick(form->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(env.boxes.texts(), QStringList{text});
    QCOMPARE(env.boxes.boxes.first().icon, platform::Icon::Information);
    QCOMPARE(env.boxes.boxes.first().buttons, platform::Buttons::Ok);
    // Closing a box is no activation: the focus stays on the button.
    QCOMPARE(QApplication::focusWidget(), form->findChild<QPushButton *>(button));
    QCOMPARE(platform::settingsStore::read(QStringLiteral("Version")), QStringLiteral("old"));
}

namespace {
// The line edit the user types into: the one inside an editable drop-down list, or the control
// itself. For any other control the result is null, which menuShortcutsActOutsideTextBoxes() takes
// to mean that there is no text to fill in.
QLineEdit *typingBox(QWidget *control)
{
    if (auto *list = qobject_cast<QComboBox *>(control))
        return list->lineEdit();
    return qobject_cast<QLineEdit *>(control);
}
}   // namespace

void MainWindowTest::editingKeysEditTextBoxes_data()
{
    // The names cover the five plain text boxes and the three drop-down lists, because the same
    // keys are also shortcuts of the menu and must reach the text in each of them.
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("copies");   // a masked box gives nothing away
    QTest::newRow("Server Name") << "serverNameEdit" << true;
    QTest::newRow("Max. Players") << "maxPlayersEdit" << true;
    QTest::newRow("MOTD Name") << "motdNameEdit" << true;
    QTest::newRow("Public Server?") << "publicServerCombo" << true;
    QTest::newRow("map box") << "mapCombo" << true;
    QTest::newRow("game type box") << "gameTypeCombo" << true;
    QTest::newRow("Server Password") << "serverPasswordEdit" << false;
    QTest::newRow("Rcon Password") << "rconPasswordEdit" << false;
}

void MainWindowTest::editingKeysEditTextBoxes()
{
    QFETCH(QString, control);
    QFETCH(bool, copies);
    QWidget *target = form->findChild<QWidget *>(control);
    QLineEdit *box = typingBox(target);
    QVERIFY(box);
    // Keys go to the control and not to the line edit inside: an editable drop-down list is the
    // focus proxy of its line edit, so it holds the focus and passes the keys on. Sending them to
    // the inner box would skip the step the user's keys take.
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    box->clear();
    QTest::keyClicks(target, QStringLiteral("abc"));
    // A known text in the clipboard tells "nothing copied" from "copied": for a masked box it must
    // still be there after Ctrl+C and Ctrl+X.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    auto press = [target](Qt::Key key) { QTest::keyClick(target, key, Qt::ControlModifier); };

    press(Qt::Key_A);   // selects all, About stays shut
    QCOMPARE(box->selectionLength(), 3);
    press(Qt::Key_C);   // copies, the updater stays where it is
    QCOMPARE(QApplication::clipboard()->text(), copies ? QStringLiteral("abc") : QStringLiteral("before"));
    QCOMPARE(box->text(), QStringLiteral("abc"));
    // The text is still selected from Ctrl+A, since copying leaves the selection alone. Cutting
    // empties a masked box too, but without handing its text to the clipboard.
    press(Qt::Key_X);
    QCOMPARE(box->text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), copies ? QStringLiteral("abc") : QStringLiteral("before"));
    box->clear();
    // Different from the "abc" cut before, so the paste cannot be mistaken for the old text coming
    // back. The single Ctrl+Z afterwards has to take back the whole paste, leaving the box empty
    // again.
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    press(Qt::Key_V);
    QCOMPARE(box->text(), QStringLiteral("xyz"));
    press(Qt::Key_Z);
    QCOMPARE(box->text(), QString());

    // No About box, and no start of the updater, which would have said that it is missing.
    QCOMPARE(env.boxes.boxes.size(), 0);
    QVERIFY(form->isVisible());
}

void MainWindowTest::editingKeysInTheMessageOfTheDayEditor()
{
    // The editor opened from here: its box has the keys, the main window's menu none of them.
    QString copied, afterCut;
    // Queued before the button is clicked, because the click does not return until the editor is
    // closed. The function runs from the editor's own event loop, and the strings it captures by
    // reference are still alive then, as this test is waiting inside click().
    QTimer::singleShot(0, [&] {
        QWidget *editor = QApplication::activeModalWidget();
        QWidget *box = editor ? editor->findChild<QWidget *>(QStringLiteral("messageEdit")) : nullptr;
        if (!box)
            return;
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("abc"));
        QApplication::clipboard()->setText(QStringLiteral("before"));
        for (Qt::Key key : {Qt::Key_A, Qt::Key_C})
            QTest::keyClick(box, key, Qt::ControlModifier);
        // Read before the cut, which puts the same text into the clipboard and would hide a copy
        // that did nothing.
        copied = QApplication::clipboard()->text();
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+X empties the box, Ctrl+Z brings "abc" back with the cursor behind it, and the
        // paste adds the cut "abc" there. Text still selected after the undo would be replaced by
        // the paste, and the result would be "abc" only.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // Read through the property by its name, so the test does not depend on which of Qt's text
        // editor classes the box is.
        afterCut = box->property("plainText").toString();
        // Ends the editor's exec(), so that the click below returns and the two strings can be
        // checked.
        editor->close();
    });
    form->includeMotdButton->click();
    QCOMPARE(copied, QStringLiteral("abc"));
    QCOMPARE(afterCut, QStringLiteral("abcabc"));   // cut, undone, pasted at the end
    QVERIFY(env.boxes.boxes.isEmpty());
}

void MainWindowTest::menuShortcutsActOutsideTextBoxes_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    // "end" stands for the program being asked to end and "activation" for a window having been
    // opened and closed. Any other value is the first line of the one message box that has to
    // appear.
    QTest::addColumn<QString>("expected");   // the box's first line, "end" or "activation"
    const QString about = QStringLiteral("This program was designed by {Qyt}Orrik");
    // There is no updater in App_Dir: its start says so.
    const QString updater = QStringLiteral("The update.exe file could not be located!");
    QTest::newRow("Ctrl+A in the rotation") << "rotationList" << int(Qt::Key_A) << about;
    QTest::newRow("Ctrl+A on a button") << "addGameButton" << int(Qt::Key_A) << about;
    QTest::newRow("Ctrl+C in the rotation") << "rotationList" << int(Qt::Key_C) << updater;
    QTest::newRow("Ctrl+C on a help button") << "maxPlayersHelpButton" << int(Qt::Key_C) << updater;
    // Keys that are no editing keys stay the menu's inside a text box.
    QTest::newRow("Ctrl+Q in MOTD Name") << "motdNameEdit" << int(Qt::Key_Q) << "end";
    QTest::newRow("Ctrl+Q in the rotation") << "rotationList" << int(Qt::Key_Q) << "end";
    QTest::newRow("Ctrl+S in Max. Players") << "maxPlayersEdit" << int(Qt::Key_S) << "activation";
    QTest::newRow("Ctrl+S in the map box") << "mapCombo" << int(Qt::Key_S) << "activation";
}

void MainWindowTest::menuShortcutsActOutsideTextBoxes()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, expected);
    // Gives the list something its own keys could act on: with a current entry, a list view would
    // take Ctrl+C as a copy of it. The clipboard and the row count checked below show that the
    // menu got the key instead.
    form->appendRotationEntries({QStringLiteral("bloodgulch \"ctf\""), QStringLiteral("sidewinder \"slayer\"")});
    form->rotationList->setCurrentIndex(form->rotationList->model()->index(0, 0));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QWidget *target = form->findChild<QWidget *>(control);
    if (QLineEdit *box = typingBox(target))
        box->setText(QStringLiteral("abc"));
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    platform::settingsStore::write(QStringLiteral("Version"), QStringLiteral("old"));

    {
        ModalCloser closer;   // Ctrl+S opens the random selection window
        QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
    }
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    // Ending the program is only recorded, so the test is still running and can look at the flag.
    // No text is compared in this case.
    if (expected == QLatin1String("end")) {
        QVERIFY(env.boxes.ended);
        return;
    }
    if (expected == QLatin1String("activation")) {
        // Asks the window for its own focus widget and not the application, because the answer
        // stays right even if the window system has not yet made the main window active again
        // after the modal one closed.
        QCOMPARE(form->focusWidget(), form->serverNameEdit);
        QCOMPARE(platform::settingsStore::read(QStringLiteral("Version")), QStringLiteral("113"));
        return;
    }
    QCOMPARE(env.boxes.texts().size(), 1);
    // Only the part before the first line break is compared, so the rest of the About text is left
    // open here. A text without a break, such as the updater's message, is compared whole.
    QCOMPARE(env.boxes.texts().first().section(QStringLiteral("\r\n"), 0, 0), expected);
    QCOMPARE(form->rotationList->model()->rowCount(), 2);
}

void MainWindowTest::menusHaveAccessKeys()
{
    // The captions read as they always did; one letter of each is its access key.
    const std::pair<QMenu *, QStringList> menus[] = {
        {form->programMenu, {"Mode", "Check For Updates", "Quit"}},
        {form->modeMenu, {"Simple Mode", "Advanced Mode"}},
        {form->configurationMenu, {"Select Random Maps", "Load A Configuration File"}},
        {form->toolsMenu, {"Map Management"}},
        {form->helpMenu, {"About", "Add Support To Xfire", "Report Bug / Leave Feedback"}},
    };
    // Takes its text by value because remove() changes the string in place. Removing "&" gives the
    // caption as it is drawn, without the mark of the access key.
    auto caption = [](QString text) { return text.remove(QLatin1Char('&')); };
    // For a text like "&Help" Qt returns the key sequence Alt+H, and for a text without a marked
    // letter an empty one. An empty string therefore means that the item has no access key.
    auto accessKey = [](const QString &text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        return key.isEmpty() ? QString() : key.toString();
    };
    QStringList bar;
    for (QAction *entry : form->menuBar->actions()) {
        bar.append(caption(entry->text()));
        QVERIFY2(!accessKey(entry->text()).isEmpty(), qPrintable(entry->text()));
    }
    QCOMPARE(bar, (QStringList{"Program", "Configuration", "Tools", "Help"}));
    QStringList barKeys;
    for (QAction *entry : form->menuBar->actions())
        barKeys.append(accessKey(entry->text()));
    // Putting the keys into a set drops repeats, so the sizes match only when no letter is used
    // twice. With a letter used twice, Alt and that letter would merely step between the menus and
    // open neither for certain.
    QCOMPARE(QSet<QString>(barKeys.begin(), barKeys.end()).size(), barKeys.size());
    for (const auto &[menu, captions] : menus) {
        QStringList shown, keys;
        for (QAction *entry : menu->actions()) {
            shown.append(caption(entry->text()));
            // A separator has no text to mark, so it is left out of the keys. It has already been
            // added to the captions as an empty string, and one placed between the expected items
            // would make the comparison below fail.
            if (entry->isSeparator())
                continue;
            keys.append(accessKey(entry->text()));
            QVERIFY2(!keys.last().isEmpty(), qPrintable(entry->text()));
        }
        // The initfile work may add items at the end of a menu: those the Parts give come first.
        QCOMPARE(shown.mid(0, captions.size()), captions);
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    }
    QCOMPARE(form->checkForUpdatesAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    QCOMPARE(form->aboutAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
}

void MainWindowTest::accessKeysOpenMenusAndTheirItems()
{
    // From a text box too: Alt+H opens Help, A there is About.
    form->serverNameEdit->setFocus();
    QTest::keyClick(form->serverNameEdit, Qt::Key_H, Qt::AltModifier);
    // The menu pops up through the event loop, so the test waits for it before sending the next
    // key; sent too early, the key would reach a menu that is not open yet.
    QTRY_VERIFY(form->helpMenu->isVisible());
    // Inside an open menu the letter works alone, without Alt. The key goes to the menu itself,
    // since an open popup takes the keyboard from the text box below it.
    QTest::keyClick(form->helpMenu, Qt::Key_A);
    QTRY_COMPARE(env.boxes.texts().size(), 1);
    QVERIFY(env.boxes.texts().first().startsWith(QStringLiteral("This program was designed by {Qyt}Orrik")));
    QVERIFY(!form->helpMenu->isVisible());

    // Alt+P, M, A: the Mode submenu's Advanced Mode.
    env.boxes.clear();
    form->rotationList->setFocus();
    QTest::keyClick(form->rotationList, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(form->programMenu->isVisible());
    QTest::keyClick(form->programMenu, Qt::Key_M);
    QTRY_VERIFY(form->modeMenu->isVisible());
    QTest::keyClick(form->modeMenu, Qt::Key_A);
    QTRY_COMPARE(form->mode(), WindowMode::Advanced);
    // In this submenu A means Advanced Mode. A box here would mean that the letter had reached
    // About in the Help menu instead.
    QVERIFY(env.boxes.boxes.isEmpty());
}

void MainWindowTest::updaterStartsDetachedInAppDir()
{
    const QString updater = env.appDir() + QStringLiteral("/update");
    const QString marker = env.appDir() + QStringLiteral("/started");
    // First without an updater in the folder: the window has to say so and stay open.
    form->checkForUpdatesAction->trigger();
    QCOMPARE(env.boxes.texts(), QStringList{QStringLiteral("The update.exe file could not be located!")});
    QCOMPARE(env.boxes.boxes.first().icon, platform::Icon::Exclamation);
    QVERIFY(form->isVisible());

    env.boxes.clear();
    // The script writes to a relative path, so the marker turns up in App_Dir only if the updater
    // was started with that folder as its working folder. Started from elsewhere, it would leave
    // the file there and the wait below would run out.
    test::writeFile(updater, "#!/bin/sh\necho started > started\n");
    // A freshly written file is not executable. The owner's right to run it is added to the rights
    // it already has, so that it stays readable.
    QFile::setPermissions(updater, QFile::permissions(updater) | QFile::ExeOwner);
    form->checkForUpdatesAction->trigger();
    QVERIFY(env.boxes.boxes.isEmpty());
    // The updater runs as a process of its own and the menu item does not wait for it, so the
    // marker appears some time after trigger() has returned.
    QTRY_VERIFY(QFile::exists(marker));   // run with App_Dir as its folder
    // The sandbox is shared by the whole suite, and the Ctrl+C rows of
    // menuShortcutsActOutsideTextBoxes() count on there being no updater.
    QFile::remove(updater);
    QFile::remove(marker);
}

void MainWindowTest::links_data()
{
    // Each menu item comes with both answers. An empty link in a row means that nothing may be
    // opened, as after No.
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("link");
    const QString xfire = QStringLiteral("This will add my xfire support user to your xfire. Do you want to "
                                         "continue?\r\nNote: Please make sure xfire is open for this feature "
                                         "to work properly");
    const QString report = QStringLiteral("This will take you to my website. Are you sure you want to leave a "
                                          "message?");
    QTest::newRow("xfire, yes") << "addSupportAction" << true << xfire
                                << "xfire:add_friend?user=" + platform::appInfo::supportUser();
    QTest::newRow("xfire, no") << "addSupportAction" << false << xfire << QString();
    QTest::newRow("report, yes") << "reportAction" << true << report << platform::appInfo::makerWebAddress();
    QTest::newRow("report, no") << "reportAction" << false << report << QString();
}

void MainWindowTest::links()
{
    QFETCH(QString, item);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QString, link);
    // Queued before the item is triggered, because the question is asked and answered within
    // trigger(); afterwards it would be too late.
    env.boxes.queueAnswer(yes ? Answer::Yes : Answer::No);
    form->findChild<QAction *>(item)->trigger();
    QCOMPARE(env.boxes.texts(), QStringList{question});
    QCOMPARE(env.boxes.boxes.first().icon, platform::Icon::Question);
    QCOMPARE(env.boxes.boxes.first().buttons, platform::Buttons::YesNo);
    QCOMPARE(openedLinks, link.isEmpty() ? QStringList() : QStringList{link});
}

void MainWindowTest::activationAfterEveryOpenedWindow_data()
{
    // Each row names a button or a menu item that opens a window from the main window. A new item
    // of that kind needs a row here to be held to the same rule.
    QTest::addColumn<QString>("opener");
    QTest::newRow("Include MOTD") << "includeMotdButton";
    QTest::newRow("Advanced Options") << "advancedOptionsButton";
    QTest::newRow("Select Random Maps") << "selectRandomMapsAction";
    QTest::newRow("Load A Configuration File") << "loadFileAction";
    QTest::newRow("Map Management") << "mapManagementAction";
}

void MainWindowTest::activationAfterEveryOpenedWindow()
{
    QFETCH(QString, opener);
    // The Advanced Options button is hidden in simple mode, so a click on it would open nothing.
    // The other openers work in either mode.
    form->advancedModeAction->trigger();
    form->maxPlayersEdit->setFocus();
    platform::settingsStore::write(QStringLiteral("Version"), QStringLiteral("old"));
    {
        ModalCloser closer;
        // The name decides what is pressed: if a button has it, it is clicked, and otherwise it is
        // taken for a menu item. Both calls return only once the opened window is closed, which
        // the closer sees to.
        if (auto *button = form->findChild<QPushButton *>(opener))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            form->findChild<QAction *>(opener)->trigger();
    }
    QCOMPARE(form->focusWidget(), form->serverNameEdit);
    QCOMPARE(platform::settingsStore::read(QStringLiteral("Version")), QStringLiteral("113"));
}

void MainWindowTest::activationPassesOverFailedSteps()
{
    // Opens and closes one window from the main window, which is enough to make the activation run
    // again. The editor serves here because it needs neither the maps folder nor the store to
    // open.
    auto reopen = [this] {
        ModalCloser closer;
        QTest::mouseClick(form->includeMotdButton, Qt::LeftButton);
    };
    // A store that cannot be written (a folder where its file goes) and no maps folder.
    const QString maps = env.mapsDir();
    const QString store = settingsFile();
    // The file has to go first: a folder cannot be created at a path that a file holds. After that
    // nothing can be written at the store's path.
    QFile::remove(store);
    QVERIFY(QDir().mkpath(store));
    QVERIFY(QDir(maps).removeRecursively());
    form->maxPlayersEdit->setFocus();

    reopen();
    // The focus arrives although storing the version and reaching the maps folder both fail, and
    // neither failure is reported in a box. A step that fails must not hold up those after it.
    QCOMPARE(form->focusWidget(), form->serverNameEdit);
    QVERIFY(env.boxes.boxes.isEmpty());

    // With the store back, the same activation stores the version although the folder is missing.
    QVERIFY(QDir(store).removeRecursively());
    form->maxPlayersEdit->setFocus();
    reopen();
    QCOMPARE(platform::settingsStore::read(QStringLiteral("Version")), QStringLiteral("113"));
    QCOMPARE(form->focusWidget(), form->serverNameEdit);
    QVERIFY(env.boxes.boxes.isEmpty());
    // Puts the maps folder back, empty, for the tests that follow, since installGame() runs only
    // once.
    QDir().mkpath(maps);
}

void MainWindowTest::updateMapListReadsTheDefaultMapsFolder()
{
    // Maps put in the folder after the window opened are listed: the folder is read at the press.
    test::writeFile(env.mapsDir() + QStringLiteral("/dangercanyon.map"), "map");
    test::writeFile(env.mapsDir() + QStringLiteral("/ratrace.map"), "map");
    test::writeFile(env.mapsDir() + QStringLiteral("/readme.txt"), "not a map");
    form->maxPlayersEdit->setFocus();
    platform::settingsStore::write(QStringLiteral("Version"), QStringLiteral("old"));
    // Queued before the click, as the input box is answered while the click is being handled.
    // Giving back the proposed folder stands for the user pressing OK without typing.
    env.boxes.queueInput(platform::mapsDir());   // the proposed folder, accepted as it is

    QTest::mouseClick(form->updateMapListButton, Qt::LeftButton);
    // Two records: the input box for the folder and the message at the end. texts() below lists
    // only the message, so the input box is checked through its own record.
    QCOMPARE(env.boxes.boxes.size(), 2);
    const test::BoxRecord &input = env.boxes.boxes.first();
    QCOMPARE(input.kind, test::BoxRecord::Kind::Input);
    QCOMPARE(input.title, QStringLiteral("Halo CE Path"));
    QCOMPARE(input.initial, platform::mapsDir());
    QCOMPARE(env.boxes.texts(), QStringList{QStringLiteral("Your maps have been updated!")});
    // The names come from the files ending in ".map", without that ending, and readme.txt is left
    // out. The two names written by init() are gone, so the list is replaced and not added to.
    QCOMPARE(form->mapNames(), (QStringList{"dangercanyon", "ratrace"}));
    QCOMPARE(form->mapCombo->count(), 2);
    QCOMPARE(form->mapCombo->currentText(), QString());
    // The file is written with a carriage return and line feed after each name, the last one
    // included, in the same form init() gives it.
    QCOMPARE(test::readFile(env.appDir() + QStringLiteral("/maplist.txt")), QByteArray("dangercanyon\r\nratrace\r\n"));
    QCOMPARE(form->gameTypeNames(), (QStringList{"ctf", "slayer"}));
    // The notice shown meanwhile was a window of its own: the activation followed.
    QCOMPARE(form->focusWidget(), form->serverNameEdit);
    QCOMPARE(platform::settingsStore::read(QStringLiteral("Version")), QStringLiteral("113"));
    QCOMPARE(env.boxes.unexpected, 0);
    // The window keeps one notice, hidden between updates.
    env.boxes.clear();
    // The queued answer was used up by the first update, so the second needs its own. If each
    // update built a new notice, two would be found below the window after this one.
    env.boxes.queueInput(platform::mapsDir());
    QTest::mouseClick(form->updateMapListButton, Qt::LeftButton);
    QCOMPARE(env.boxes.texts(), QStringList{QStringLiteral("Your maps have been updated!")});
    const QList<QWidget *> notices = form->findChildren<QWidget *>(QStringLiteral("MapListNoticeDialog"));
    QCOMPARE(notices.size(), 1);
    QVERIFY(!notices.first()->isVisible());
}

void MainWindowTest::quitting_data()
{
    // The string is taken apart by the test: a start of "advancedOptionsButton" opens and closes
    // that window first, and an end of "close" uses the close box. Other values are the names of a
    // button or a menu item.
    QTest::addColumn<QString>("way");
    QTest::newRow("Quit button") << "quitButton";
    QTest::newRow("Quit menu item") << "quitAction";
    QTest::newRow("close box") << "close";
    QTest::newRow("close box after Advanced Options") << "advancedOptionsButton close";
}

void MainWindowTest::quitting()
{
    QFETCH(QString, way);
    if (way.startsWith(QLatin1String("advancedOptionsButton"))) {
        form->advancedModeAction->trigger();
        ModalCloser closer;
        QTest::mouseClick(form->advancedOptionsButton, Qt::LeftButton);
    }
    // Drops anything recorded while the advanced options were open, so that the single record
    // expected below can only come from quitting.
    env.boxes.clear();
    if (way.endsWith(QLatin1String("close")))
        form->close();
    else if (auto *button = form->findChild<QPushButton *>(way))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        form->findChild<QAction *>(way)->trigger();
    // The program ends at once: no question first.
    QCOMPARE(env.boxes.boxes.size(), 1);
    QCOMPARE(env.boxes.boxes.first().kind, test::BoxRecord::Kind::End);
    QCOMPARE(env.boxes.boxes.first().exitCode, 0);
}

namespace {
// The names of the windows hidden meanwhile, in order.
class HiddenWindows : public QObject {
public:
    // Installed on the application, so it sees the events of every object in the program's main
    // thread. Qt removes the filter by itself when this object is destroyed, so it watches only
    // for the length of the test that holds it.
    HiddenWindows() { qApp->installEventFilter(this); }
    QStringList names;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Child widgets get hide events as well when their window goes, so only those that are
        // windows are noted. Returning false below passes each event on unchanged, and the windows
        // close as they would without the filter.
        if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            names.append(watched->objectName());
        return false;
    }
};
}   // namespace

void MainWindowTest::closeRequestClosesWindowsInOrder()
{
    // Open at the request: the message-of-the-day editor with a message typed, and a question over it.
    HiddenWindows hidden;
    // Starts with a value that is no button's, so a question that was never asked or never
    // returned cannot pass for a No.
    int answer = -1;
    // Three event loops are nested here. This function runs inside the editor's, question.exec()
    // starts another on top of it, and the request queued just before runs inside that one. The
    // request therefore finds both windows open, and each exec() returns only after its window has
    // been closed.
    QTimer::singleShot(0, [&] {
        QWidget *editor = QApplication::activeModalWidget();
        QVERIFY(editor && editor->objectName() == QLatin1String("MotdDialog"));
        QTest::keyClicks(editor->findChild<QWidget *>(QStringLiteral("messageEdit")), QStringLiteral("typed"));
        QMessageBox question(QMessageBox::Question, QStringLiteral("Tolvane"), QStringLiteral("Sure?"),
                             QMessageBox::Yes | QMessageBox::No, editor);
        // The filter notes windows by object name, and without one this window would show up in
        // the list as an empty string.
        question.setObjectName(QStringLiteral("question"));
        QTimer::singleShot(0, [this] { platform::closeProgramOnRequest(form.get()); });
        answer = question.exec();
    });
    QTest::mouseClick(form->includeMotdButton, Qt::LeftButton);

    // The uppermost window has to close first. The question is a child of the editor and runs
    // within a function called from its event loop, so the editor cannot be left properly until
    // the question has returned.
    QCOMPARE(hidden.names, (QStringList{"question", "MotdDialog"}));
    QCOMPARE(answer, int(QMessageBox::No));   // closing approves nothing
    // The typed message must not reach the file: closing the editor on request counts as leaving
    // it without saving.
    QVERIFY(!QFile::exists(env.haloDir() + QStringLiteral("/motd.txt")));
    // Nothing asked; the program ends as Quit ends it.
    QCOMPARE(env.boxes.boxes.size(), 1);
    QCOMPARE(env.boxes.boxes.first().kind, test::BoxRecord::Kind::End);
    QCOMPARE(env.boxes.boxes.first().exitCode, 0);
}

void MainWindowTest::runningInstanceComesToTheFront()
{
    form->showMinimized();
    QVERIFY(form->isMinimized());
    // The return value is the window that was brought forward. It is the main window here, as
    // nothing is open over it, and it has to come back from its minimised state first.
    QCOMPARE(platform::bringProgramToFront(form.get()), form.get());
    QVERIFY(!form->isMinimized());
    QVERIFY(form->isVisible());
    // Which window is active is decided by the window system, so the change may come a moment
    // after the call.
    QTRY_COMPARE(QApplication::activeWindow(), form.get());

    // With a window open over the main window, that window is in front.
    QString front;
    // Runs while the editor is open, as click() below returns only after it is closed. The name is
    // copied inside the function, so the check afterwards does not have to touch a window that may
    // be gone by then.
    QTimer::singleShot(0, [&] {
        if (QWidget *shown = platform::bringProgramToFront(form.get()))
            front = shown->objectName();
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    form->includeMotdButton->click();
    QCOMPARE(front, QStringLiteral("MotdDialog"));
    // Without a main window there is nothing to bring forward, and the result is null.
    QVERIFY(!platform::bringProgramToFront(nullptr));
    QVERIFY(env.boxes.boxes.isEmpty());
}

namespace {
// What a control shows, as a loaded file names it: a text, or "ticked" / "clear" for a check box;
// for the rotation, its last entry.
QString shown(QObject *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *check = qobject_cast<QCheckBox *>(control))
        return check->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear");
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    // On an empty list the row asked for is -1, and value() answers an index out of range with an
    // empty string, so no separate check is needed.
    if (auto *list = qobject_cast<QAbstractItemView *>(control))
        return test::rows(list).value(list->model()->rowCount() - 1);
    // Also reached for a null pointer, since each of the casts above then gives null. The text
    // matches no expected value, so the failure shows its cause.
    return QStringLiteral("(no such control)");
}

// The entries of the drop-down list only. Text typed into the box is not among them, which is how
// the tests see that typing or loading adds no entry.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

}   // namespace

void MainWindowTest::setFieldLandsInItsControl_data()
{
    using F = core::InitField;
    // The field travels as an int, as a column's type has to be known to Qt's meta-type system,
    // and is turned back into the enumeration in the test.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("before");   // set first through the same field, when not empty
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("control");   // objectName; empty when no control changes
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("kept");   // the value the settings hold afterwards
    QTest::addColumn<bool>("listItem");   // for a list box: whether its item of that text is chosen

    // Fills one row from plain arguments so that the table below stays readable. listItem is false
    // unless given, since it matters only for values that are entries of a drop-down list.
    auto row = [](const char *name, F field, const QString &before, const QString &value, const char *control,
                  const QString &shownText, const QString &kept, bool listItem = false) {
        QTest::newRow(name) << int(field) << before << value << QString::fromLatin1(control) << shownText << kept
                            << listItem;
    };
    row("server name", F::ServerName, {}, "LanParty", "serverNameEdit", "LanParty", "LanParty");
    row("public server, an item", F::PublicServer, {}, "False", "publicServerCombo", "False", "False", true);
    // The box takes any text, so a value that is no entry is shown and kept as it came. The row
    // after it shows that entries are matched by exact letter case: "false" is kept as written and
    // does not select "False".
    row("public server, not an item", F::PublicServer, {}, "Maybe", "publicServerCombo", "Maybe", "Maybe");
    row("public server, letter case", F::PublicServer, {}, "false", "publicServerCombo", "false", "false");
    row("max players", F::MaxPlayers, {}, "16", "maxPlayersEdit", "16", "16");
    row("server password", F::ServerPassword, {}, "secret", "serverPasswordEdit", "secret", "secret");
    row("server password cut to 8", F::ServerPassword, {}, "123456789", "serverPasswordEdit", "12345678", "12345678");
    row("rcon password", F::RconPassword, {}, "admin", "rconPasswordEdit", "admin", "admin");
    row("motd name", F::MotdName, {}, "my-message.txt", "motdNameEdit", "my-message.txt", "my-message.txt");
    row("rotation entry appended", F::RotationEntry, "bloodgulch \"ctf\"", "sidewinder \"slayer\"", "rotationList",
        "sidewinder \"slayer\"", "sidewinder \"slayer\"");
    // In these check box rows only the exact text "1" ticks the box. "0", "true", "yes", " 1",
    // "11" and an empty text all clear it, and the settings then hold 0. Where the expected result
    // is clear, several rows tick the box first, so that clearing is really seen.
    row("log ticked by 1", F::LogEnabled, {}, "1", "logEnabledCheck", "ticked", "1");
    row("log cleared by 0", F::LogEnabled, "1", "0", "logEnabledCheck", "clear", "0");
    row("log not ticked by true", F::LogEnabled, {}, "true", "logEnabledCheck", "clear", "0");
    row("ban count", F::BanCount, {}, "3", "banCountEdit", "3", "3");
    // This box takes two characters, so "123" is cut to "12". The settings are read from the
    // control, which is why the kept value is the cut one.
    row("ban count cut to 2", F::BanCount, {}, "123", "banCountEdit", "12", "12");
    row("ban ticked by 1", F::BanEnabled, {}, "1", "banEnabledCheck", "ticked", "1");
    row("ban cleared by yes", F::BanEnabled, "1", "yes", "banEnabledCheck", "clear", "0");
    row("cooldown seconds", F::CooldownSeconds, {}, "120", "cooldownSecondsEdit", "120", "120");
    row("cooldown ticked by 1", F::CooldownEnabled, {}, "1", "cooldownEnabledCheck", "ticked", "1");
    row("cooldown not ticked by ' 1'", F::CooldownEnabled, {}, " 1", "cooldownEnabledCheck", "clear", "0");
    row("grace limit", F::GraceLimit, {}, "5", "graceLimitEdit", "5", "5");
    row("grace ticked by 1", F::GraceEnabled, {}, "1", "graceEnabledCheck", "ticked", "1");
    row("grace cleared by 11", F::GraceEnabled, "1", "11", "graceEnabledCheck", "clear", "0");
    row("penalty ticked by 1", F::PenaltyEnabled, {}, "1", "penaltyEnabledCheck", "ticked", "1");
    row("penalty cleared by nothing", F::PenaltyEnabled, "1", "", "penaltyEnabledCheck", "clear", "0");
    row("first penalty, an item", F::FirstPenalty, {}, "30s", "firstPenaltyCombo", "30s", "30s", true);
    row("first penalty, not an item", F::FirstPenalty, {}, "90s", "firstPenaltyCombo", "90s", "90s");
    row("second penalty, an item", F::SecondPenalty, {}, "5m", "secondPenaltyCombo", "5m", "5m", true);
    row("second penalty, emptied", F::SecondPenalty, "5m", "", "secondPenaltyCombo", "", "");
    row("third penalty, an item", F::ThirdPenalty, {}, "2h", "thirdPenaltyCombo", "2h", "2h", true);
    row("fourth penalty, an item", F::FourthPenalty, {}, "1d", "fourthPenaltyCombo", "1d", "1d", true);
    row("fourth penalty, letter case", F::FourthPenalty, {}, "1D", "fourthPenaltyCombo", "1D", "1D");
    // This member of the enumeration has no control of its own. Setting it has to leave the
    // settings as they were and must not switch the mode; enterAdvancedMode() is there for that.
    row("advanced mode is no field", F::AdvancedMode, {}, "", "", "", "");
}

void MainWindowTest::setFieldLandsInItsControl()
{
    QFETCH(int, field);
    QFETCH(QString, before);
    QFETCH(QString, value);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    QFETCH(QString, kept);
    QFETCH(bool, listItem);
    const auto initField = core::InitField(field);

    // A fresh window shows the settings' initial values.
    const core::ServerSettings initial = form->settings();
    QCOMPARE(initial, core::ServerSettings());

    if (!before.isEmpty())
        form->setField(initField, before);
    QStringList itemsBefore;
    // Noted before the value is set, to be compared with the list afterwards.
    if (auto *combo = form->findChild<QComboBox *>(control))
        itemsBefore = itemsOf(combo);
    form->setField(initField, value);

    if (!control.isEmpty()) {
        QObject *target = form->findChild<QObject *>(control);
        QVERIFY2(target, qPrintable(control));
        // The leading "::" picks the function; the fetched column of the same name hides it in
        // this scope.
        QCOMPARE(::shown(target), shown);
        if (auto *combo = qobject_cast<QComboBox *>(target)) {
            // Its list keeps the items it had: a text that is none of them is shown, never added.
            QCOMPARE(itemsOf(combo), itemsBefore);
            // Showing a text and choosing an entry are different things: for "90s" the box shows
            // the text but no entry with it is current, so the left side is false. For "30s" the
            // current entry has that text and the left side is true.
            QCOMPARE(combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == value, listItem);
        }
    }

    // The settings hold the value in that field and nothing else changed.
    core::ServerSettings expected;
    // The earlier value is applied here too, because the rotation collects entries: after both
    // steps it holds "bloodgulch" and "sidewinder", not only the last one. For the other fields
    // the second assignment simply replaces the first.
    if (!before.isEmpty())
        core::assign(expected, initField, before);
    // Uses the kept value and not the one passed in, as a box may have cut it: "123456789" goes
    // in, "12345678" is expected.
    core::assign(expected, initField, kept);
    QCOMPARE(form->settings(), expected);
    // Loading a field neither shows the advanced options nor switches the mode.
    QCOMPARE(form->mode(), WindowMode::Simple);
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(window == form.get() || !window->isVisible(), qPrintable(window->objectName()));
    QVERIFY(env.boxes.boxes.isEmpty());
}

void MainWindowTest::settingsReadEveryControl()
{
    form->serverNameEdit->setFocus();
    QTest::keyClicks(form->serverNameEdit, QStringLiteral("Lan"));
    // Entry 1 of the two is "False"; the window opens with "True", so the choice is a real change.
    form->publicServerCombo->setCurrentIndex(1);
    QTest::keyClicks(form->maxPlayersEdit, QStringLiteral("12"));
    QTest::keyClicks(form->serverPasswordEdit, QStringLiteral("pass"));
    QTest::keyClicks(form->rconPasswordEdit, QStringLiteral("rcon"));
    QTest::keyClicks(form->motdNameEdit, QStringLiteral("motd.txt"));
    form->appendRotationEntries({QStringLiteral("bloodgulch \"ctf\""), QStringLiteral("sidewinder \"slayer\"")});
    form->enterAdvancedMode();   // loads the advanced options unseen, "include advanced" ticked

    for (const char *check :
         {"logEnabledCheck", "banEnabledCheck", "cooldownEnabledCheck", "graceEnabledCheck", "penaltyEnabledCheck"}) {
        auto *box = form->findChild<QCheckBox *>(QLatin1String(check));
        QVERIFY2(box, check);
        // click() toggles, so this ticks the boxes only because a new window starts with them
        // clear.
        box->click();
    }
    const std::pair<const char *, const char *> edits[] = {
        {"banCountEdit", "3"}, {"cooldownSecondsEdit", "60"}, {"graceLimitEdit", "2"}};
    for (const auto &[name, text] : edits) {
        auto *edit = form->findChild<QLineEdit *>(QLatin1String(name));
        QVERIFY2(edit, name);
        edit->setText(QLatin1String(text));
    }
    // In the four lists used here the chosen text is the index plus one with the list's unit: 0
    // gives "1s" in the first, 4 gives "5m" in the second, 11 gives "12h" in the third and 58
    // gives "59d" in the fourth. Each box gets a different number, so mixed-up boxes would show.
    const std::pair<const char *, int> combos[] = {
        {"firstPenaltyCombo", 0}, {"secondPenaltyCombo", 4}, {"thirdPenaltyCombo", 11}, {"fourthPenaltyCombo", 58}};
    for (const auto &[name, index] : combos) {
        auto *combo = form->findChild<QComboBox *>(QLatin1String(name));
        QVERIFY2(combo, name);
        combo->setCurrentIndex(index);
    }

    core::ServerSettings expected;
    expected.serverName = QStringLiteral("Lan");
    expected.publicServer = QStringLiteral("False");
    expected.maxPlayers = QStringLiteral("12");
    expected.serverPassword = QStringLiteral("pass");
    expected.rconPassword = QStringLiteral("rcon");
    expected.motdName = QStringLiteral("motd.txt");
    expected.rotation = {QStringLiteral("bloodgulch \"ctf\""), QStringLiteral("sidewinder \"slayer\"")};
    core::AdvancedOptions &advanced = expected.advanced;
    // The chained assignment sets four flags to 1 at once. includeAdvanced is among them although
    // no box was clicked for it: enterAdvancedMode() ticked it.
    advanced.includeAdvanced = advanced.logEnabled = advanced.banEnabled = advanced.cooldownEnabled = 1;
    advanced.graceEnabled = advanced.penaltyEnabled = 1;
    advanced.banCount = QStringLiteral("3");
    advanced.cooldownSeconds = QStringLiteral("60");
    advanced.graceLimit = QStringLiteral("2");
    advanced.firstPenalty = QStringLiteral("1s");
    advanced.secondPenalty = QStringLiteral("5m");
    advanced.thirdPenalty = QStringLiteral("12h");
    advanced.fourthPenalty = QStringLiteral("59d");
    QCOMPARE(form->settings(), expected);
    // Taking the settings leaves the last entry selected.
    QCOMPARE(form->rotationList->currentIndex().row(), 1);
    // The current entry and the selected entries are kept apart by Qt's selection model, so both
    // are checked: one entry selected, and it is the last.
    const QModelIndexList selected = form->rotationList->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data().toString(), QStringLiteral("sidewinder \"slayer\""));
    QVERIFY(env.boxes.boxes.isEmpty());
}

void MainWindowTest::rotationAndBoxesActOnTheRealControls()
{
    QListView *rotation = form->rotationList;
    form->appendRotationEntries({QStringLiteral("a \"ctf\""), QStringLiteral("b \"ctf\"")});
    // A second call adds behind the entries already there and does not replace them.
    form->appendRotationEntries({QStringLiteral("c \"slayer\"")});
    QCOMPARE(test::rows(rotation), (QStringList{"a \"ctf\"", "b \"ctf\"", "c \"slayer\""}));
    QCOMPARE(form->rotationCount(), 3);

    // Nothing selected: nothing removed.
    QVERIFY(!form->removeSelectedRotationEntry());
    QCOMPARE(form->rotationCount(), 3);

    // The entry the user clicks is the one removed, and none is selected afterwards.
    QTest::mouseClick(rotation->viewport(), Qt::LeftButton, Qt::NoModifier,
                      rotation->visualRect(rotation->model()->index(1, 0)).center());
    QCOMPARE(rotation->currentIndex().row(), 1);
    QVERIFY(form->removeSelectedRotationEntry());
    QCOMPARE(test::rows(rotation), (QStringList{"a \"ctf\"", "c \"slayer\""}));
    QVERIFY(rotation->selectionModel()->selectedIndexes().isEmpty());
    // The row of an invalid index is -1. After a removal Qt would otherwise make a neighbouring
    // entry current, and pressing Del Game twice would remove that one too; the next call
    // therefore has to remove nothing.
    QCOMPARE(rotation->currentIndex().row(), -1);
    QVERIFY(!form->removeSelectedRotationEntry());

    // After the settings were read the last entry is selected, so it is the next one removed.
    QCOMPARE(form->settings().rotation, (QStringList{"a \"ctf\"", "c \"slayer\""}));
    QVERIFY(form->removeSelectedRotationEntry());
    QCOMPARE(test::rows(rotation), QStringList{"a \"ctf\""});
    form->clearRotation();
    QCOMPARE(rotation->model()->rowCount(), 0);
    QCOMPARE(form->rotationCount(), 0);

    // The map and game type boxes: filled with nothing chosen, chosen, typed in, blanked.
    QCOMPARE(form->mapNames(), (QStringList{"bloodgulch", "sidewinder"}));
    QCOMPARE(form->gameTypeNames(), (QStringList{"ctf", "slayer"}));
    // Replaces the names taken from the list file. Filling a drop-down list usually makes its
    // first entry current, so index -1 shows that the choice is deliberately left empty.
    form->setMapNames({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    QCOMPARE(itemsOf(form->mapCombo), (QStringList{"x", "y", "z"}));
    QCOMPARE(form->mapCombo->currentIndex(), -1);
    QCOMPARE(form->mapCombo->currentText(), QString());
    form->setGameTypeNames({QStringLiteral("oddball")});
    QCOMPARE(itemsOf(form->gameTypeCombo), QStringList{"oddball"});
    QCOMPARE(form->gameTypeCombo->currentText(), QString());
    // Counted from 0, so 1 is the second name, "y".
    form->chooseMap(1);
    QCOMPARE(form->mapCombo->currentText(), QStringLiteral("y"));
    QCOMPARE(form->chosenMap(), QStringLiteral("y"));
    form->gameTypeCombo->setFocus();
    QTest::keyClicks(form->gameTypeCombo, QStringLiteral("king"));
    QCOMPARE(form->chosenGameType(), QStringLiteral("king"));
    QCOMPARE(itemsOf(form->gameTypeCombo), QStringList{"oddball"});   // typed, never added
    // Empties both boxes, the chosen map as well as the typed game type, but leaves their lists of
    // names in place, as the two checks after the loop show.
    form->clearChoices();
    for (QComboBox *box : {form->mapCombo, form->gameTypeCombo}) {
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->currentText(), QString());
    }
    QCOMPARE(form->mapNames(), (QStringList{"x", "y", "z"}));
    QCOMPARE(form->gameTypeNames(), QStringList{"oddball"});

    // The focus goes to the box a failed check names.
    form->focusField(core::CheckFocus::MaxPlayers);
    QCOMPARE(QApplication::focusWidget(), form->maxPlayersEdit);
    // None names no box, so the focus stays where the call before put it.
    form->focusField(core::CheckFocus::None);
    QCOMPARE(QApplication::focusWidget(), form->maxPlayersEdit);
    form->focusField(core::CheckFocus::ServerName);
    QCOMPARE(QApplication::focusWidget(), form->serverNameEdit);
    form->focusField(core::CheckFocus::PublicServer);
    QCOMPARE(QApplication::focusWidget(), form->publicServerCombo);
    QCOMPARE(form->boxParent(), form.get());
}

void MainWindowTest::readingALongRotationSelectsOnce()
{
    QStringList entries;
    // With this many entries, a selection moved along row by row while reading would send a signal
    // for each of them. The count of signals shows that without measuring any time.
    for (int i = 0; i < 30000; ++i)
        entries.append(QStringLiteral("map%1 \"ctf\"").arg(i));
    form->appendRotationEntries(entries);
    // The spies are attached after the entries were added, so only what settings() causes is
    // counted.
    QSignalSpy rowChanges(form->rotationList->selectionModel(), &QItemSelectionModel::currentRowChanged);
    QSignalSpy selectionChanges(form->rotationList->selectionModel(), &QItemSelectionModel::selectionChanged);

    QCOMPARE(form->settings().rotation, entries);
    // One change is allowed, the jump to the last entry. Selecting each entry in turn would give
    // up to 30000.
    QVERIFY2(rowChanges.size() <= 1, qPrintable(QString::number(rowChanges.size())));
    QVERIFY2(selectionChanges.size() <= 1, qPrintable(QString::number(selectionChanges.size())));
    QCOMPARE(form->rotationList->currentIndex().row(), 29999);

    // Read again, the selection stays where it is.
    rowChanges.clear();
    // The last entry, row 29999, is current already, so reading again has nothing to move and must
    // send no signal.
    QCOMPARE(form->settings().rotation.size(), 30000);
    QCOMPARE(rowChanges.size(), 0);
    QCOMPARE(form->rotationList->currentIndex().row(), 29999);
}

// Supplies main() with a QApplication, which the widgets need, and runs the class's tests. The
// class with Q_OBJECT is declared in this source file and not in a header, so the generated
// meta-object code has to be included below it.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"

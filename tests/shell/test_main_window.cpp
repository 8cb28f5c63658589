// The main window: its modes, the space filter, the help texts, the menus and their shortcuts
// from inside the controls, the outside programs and links, quitting, and the activation that
// follows every window opened from here.
#include "test_env.h"

#include "core/advanced_options_host.h"
#include "platform/app_info.h"
#include "platform/file_controls.h"
#include "platform/links.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <memory>

using platform::Answer;
using shell::MainWindow;
using shell::WindowMode;

namespace {
QStringList openedLinks;
void recordLink(const QString &link) { openedLinks.append(link); }

// Closes whatever modal window a handler opens, as a user would, so that its exec() returns.
struct ModalCloser {
    QTimer timer;
    ModalCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer.start(20);
    }
};

QString settingsFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tolvane")).fileName();
}
} // namespace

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
    void helpTexts_data();
    void helpTexts();
    void shortcutsWinInsideControls_data();
    void shortcutsWinInsideControls();
    void updaterStartsDetachedInAppDir();
    void links_data();
    void links();
    void activationAfterEveryOpenedWindow_data();
    void activationAfterEveryOpenedWindow();
    void activationPassesOverFailedSteps();
    void quitting_data();
    void quitting();

private:
    // The suite keeps one sandbox: the settings store fixes its folder on first use.
    test::TestEnv env;
    std::unique_ptr<MainWindow> form;
};

void MainWindowTest::initTestCase()
{
    test::writeFile(env.appDir() + QStringLiteral("/maplist.txt"), "bloodgulch\r\nsidewinder\r\n");
    test::writeFile(env.appDir() + QStringLiteral("/gametypes.txt"), "ctf\r\nslayer\r\n");
    env.installGame();
    platform::setLinkOpener(&recordLink);
}

void MainWindowTest::init()
{
    env.boxes.clear();
    openedLinks.clear();
    form = std::make_unique<MainWindow>();
    QVERIFY(form->loadSucceeded());
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void MainWindowTest::cleanup() { form.reset(); }

void MainWindowTest::opensInSimpleModeWithItsFields()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Halo Tolvane"));
    QVERIFY(!form->windowIcon().isNull());
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->clientArea->size(), platform::twipsSize(4215, 6840));

    QCOMPARE(form->Combo1->currentText(), QStringLiteral("True"));
    QCOMPARE(form->Combo1->count(), 2);
    for (QLineEdit *field : {form->Text1, form->Text2, form->Text3, form->Text4, form->Text5})
        QVERIFY(field->text().isEmpty());
    QCOMPARE(form->List1->count(), 0);
    for (QLineEdit *password : {form->Text3, form->Text4}) {
        QCOMPARE(password->maxLength(), 8);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
    }
    QVERIFY(form->Frame1->font().bold());
    QVERIFY(!form->List1->font().bold());

    // The hidden helpers: File1 beyond the right edge, char holding the quote.
    QCOMPARE(form->File1->pattern(), QStringLiteral("*.map"));
    QVERIFY(form->File1->geometry().left() >= form->clientArea->width());
    QCOMPARE(form->File1->focusPolicy(), Qt::NoFocus);
    auto *quote = form->findChild<QLabel *>(QStringLiteral("char"));
    QVERIFY(quote && quote->isHidden());
    QCOMPARE(quote->text(), QStringLiteral("\""));

    // The first display ran the activation.
    QCOMPARE(QApplication::focusWidget(), form->Text1);
    QCOMPARE(platform::settingsStore::read(QStringLiteral("Version")), QStringLiteral("113"));
    QVERIFY(env.boxes.boxes.isEmpty());
}

void MainWindowTest::modes()
{
    auto check = [this](WindowMode mode) {
        const bool advanced = mode == WindowMode::Advanced;
        QCOMPARE(form->mode(), mode);
        QCOMPARE(form->mnuSimpleMode->isChecked(), !advanced);
        QCOMPARE(form->mnuAdvancedMode->isChecked(), advanced);
        QCOMPARE(form->clientArea->height(), platform::px(advanced ? 7350 : 6840));
        QCOMPARE(form->height(), form->menuBar->height() + form->clientArea->height());
        QCOMPARE(form->minimumSize(), form->maximumSize());
        const bool inSight = form->clientArea->rect().contains(form->Command7->geometry());
        QCOMPARE(inSight, advanced);
        QCOMPARE(form->Command7->isVisible(), advanced);
    };
    check(WindowMode::Simple);
    const int simpleHeight = form->height();
    for (QAction *choice : {form->mnuAdvancedMode, form->mnuAdvancedMode, form->mnuSimpleMode,
                            form->mnuSimpleMode, form->mnuAdvancedMode}) {
        choice->trigger();
        check(choice == form->mnuAdvancedMode ? WindowMode::Advanced : WindowMode::Simple);
    }
    QCOMPARE(form->height() - simpleHeight, platform::px(8115 - 7605));

    // The switch the reader uses.
    form->mnuSimpleMode->trigger();
    form->controls().activateAdvancedMode();
    check(WindowMode::Advanced);
}

void MainWindowTest::spaceFilter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boxes");
    QTest::newRow("space") << "Text1" << int(Qt::NoModifier) << "ab" << 1;
    QTest::newRow("shift+space") << "Text1" << int(Qt::ShiftModifier) << "ab" << 1;
    QTest::newRow("ctrl+space eats no letter") << "Text1" << int(Qt::ControlModifier) << "ab" << 1;
    QTest::newRow("other field") << "Text2" << int(Qt::NoModifier) << "a b" << 0;
    QTest::newRow("motd name") << "Text5" << int(Qt::ShiftModifier) << "a b" << 0;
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
    form->Text1->setFocus();
    QTest::keyClick(form->Text1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->Text1->text(), QStringLiteral("my  server"));
    QVERIFY(env.boxes.boxes.isEmpty());
}

void MainWindowTest::helpTexts_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("public") << "Command8"
                            << "This will tell the halo master server whether to show your server in the "
                               "server list.\r\n\r\nTrue = Show my server so everyone can see it\r\nFalse = "
                               "Don't show my server in the list";
    QTest::newRow("players") << "Command9"
                             << "Choose the maximum amount of players that can join your server. The minimum "
                                "is 2 players, and the maximum is 16 players.";
    QTest::newRow("password") << "Command10"
                              << "If you want to make your server only available to your friends then enter "
                                 "a password upto 8 charters long to be used";
    QTest::newRow("rcon, double blanks") << "Command11"
                                         << "If you know how to use the remote connection feature then you  "
                                            "can use this feature to create a password so that you can control "
                                            " your server from anywhere in the world!";
    QTest::newRow("motd") << "Command12"
                          << "If you have created a message of the day text file that is used but under a "
                             "different name, such as 'my-message.txt' and it is in your halo ce directory, "
                             "then you can put it's filename here.\r\n\r\nExample: my-message.txt";
}

void MainWindowTest::helpTexts()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    form->Text2->setFocus();
    platform::settingsStore::write(QStringLiteral("Version"), QStringLiteral("old"));
    QTest::mouseClick(form->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(env.boxes.texts(), QStringList{text});
    QCOMPARE(env.boxes.boxes.first().icon, platform::Icon::Information);
    QCOMPARE(env.boxes.boxes.first().buttons, platform::Buttons::Ok);
    // Closing a box is no activation: the focus stays on the button.
    QCOMPARE(QApplication::focusWidget(), form->findChild<QPushButton *>(button));
    QCOMPARE(platform::settingsStore::read(QStringLiteral("Version")), QStringLiteral("old"));
}

void MainWindowTest::shortcutsWinInsideControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");   // the box's first line, "end" or "activation"
    const QString about = QStringLiteral("This program was designed by {Qyt}Orrik");
    const QString updater = QStringLiteral("The update.exe file could not be located!");
    QTest::newRow("Ctrl+A in Server Name") << "Text1" << int(Qt::Key_A) << about;
    QTest::newRow("Ctrl+A in a password") << "Text3" << int(Qt::Key_A) << about;
    QTest::newRow("Ctrl+A in the map box") << "Combo2" << int(Qt::Key_A) << about;
    QTest::newRow("Ctrl+A in the rotation") << "List1" << int(Qt::Key_A) << about;
    QTest::newRow("Ctrl+C in Server Name") << "Text1" << int(Qt::Key_C) << updater;
    QTest::newRow("Ctrl+C in the game type box") << "Combo3" << int(Qt::Key_C) << updater;
    QTest::newRow("Ctrl+Q in MOTD Name") << "Text5" << int(Qt::Key_Q) << "end";
    QTest::newRow("Ctrl+S in Max. Players") << "Text2" << int(Qt::Key_S) << "activation";
}

void MainWindowTest::shortcutsWinInsideControls()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, expected);
    QWidget *target = form->findChild<QWidget *>(control);
    QLineEdit *field = qobject_cast<QLineEdit *>(target);
    if (auto *combo = qobject_cast<QComboBox *>(target))
        field = combo->lineEdit();
    if (field)
        field->setText(QStringLiteral("abc"));
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    platform::settingsStore::write(QStringLiteral("Version"), QStringLiteral("old"));

    {
        ModalCloser closer;   // Ctrl+S opens the random selection window
        QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
    }
    if (expected == QLatin1String("end")) {
        QVERIFY(env.boxes.ended);
        return;
    }
    if (expected == QLatin1String("activation")) {
        QCOMPARE(form->focusWidget(), form->Text1);
        QCOMPARE(platform::settingsStore::read(QStringLiteral("Version")), QStringLiteral("113"));
        return;
    }
    QCOMPARE(env.boxes.texts().size(), 1);
    QCOMPARE(env.boxes.texts().first().section(QStringLiteral("\r\n"), 0, 0), expected);
    if (field)
        QCOMPARE(field->text(), QStringLiteral("abc"));
}

void MainWindowTest::updaterStartsDetachedInAppDir()
{
    const QString updater = env.appDir() + QStringLiteral("/update");
    const QString marker = env.appDir() + QStringLiteral("/started");
    form->mnuCheckForUpdates->trigger();
    QCOMPARE(env.boxes.texts(), QStringList{QStringLiteral("The update.exe file could not be located!")});
    QCOMPARE(env.boxes.boxes.first().icon, platform::Icon::Exclamation);
    QVERIFY(form->isVisible());

    env.boxes.clear();
    test::writeFile(updater, "#!/bin/sh\necho started > started\n");
    QFile::setPermissions(updater, QFile::permissions(updater) | QFile::ExeOwner);
    form->mnuCheckForUpdates->trigger();
    QVERIFY(env.boxes.boxes.isEmpty());
    QTRY_VERIFY(QFile::exists(marker));   // run with App_Dir as its folder
    QFile::remove(updater);
    QFile::remove(marker);
}

void MainWindowTest::links_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("link");
    const QString xfire = QStringLiteral("This will add my xfire support user to your xfire. Do you want to "
                                         "continue?\r\nNote: Please make sure xfire is open for this feature "
                                         "to work properly");
    const QString report = QStringLiteral("This will take you to my website. Are you sure you want to leave a "
                                          "message?");
    QTest::newRow("xfire, yes") << "mnuAddSupport" << true << xfire
                                << "xfire:add_friend?user=" + platform::appInfo::supportUser();
    QTest::newRow("xfire, no") << "mnuAddSupport" << false << xfire << QString();
    QTest::newRow("report, yes") << "mnuReport" << true << report << platform::appInfo::makerWebAddress();
    QTest::newRow("report, no") << "mnuReport" << false << report << QString();
}

void MainWindowTest::links()
{
    QFETCH(QString, item);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QString, link);
    env.boxes.queueAnswer(yes ? Answer::Yes : Answer::No);
    form->findChild<QAction *>(item)->trigger();
    QCOMPARE(env.boxes.texts(), QStringList{question});
    QCOMPARE(env.boxes.boxes.first().icon, platform::Icon::Question);
    QCOMPARE(env.boxes.boxes.first().buttons, platform::Buttons::YesNo);
    QCOMPARE(openedLinks, link.isEmpty() ? QStringList() : QStringList{link});
}

void MainWindowTest::activationAfterEveryOpenedWindow_data()
{
    QTest::addColumn<QString>("opener");
    QTest::newRow("Include MOTD") << "Command5";
    QTest::newRow("Advanced Options") << "Command7";
    QTest::newRow("Select Random Maps") << "mnuSelectRandomMaps";
    QTest::newRow("Load A Configuration File") << "mnuLoadFile";
    QTest::newRow("Map Management") << "mnuMapManagement";
}

void MainWindowTest::activationAfterEveryOpenedWindow()
{
    QFETCH(QString, opener);
    form->mnuAdvancedMode->trigger();
    form->Text2->setFocus();
    platform::settingsStore::write(QStringLiteral("Version"), QStringLiteral("old"));
    {
        ModalCloser closer;
        if (auto *button = form->findChild<QPushButton *>(opener))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            form->findChild<QAction *>(opener)->trigger();
    }
    QCOMPARE(form->focusWidget(), form->Text1);
    QCOMPARE(platform::settingsStore::read(QStringLiteral("Version")), QStringLiteral("113"));
}

void MainWindowTest::activationPassesOverFailedSteps()
{
    const QString maps = env.mapsDir();
    test::writeFile(maps + QStringLiteral("/bloodgulch.map"), "map");
    form->Form_Activate();
    QCOMPARE(form->File1->folder(), maps);
    QCOMPARE(form->File1->fileNames(), QStringList{QStringLiteral("bloodgulch.map")});

    // A store that cannot be written (a folder where its file goes) and no maps folder.
    const QString store = settingsFile();
    QFile::remove(store);
    QVERIFY(QDir().mkpath(store));
    QVERIFY(QDir(maps).removeRecursively());
    const QString elsewhere = env.root() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(form->File1->setFolder(elsewhere));
    form->Text2->setFocus();

    form->Form_Activate();
    QCOMPARE(form->focusWidget(), form->Text1);
    QCOMPARE(form->File1->folder(), elsewhere);
    QVERIFY(env.boxes.boxes.isEmpty());

    // With the store back, the same activation stores the version although the folder is missing.
    QVERIFY(QDir(store).removeRecursively());
    form->Form_Activate();
    QCOMPARE(platform::settingsStore::read(QStringLiteral("Version")), QStringLiteral("113"));
    QDir().mkpath(maps);
}

void MainWindowTest::quitting_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Quit button") << "Command4";
    QTest::newRow("Quit menu item") << "mnuQuit";
    QTest::newRow("close box") << "close";
    QTest::newRow("close box after Advanced Options") << "Command7 close";
}

void MainWindowTest::quitting()
{
    QFETCH(QString, way);
    if (way.startsWith(QLatin1String("Command7"))) {
        form->mnuAdvancedMode->trigger();
        ModalCloser closer;
        QTest::mouseClick(form->Command7, Qt::LeftButton);
    }
    env.boxes.clear();
    if (way.endsWith(QLatin1String("close")))
        form->close();
    else if (auto *button = form->findChild<QPushButton *>(way))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        form->findChild<QAction *>(way)->trigger();
    // The program ends at once: no question first.
    QCOMPARE(env.boxes.boxes.size(), 1);
    QCOMPARE(env.boxes.boxes.first().kind, platform::BoxRecord::Kind::End);
    QCOMPARE(env.boxes.boxes.first().exitCode, 0);
}

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"

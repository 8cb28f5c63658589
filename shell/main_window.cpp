/*
 * Builds the main window and lets the code in maps and core work on it: they are handed the
 * window, then read and change its controls through the accessors here. The constructor builds
 * menus and controls, connects them in wire() and sizes them in setMode(), in that order. Handlers
 * that may open another window run through openModal() or runWatched(), which end in
 * Form_Activate() to put the focus back on Text1. An event filter on the whole application settles
 * which keys go to the menu and catches spaces typed in Text1.
 */
#include "main_window.h"

#include "motd_window.h"
#include "window_look.h"

#include "core/advanced_options_host.h"
#include "core/create_server_list.h"
#include "core/load_config_window.h"
#include "maps/map_management_window.h"
#include "maps/random_maps_window.h"
#include "maps/rotation_controls.h"
#include "platform/app_info.h"
#include "platform/dialogs.h"
#include "platform/form_layout.h"
#include "platform/links.h"
#include "platform/paths.h"
#include "platform/process_start.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

namespace shell {
namespace {
using platform::twipsRect;

// Notes whether a window other than the main window and the boxes was shown meanwhile.
class WindowWatch : public QObject {
public:
    // A filter on the application sees the events of all its widgets, so a window opened deep
    // inside a handler is noticed without that handler reporting it.
    explicit WindowWatch(QWidget *owner_) : owner(owner_) { qApp->installEventFilter(this); }
    ~WindowWatch() override { qApp->removeEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            const Qt::WindowType type = widget->windowType();
            // Drop-down lists and tool tips are windows to Qt as well, so they are sorted out by
            // window type, and the boxes by class. Once set, seen stays set, even if the window
            // has closed again before the handler returns.
            if (widget->isWindow() && widget != owner && type != Qt::Popup && type != Qt::ToolTip &&
                !qobject_cast<QMessageBox *>(widget) && !qobject_cast<QInputDialog *>(widget))
                seen = true;
        }
        // The watch only looks on: returning false lets the event go on to its receiver.
        return false;
    }

private:
    QWidget *owner;
};

using platform::button;
using platform::label;
using platform::place;
using platform::tahoma;
using platform::textBox;

// The menu owns the action it returns. Without a shortcut argument the empty key sequence is set,
// which gives the item no key.
QAction *item(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      advancedOptions(std::make_unique<core::AdvancedOptionsHost>(this))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Halo Tolvane"));
    setWindowIcon(appIcon());
    buildMenus();
    buildControls();


    wire();
    // Needs the menu bar, the client area, Command7 and both mode items, so it follows the two
    // build calls. It also fixes the window's size, which the centring after it depends on.
    setMode(WindowMode::Simple);
    platform::centreOnScreen(this);
    // Comes last because it works on this window, whose controls must exist by then. The result is
    // only kept here; main() asks for it through loadSucceeded() before it shows the window.
    loaded = maps::loadNameLists(*this);
}

// Takes back the filter set in buildMenus(). The application object must still exist here; main()
// declares it before the window's pointer, so it is destroyed after the window.
MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

void MainWindow::buildMenus()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));

    mnuProgran = menuBar->addMenu(QStringLiteral("Program"));
    mnuProgran->setObjectName(QStringLiteral("mnuProgran"));
    mnuMode = mnuProgran->addMenu(QStringLiteral("Mode"));
    mnuMode->setObjectName(QStringLiteral("mnuMode"));
    mnuSimpleMode = item(mnuMode, "mnuSimpleMode", QStringLiteral("Simple Mode"));
    mnuAdvancedMode = item(mnuMode, "mnuAdvancedMode", QStringLiteral("Advanced Mode"));
    // An action group is exclusive by default, so checking one mode unchecks the other.
    auto *modes = new QActionGroup(this);
    for (QAction *action : {mnuSimpleMode, mnuAdvancedMode}) {
        action->setCheckable(true);
        modes->addAction(action);
    }
    mnuCheckForUpdates = item(mnuProgran, "mnuCheckForUpdates", QStringLiteral("Check For Updates"),
                              QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuQuit = item(mnuProgran, "mnuQuit", QStringLiteral("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    mnuConfiguration = menuBar->addMenu(QStringLiteral("Configuration"));
    mnuConfiguration->setObjectName(QStringLiteral("mnuConfiguration"));
    mnuSelectRandomMaps = item(mnuConfiguration, "mnuSelectRandomMaps", QStringLiteral("Select Random Maps"),
                               QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuLoadFile = item(mnuConfiguration, "mnuLoadFile", QStringLiteral("Load A Configuration File"));

    mnuTools = menuBar->addMenu(QStringLiteral("Tools"));
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    mnuMapManagement = item(mnuTools, "mnuMapManagement", QStringLiteral("Map Management"));

    mnuHelp = menuBar->addMenu(QStringLiteral("Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuAbout = item(mnuHelp, "mnuAbout", QStringLiteral("About"), QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuAddSupport = item(mnuHelp, "mnuAddSupport", QStringLiteral("Add Support To Xfire"));
    mnuReport = item(mnuHelp, "mnuReport", QStringLiteral("Report Bug / Leave Feedback"));

    // Ctrl+C, Ctrl+A and the like are also the text boxes' own keys; the menu wins over them.
    qApp->installEventFilter(this);
}

void MainWindow::buildControls()
{
    // The controls sit on this child rather than on the window, so their coordinates start at 0, 0
    // whatever the height of the menu bar; setMode() moves the whole area below the bar.
    clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("clientArea"));
    clientArea->setFont(tahoma(8.25));
    QWidget *area = clientArea;

    Line1 = new QFrame(area);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(0, 0, platform::px(4200), 2);

    Label1 = label(area, "Label1", QStringLiteral("Server Name"), twipsRect(120, 120, 1215, 255));
    // Places are in twips and rounded to pixels: left 1440 gives (1440 + 7) / 15 = 96, top 120
    // gives 8, width 2655 gives 177 and height 285 gives 19.
    Text1 = textBox(area, "Text1", twipsRect(1440, 120, 2655, 285));
    Label2 = label(area, "Label2", QStringLiteral("Public Server?"), twipsRect(120, 530, 1215, 255));
    // The list is editable, so settings() may return other text than True or False.
    Combo1 = platform::editableList(area, "Combo1", twipsRect(1440, 480, 855, 315));
    Combo1->addItems({QStringLiteral("True"), QStringLiteral("False")});
    Combo1->setEditText(QStringLiteral("True"));
    Command8 = button(area, "Command8", QStringLiteral("?"), twipsRect(2400, 480, 255, 255));
    Label3 = label(area, "Label3", QStringLiteral("Max. Players"), twipsRect(120, 885, 1215, 255));
    Text2 = textBox(area, "Text2", twipsRect(1440, 840, 855, 285));
    Command9 = button(area, "Command9", QStringLiteral("?"), twipsRect(2400, 840, 255, 255));
    Label4 = label(area, "Label4", QStringLiteral("Server Password"), twipsRect(120, 1250, 1215, 255));
    Text3 = textBox(area, "Text3", twipsRect(1440, 1200, 2295, 285));
    Command10 = button(area, "Command10", QStringLiteral("?"), twipsRect(3840, 1200, 255, 255));
    Label7 = label(area, "Label7", QStringLiteral("Rcon Password"), twipsRect(120, 1610, 1335, 255));
    Text4 = textBox(area, "Text4", twipsRect(1440, 1560, 2295, 285));
    Command11 = button(area, "Command11", QStringLiteral("?"), twipsRect(3840, 1560, 255, 255));
    for (QLineEdit *password : {Text3, Text4}) {
        // The limit also holds for text set by the program: a value of ten characters given to
        // setField() keeps its first eight. The echo mode changes only the display, and text()
        // still returns the real characters.
        password->setMaxLength(8);
        password->setEchoMode(QLineEdit::Password);
    }
    Label8 = label(area, "Label8", QStringLiteral("MOTD Name"), twipsRect(120, 1950, 1215, 255));
    Text5 = textBox(area, "Text5", twipsRect(1440, 1920, 2295, 285));
    Command12 = button(area, "Command12", QStringLiteral("?"), twipsRect(3840, 1920, 255, 255));

    Frame1 = platform::frame(area, "Frame1", QStringLiteral("Game Types"), twipsRect(120, 2400, 3975, 3375));
    // Child widgets inherit their parent's font, so the loop below sets those inside back to
    // plain. It must stay after the last of them is created, as it reaches only children that
    // exist when it runs.
    Frame1->setFont(tahoma(8.25, true));
    Label5 = label(Frame1, "Label5", QStringLiteral("Add New Map:"), twipsRect(120, 360, 1215, 255));
    Combo2 = platform::editableList(Frame1, "Combo2", twipsRect(1320, 310, 2535, 315));
    Label6 = label(Frame1, "Label6", QStringLiteral("Game Type:"), twipsRect(120, 720, 1215, 255));
    Combo3 = platform::editableList(Frame1, "Combo3", twipsRect(1320, 670, 2535, 315));
    Command1 = button(Frame1, "Command1", QStringLiteral("Add Game"), twipsRect(1320, 1080, 1215, 375));
    Command2 = button(Frame1, "Command2", QStringLiteral("Del Game"), twipsRect(2640, 1080, 1215, 375));
    List1 = place(new QListWidget(Frame1), "List1", twipsRect(120, 1610, 3735, 1620));
    // Only the frame's caption is bold.
    for (QWidget *inside : Frame1->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        inside->setFont(tahoma(8.25));

    Command3 = button(area, "Command3", QStringLiteral("Create Server List"), twipsRect(120, 5880, 1935, 375));
    Command4 = button(area, "Command4", QStringLiteral("Quit"), twipsRect(2160, 5880, 1935, 375));
    Command5 = button(area, "Command5", QStringLiteral("Include MOTD"), twipsRect(120, 6360, 1935, 375));
    Command6 = button(area, "Command6", QStringLiteral("Update Map List"), twipsRect(2160, 6360, 1935, 375));
    Command7 = button(area, "Command7", QStringLiteral("Advanced Options"), twipsRect(120, 6840, 3975, 375));

    // A listing tool, never seen: it lies beyond the right edge and takes no focus.
    char_ = label(area, "char", QStringLiteral("\""), twipsRect(3960, 480, 135, 135));
    char_->hide();

    Text1->installEventFilter(this);
}

void MainWindow::wire()
{
    // Passing this as the context object ties each connection to the window, so no handler is
    // called once the window is gone.
    auto onClick = [this](QPushButton *source, auto handler) {
        connect(source, &QPushButton::clicked, this, handler);
    };
    auto onMenu = [this](QAction *source, auto handler) {
        connect(source, &QAction::triggered, this, handler);
    };

    onMenu(mnuSimpleMode, [this] { setMode(WindowMode::Simple); });
    onMenu(mnuAdvancedMode, [this] { setMode(WindowMode::Advanced); });
    onMenu(mnuCheckForUpdates, [this] { mnuCheckForUpdates_Click(); });
    onMenu(mnuQuit, [this] { quit(); });
    onMenu(mnuSelectRandomMaps, [this] { openModal([this] { maps::showRandomMapsDialog(*this); }); });
    onMenu(mnuLoadFile, [this] { openModal([this] { core::showLoadConfigDialog(*this); }); });
    onMenu(mnuMapManagement, [this] { openModal([this] { maps::showMapManagementDialog(this); }); });
    onMenu(mnuAbout, [this] { mnuAbout_Click(); });
    onMenu(mnuAddSupport, [this] { mnuAddSupport_Click(); });
    onMenu(mnuReport, [this] { mnuReport_Click(); });

    // Whether these handlers show another window is only known once they have run, so they go
    // through runWatched(); the ones that open a dialog in any case use openModal().
    onClick(Command1, [this] { runWatched([this] { maps::addGame(*this); }); });
    onClick(Command2, [this] { runWatched([this] { maps::deleteGame(*this); }); });
    onClick(Command3, [this] { runWatched([this] { core::createServerList(*this); }); });
    onClick(Command4, [this] { quit(); });
    onClick(Command5, [this] { openModal([this] { showMotdDialog(this); }); });
    onClick(Command6, [this] { runWatched([this] { maps::updateMapList(*this); }); });
    onClick(Command7, [this] { openModal([this] { advancedOptions->showModal(); }); });

    const std::pair<QPushButton *, int> helpButtons[] = {
        {Command8, 8}, {Command9, 9}, {Command10, 10}, {Command11, 11}, {Command12, 12}};
    // The number is copied into the handler because helpButtons is local and gone by the time a
    // button is clicked.
    for (const auto &[source, number] : helpButtons)
        onClick(source, [this, number = number] { platform::inform(helpText(number), this); });
}

void MainWindow::setMode(WindowMode mode)
{
    currentMode = mode;
    const bool advanced = mode == WindowMode::Advanced;
    // setChecked() does not emit triggered, the signal wire() connects to, so setting the marks
    // here does not call setMode() again. They are set in code because enterAdvancedMode() changes
    // the mode without a menu click.
    mnuSimpleMode->setChecked(!advanced);
    mnuAdvancedMode->setChecked(advanced);
    Command7->setVisible(advanced);

    // The width is (4215 + 7) / 15 = 281 pixels in both modes; only the height depends on the
    // mode.
    const int width = platform::px(4215);
    const int menuHeight = menuBar->sizeHint().height();
    const int areaHeight = platform::px(clientHeightTwips(mode));
    menuBar->setGeometry(0, 0, width, menuHeight);
    clientArea->setGeometry(0, menuHeight, width, areaHeight);
    // A fixed size sets both the minimum and the maximum, so the window grows and shrinks with the
    // mode but cannot be resized by hand.
    setFixedSize(width, menuHeight + areaHeight);
}

// Called by showEvent(), openModal() and runWatched(), not by Qt's activation events, so coming
// back from another program leaves the focus where it was. The version is written again at each
// call.
void MainWindow::Form_Activate()
{
    platform::settingsStore::write(QStringLiteral("Version"), platform::appInfo::storedVersion());
    Text1->setFocus(Qt::OtherFocusReason);
}

// Takes the fields as they stand, the player count as text too, with no trimming or checking here.
// The rotation keeps the order of the list. It is not const because it moves the list's selection.
core::ServerSettings MainWindow::settings()
{
    core::ServerSettings values;
    values.serverName = Text1->text();
    values.publicServer = Combo1->currentText();
    values.maxPlayers = Text2->text();
    values.serverPassword = Text3->text();
    values.rconPassword = Text4->text();
    values.motdName = Text5->text();
    for (int row = 0; row < List1->count(); ++row)
        values.rotation.append(List1->item(row)->text());
    // Taking the settings leaves the last entry selected.
    if (List1->count() > 0)
        List1->setCurrentRow(List1->count() - 1);
    values.advanced = advancedOptions->options();
    return values;
}

void MainWindow::setField(core::InitField field, const QString &value)
{
    using core::InitField;
    // A rotation entry is added to the list while the other fields replace their value, so a
    // caller that wants a fresh rotation calls clearRotation() first. AdvancedMode has no control
    // to fill and is passed over. The default hands other fields to the advanced options, so a new
    // field of this window needs its own case.
    switch (field) {
    case InitField::ServerName: Text1->setText(value); return;
    case InitField::PublicServer: platform::setComboText(Combo1, value); return;
    case InitField::MaxPlayers: Text2->setText(value); return;
    case InitField::ServerPassword: Text3->setText(value); return;
    case InitField::RconPassword: Text4->setText(value); return;
    case InitField::MotdName: Text5->setText(value); return;
    case InitField::RotationEntry: List1->addItem(value); return;
    case InitField::AdvancedMode: return;
    default: advancedOptions->setField(field, value); return;
    }
}

// Does more than the Advanced Mode menu item, which only calls setMode(): this also tells the
// advanced options to include themselves in the init file.
void MainWindow::enterAdvancedMode()
{
    setMode(WindowMode::Advanced);
    advancedOptions->includeInInitFile();
}

// Any other value of field leaves the focus where it is.
void MainWindow::focusField(core::CheckFocus field)
{
    if (field == core::CheckFocus::ServerName)
        Text1->setFocus();
    else if (field == core::CheckFocus::MaxPlayers)
        Text2->setFocus();
}

int MainWindow::rotationCount() const { return List1->count(); }

void MainWindow::clearRotation() { List1->clear(); }

void MainWindow::appendRotationEntries(const QStringList &entries) { List1->addItems(entries); }

bool MainWindow::removeSelectedRotationEntry()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (selected.isEmpty())
        return false;
    // takeItem() removes the row but does not free the item, which then belongs to the caller,
    // hence the delete.
    delete List1->takeItem(List1->row(selected.first()));
    // The list would otherwise move the selection to the next row.
    List1->clearSelection();
    // With no row selected or current, a second call without a new selection returns false instead
    // of deleting a neighbour.
    List1->setCurrentRow(-1);
    return true;
}

namespace {
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

void fill(QComboBox *box, const QStringList &names)
{
    box->clear();
    box->addItems(names);
    // Adding entries to an empty combo box makes the first one current. Without this reset, a list
    // of two maps would come up with the first already chosen, and chosenMap() would return it.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

// Drops the choice and the typed text but keeps the entries, whereas fill() replaces them.
void blank(QComboBox *box)
{
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(QString());
}
} // namespace

QStringList MainWindow::mapNames() const { return itemsOf(Combo2); }

QStringList MainWindow::gameTypeNames() const { return itemsOf(Combo3); }

// Returns the text in the box, which may be a typed name that mapNames() does not contain, or
// empty when nothing is chosen.
QString MainWindow::chosenMap() const { return Combo2->currentText(); }

QString MainWindow::chosenGameType() const { return Combo3->currentText(); }

void MainWindow::setMapNames(const QStringList &names) { fill(Combo2, names); }

void MainWindow::setGameTypeNames(const QStringList &names) { fill(Combo3, names); }

// The index counts in the order of mapNames(), from 0.
void MainWindow::chooseMap(int index) { Combo2->setCurrentIndex(index); }

void MainWindow::clearChoices()
{
    blank(Combo2);
    blank(Combo3);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Only the first show made by the program counts, so later ones do not move the
    // focus.
    if (!shownOnce && !event->spontaneous()) {
        shownOnce = true;
        Form_Activate();
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The close box ends the program as Quit does, hidden windows of Tolvane and all.
    event->accept();
    quit();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A key press in Text1 can arrive here twice, through the application's filter and through
    // Text1's own. The application's comes first, and returning true for a space ends the delivery
    // there, so the warning appears once.
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space) {
            Text1_KeyDown(key);
            return true;
        }
    }
    // Qt sends ShortcutOverride to the focused control before it tries shortcuts, and a text box
    // accepts it for its editing keys. Stopping it here makes Ctrl+C in Text1 check for updates
    // instead of copying. The window() test leaves the keys of other windows alone.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        // These are the menu items that have a shortcut. A new item whose key a text box also uses
        // must be added, or the text box keeps the key.
        for (QAction *action : {mnuCheckForUpdates, mnuQuit, mnuSelectRandomMaps, mnuAbout}) {
            if (action->shortcut() == pressed) {
                // Unclaimed by the control, the key goes to the menu item's shortcut.
                event->ignore();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::Text1_KeyDown(QKeyEvent *event)
{
    platform::warn(spaceMessage(), this);
    // The key then types what it types; the Backspace takes the typed space out again. A space
    // key that typed nothing (with Ctrl or Alt) gets no Backspace, which would eat a character.
    const QString before = Text1->text();
    // Calling event() directly skips the event filters. Sent through the application, the space
    // would come back to eventFilter() and raise the warning again.
    static_cast<QObject *>(Text1)->event(event);
    if (Text1->text() == before)
        return;
    // With "ab" and the cursor at its end, the space gives "ab ", which differs from before, and
    // the Backspace restores "ab". Text1 stands in when no widget has the focus.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : Text1;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
    // sendEvent() delivers at once and does not take ownership, so events on the stack will do.
    // They pass through eventFilter() too, which lets them by because the key is not a space.
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

void MainWindow::mnuCheckForUpdates_Click()
{
#ifdef Q_OS_WIN
    const bool windows = true;
#else
    const bool windows = false;
#endif
    const QString folder = platform::appDir();
    const QString program = QDir(folder).filePath(updaterFileName(windows));
    // The updater gets the program's folder as its working folder. Any nonzero number counts as a
    // failed start and brings the same message, whatever the cause.
    if (platform::startDetached(program, {}, folder, platform::WindowState::Normal).number != 0)
        platform::warn(updaterMissingMessage(), this);
}

void MainWindow::mnuAbout_Click()
{
    platform::inform(aboutText(platform::appInfo::displayVersion(), platform::appInfo::makerWebAddress()),
                     this);
}

void MainWindow::mnuAddSupport_Click()
{
    if (platform::askYesNo(xfireQuestion(), this))
        platform::openLink(xfireLink(platform::appInfo::supportUser()));
}

// Opens the same web address that the About box shows, and nothing when the answer is No.
void MainWindow::mnuReport_Click()
{
    if (platform::askYesNo(reportQuestion(), this))
        platform::openLink(platform::appInfo::makerWebAddress());
}

// The Quit item, Command4 and the close box all end here, with exit code 0 and no question asked
// first.
void MainWindow::quit() { platform::endProgram(0); }

// The opener must return only after its window has closed. One that returned at once would have
// Form_Activate() pull the focus back to Text1 while the window was still open.
void MainWindow::openModal(const std::function<void()> &opener)
{
    opener();
    Form_Activate();
}

void MainWindow::runWatched(const std::function<void()> &handler)
{
    bool opened = false;
    {
        WindowWatch watch(this);
        handler();
        // Copied out because watch ends with the inner block, which also removes its filter before
        // Form_Activate() runs.
        opened = watch.seen;
    }
    if (opened)
        Form_Activate();
}

} // namespace shell

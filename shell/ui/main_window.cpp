/*
 * Builds the main window, connects its menus and buttons, and serves as the host on which the map
 * and configuration functions work. Those functions receive the window itself and read or change
 * it through settings(), setField() and the rotation and list methods. Actions that open a dialog
 * go through openModal, and those that may or may not open one go through runWatched; both bring
 * the window back into use with reactivate. An event filter on the whole application settles which
 * keys belong to a text box and which to the menu.
 */
#include "shell/ui/main_window.h"

#include "shell/ui/motd_dialog.h"
#include "shell/ui/rotation_list_model.h"
#include "shell/ui/window_look.h"

#include "core/ui/advanced_options_host.h"
#include "core/ui/create_server_list.h"
#include "core/ui/load_config_dialog.h"
#include "core/ui/other_commands_dialog.h"
#include "maps/ui/map_list_notice_dialog.h"
#include "maps/ui/map_management_dialog.h"
#include "maps/ui/random_maps_dialog.h"
#include "maps/ui/rotation_actions.h"
#include "platform/app_info.h"
#include "platform/dialogs.h"
#include "platform/ui/form_layout.h"
#include "platform/ui/links.h"
#include "platform/files/paths.h"
#include "platform/processes/process_start.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/twips.h"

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
#include <QListView>
#include <QScrollBar>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace shell {
namespace {
using platform::twipsRect;

// Notes whether a window other than the main window and the boxes was shown meanwhile.
class WindowWatch : public QObject {
public:
    // Installed on the application, the filter sees the events of all its widgets, so a window
    // counts even when it is opened deep inside a handler. It lasts exactly as long as this
    // object.
    explicit WindowWatch(QWidget *watchedOwner) : owner(watchedOwner) { qApp->installEventFilter(this); }
    ~WindowWatch() override { qApp->removeEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            const Qt::WindowType type = widget->windowType();
            // To Qt, menus, drop-down lists and tool tips are windows too, so they are ruled out
            // by type. Message and input boxes do not count either, since the user comes straight
            // back from them to the same spot.
            if (widget->isWindow() && widget != owner && type != Qt::Popup && type != Qt::ToolTip &&
                !qobject_cast<QMessageBox *>(widget) && !qobject_cast<QInputDialog *>(widget))
                seen = true;
        }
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

// The boxes the user types in: their editing keys are theirs while they have the focus.
bool isTextBox(const QObject *control)
{
    if (qobject_cast<const QLineEdit *>(control))
        return true;
    // A list counts only when text can be typed into it; in a fixed list there is nothing to edit.
    const auto *list = qobject_cast<const QComboBox *>(control);
    return list && list->isEditable();
}

bool isEditingKey(const QKeyEvent *key)
{
    // matches() goes by the key bindings of the platform. Ctrl+C is Copy and Ctrl+A is Select All,
    // while Ctrl+Q matches none of these and so stays with the menu even inside a text box.
    for (auto editing : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::SelectAll,
                         QKeySequence::Undo, QKeySequence::Redo})
        if (key->matches(editing))
            return true;
    return false;
}

QAction *item(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}
}   // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      advancedOptions(std::make_unique<core::AdvancedOptionsHost>(this))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Halo Tolvane"));
    setWindowIcon(appIcon());
    // The order matters: wire() connects what the two build steps create, and setMode() needs the
    // mode items, the menu bar, the client area and the advanced button.
    buildMenus();
    buildControls();
    wire();
    setMode(WindowMode::Simple);
    // Centring needs the final size, which setMode() has just set.
    platform::centreOnScreen(this);
    // Comes last because the name lists go into boxes that must exist by then. The result is kept
    // rather than acted on here: whoever creates the window asks for it before showing the window.
    loaded = maps::loadNameLists(*this);
}

// Takes back the filter that buildMenus installed, so that no event of the application is offered
// to this object while its base and its children are being destroyed.
MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

void MainWindow::buildMenus()
{
    // The window is a plain QWidget without a layout, so nothing places the menu bar on its own;
    // setMode gives it its position and width.
    TOLVANE_CONTROL(menuBar, platform::named, new QMenuBar(this));

    TOLVANE_CONTROL(programMenu, platform::named, menuBar->addMenu(QStringLiteral("&Program")));
    TOLVANE_CONTROL(modeMenu, platform::named, programMenu->addMenu(QStringLiteral("&Mode")));
    TOLVANE_CONTROL(simpleModeAction, item, modeMenu, QStringLiteral("&Simple Mode"));
    TOLVANE_CONTROL(advancedModeAction, item, modeMenu, QStringLiteral("&Advanced Mode"));
    // An action group is exclusive by default: checking one mode unchecks the other.
    auto *modes = new QActionGroup(this);
    for (QAction *action : {simpleModeAction, advancedModeAction}) {
        action->setCheckable(true);
        modes->addAction(action);
    }
    TOLVANE_CONTROL(checkForUpdatesAction, item, programMenu, QStringLiteral("Check For &Updates"),
                    QKeySequence(Qt::CTRL | Qt::Key_C));
    TOLVANE_CONTROL(quitAction, item, programMenu, QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    TOLVANE_CONTROL(configurationMenu, platform::named, menuBar->addMenu(QStringLiteral("&Configuration")));
    TOLVANE_CONTROL(selectRandomMapsAction, item, configurationMenu, QStringLiteral("Select &Random Maps"),
                    QKeySequence(Qt::CTRL | Qt::Key_S));
    TOLVANE_CONTROL(loadFileAction, item, configurationMenu, QStringLiteral("&Load A Configuration File"));
    TOLVANE_CONTROL(otherCommandsAction, item, configurationMenu, QStringLiteral("&Other Commands..."));

    TOLVANE_CONTROL(toolsMenu, platform::named, menuBar->addMenu(QStringLiteral("&Tools")));
    TOLVANE_CONTROL(mapManagementAction, item, toolsMenu, QStringLiteral("&Map Management"));

    TOLVANE_CONTROL(helpMenu, platform::named, menuBar->addMenu(QStringLiteral("&Help")));
    TOLVANE_CONTROL(aboutAction, item, helpMenu, QStringLiteral("&About"), QKeySequence(Qt::CTRL | Qt::Key_A));
    TOLVANE_CONTROL(addSupportAction, item, helpMenu, QStringLiteral("Add Support To &Xfire"));
    TOLVANE_CONTROL(reportAction, item, helpMenu, QStringLiteral("&Report Bug / Leave Feedback"));

    // Ctrl+C and Ctrl+A are also the text boxes' own keys: which of the two gets them is decided
    // in eventFilter.
    qApp->installEventFilter(this);
}

void MainWindow::buildControls()
{
    TOLVANE_CONTROL(clientArea, platform::named, new QWidget(this));
    clientArea->setFont(tahoma(8.25));
    QWidget *area = clientArea;

    TOLVANE_CONTROL(separatorLine, platform::named, new QFrame(area));
    separatorLine->setFrameShape(QFrame::HLine);
    separatorLine->setFrameShadow(QFrame::Sunken);
    separatorLine->setGeometry(0, 0, platform::px(4200), 2);

    TOLVANE_CONTROL(serverNameLabel, label, area, QStringLiteral("Server Name"), twipsRect(120, 120, 1215, 255));
    TOLVANE_CONTROL(serverNameEdit, textBox, area, twipsRect(1440, 120, 2655, 285));
    TOLVANE_CONTROL(publicServerLabel, label, area, QStringLiteral("Public Server?"), twipsRect(120, 530, 1215, 255));
    TOLVANE_CONTROL(publicServerCombo, platform::editableList, area, twipsRect(1440, 480, 855, 315));
    publicServerCombo->addItems({QStringLiteral("True"), QStringLiteral("False")});
    publicServerCombo->setEditText(QStringLiteral("True"));
    TOLVANE_CONTROL(publicServerHelpButton, button, area, QStringLiteral("?"), twipsRect(2400, 480, 255, 255));
    TOLVANE_CONTROL(maxPlayersLabel, label, area, QStringLiteral("Max. Players"), twipsRect(120, 885, 1215, 255));
    TOLVANE_CONTROL(maxPlayersEdit, textBox, area, twipsRect(1440, 840, 855, 285));
    TOLVANE_CONTROL(maxPlayersHelpButton, button, area, QStringLiteral("?"), twipsRect(2400, 840, 255, 255));
    TOLVANE_CONTROL(serverPasswordLabel, label, area, QStringLiteral("Server Password"),
                    twipsRect(120, 1250, 1215, 255));
    TOLVANE_CONTROL(serverPasswordEdit, textBox, area, twipsRect(1440, 1200, 2295, 285));
    TOLVANE_CONTROL(serverPasswordHelpButton, button, area, QStringLiteral("?"), twipsRect(3840, 1200, 255, 255));
    TOLVANE_CONTROL(rconPasswordLabel, label, area, QStringLiteral("Rcon Password"), twipsRect(120, 1610, 1335, 255));
    TOLVANE_CONTROL(rconPasswordEdit, textBox, area, twipsRect(1440, 1560, 2295, 285));
    TOLVANE_CONTROL(rconPasswordHelpButton, button, area, QStringLiteral("?"), twipsRect(3840, 1560, 255, 255));
    for (const auto &[password, field] : {std::pair{serverPasswordEdit, core::InitField::ServerPassword},
                                          std::pair{rconPasswordEdit, core::InitField::RconPassword}}) {
        // The limit holds for text set by the program as well as for typing: a longer password
        // handed to setField is cut to this length.
        password->setMaxLength(int(core::boxLength(field)));
        password->setEchoMode(QLineEdit::Password);
    }
    TOLVANE_CONTROL(motdNameLabel, label, area, QStringLiteral("MOTD Name"), twipsRect(120, 1950, 1215, 255));
    TOLVANE_CONTROL(motdNameEdit, textBox, area, twipsRect(1440, 1920, 2295, 285));
    TOLVANE_CONTROL(motdNameHelpButton, button, area, QStringLiteral("?"), twipsRect(3840, 1920, 255, 255));

    TOLVANE_CONTROL(rotationFrame, platform::frame, area, QStringLiteral("Game Types"),
                    twipsRect(120, 2400, 3975, 3375));
    // Child widgets inherit this bold font unless they have their own, which the loop at the end
    // of the frame's controls gives them. A control added to the frame belongs before that loop.
    rotationFrame->setFont(tahoma(8.25, true));
    TOLVANE_CONTROL(mapLabel, label, rotationFrame, QStringLiteral("Add New Map:"), twipsRect(120, 360, 1215, 255));
    TOLVANE_CONTROL(mapCombo, platform::editableList, rotationFrame, twipsRect(1320, 310, 2535, 315));
    TOLVANE_CONTROL(gameTypeLabel, label, rotationFrame, QStringLiteral("Game Type:"), twipsRect(120, 720, 1215, 255));
    TOLVANE_CONTROL(gameTypeCombo, platform::editableList, rotationFrame, twipsRect(1320, 670, 2535, 315));
    TOLVANE_CONTROL(addGameButton, button, rotationFrame, QStringLiteral("Add Game"), twipsRect(1320, 1080, 1215, 375));
    TOLVANE_CONTROL(deleteGameButton, button, rotationFrame, QStringLiteral("Del Game"),
                    twipsRect(2640, 1080, 1215, 375));
    TOLVANE_CONTROL(rotationList, place, new platform::RowGridView(rotationFrame), twipsRect(120, 1610, 3735, 1620));
    rotationRows = new RotationListModel(rotationList);
    rotationList->setModel(rotationRows);
    // Uniform sizes let the view take the size of one row for all of them, which keeps the layout
    // of a long rotation cheap.
    rotationList->setUniformItemSizes(true);
    rotationList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the frame's caption is bold.
    for (QWidget *inside : rotationFrame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        inside->setFont(tahoma(8.25));

    TOLVANE_CONTROL(createServerListButton, button, area, QStringLiteral("Create Server List"),
                    twipsRect(120, 5880, 1935, 375));
    TOLVANE_CONTROL(quitButton, button, area, QStringLiteral("Quit"), twipsRect(2160, 5880, 1935, 375));
    TOLVANE_CONTROL(includeMotdButton, button, area, QStringLiteral("Include MOTD"), twipsRect(120, 6360, 1935, 375));
    TOLVANE_CONTROL(updateMapListButton, button, area, QStringLiteral("Update Map List"),
                    twipsRect(2160, 6360, 1935, 375));
    TOLVANE_CONTROL(advancedOptionsButton, button, area, QStringLiteral("Advanced Options"),
                    twipsRect(120, 6840, 3975, 375));

    // Never seen: it holds the quote that a rotation entry puts around its game type.
    TOLVANE_CONTROL(quoteLabel, label, area, QStringLiteral("\""), twipsRect(3960, 480, 135, 135));
    quoteLabel->hide();

    serverNameEdit->installEventFilter(this);
}

void MainWindow::wire()
{
    // The handler may be a lambda or a member function. With this window as the context, a
    // connection ends when the window is destroyed.
    auto onClick = [this](QPushButton *source, auto handler) { connect(source, &QPushButton::clicked, this, handler); };
    auto onMenu = [this](QAction *source, auto handler) { connect(source, &QAction::triggered, this, handler); };

    // setMode checks the menu items itself. That emits toggled but not triggered, so it does not
    // call this handler again.
    onMenu(simpleModeAction, [this] { setMode(WindowMode::Simple); });
    onMenu(advancedModeAction, [this] { setMode(WindowMode::Advanced); });
    onMenu(checkForUpdatesAction, &MainWindow::checkForUpdates);
    onMenu(quitAction, &MainWindow::quit);
    onMenu(selectRandomMapsAction, [this] { openModal([this] { maps::showRandomMapsDialog(*this); }); });
    onMenu(loadFileAction, [this] { openModal([this] { core::showLoadConfigDialog(*this); }); });
    onMenu(otherCommandsAction, [this] { openModal([this] { core::showOtherCommandsDialog(*this); }); });
    onMenu(mapManagementAction, [this] { openModal([this] { maps::showMapManagementDialog(this); }); });
    onMenu(aboutAction, &MainWindow::showAbout);
    onMenu(addSupportAction, &MainWindow::addSupportUser);
    onMenu(reportAction, &MainWindow::openReportPage);

    // Adding a game may end without any other window, so runWatched finds out afterwards whether
    // one was shown. The items that always open a dialog use openModal instead.
    onClick(addGameButton, [this] { runWatched([this] { maps::addGame(*this); }); });
    onClick(deleteGameButton, [this] { runWatched([this] { maps::deleteGame(*this); }); });
    onClick(createServerListButton, [this] { runWatched([this] { core::createServerList(*this); }); });
    onClick(quitButton, &MainWindow::quit);
    onClick(includeMotdButton, [this] { openModal([this] { showMotdDialog(this); }); });
    onClick(updateMapListButton, [this] { runWatched([this] { maps::updateMapList(*this); }); });
    onClick(advancedOptionsButton, [this] { openModal([this] { advancedOptions->showModal(); }); });

    const std::pair<QPushButton *, HelpTopic> helpButtons[] = {
        {publicServerHelpButton, HelpTopic::PublicServer},
        {maxPlayersHelpButton, HelpTopic::MaxPlayers},
        {serverPasswordHelpButton, HelpTopic::ServerPassword},
        {rconPasswordHelpButton, HelpTopic::RconPassword},
        {motdNameHelpButton, HelpTopic::MotdName},
    };
    // topic is copied into the lambda by name because the handler outlives the loop and its
    // bindings.
    for (const auto &[source, topic] : helpButtons)
        onClick(source, [this, topic = topic] { platform::inform(helpText(topic), this); });
}

void MainWindow::setMode(WindowMode mode)
{
    currentMode = mode;
    const bool advanced = mode == WindowMode::Advanced;
    simpleModeAction->setChecked(!advanced);
    advancedModeAction->setChecked(advanced);
    // Hidden rather than just left below the edge of the smaller window, so that Tab cannot reach
    // the button in simple mode.
    advancedOptionsButton->setVisible(advanced);

    const QSize outer = outerSize(mode);
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, outer.width(), menuHeight);
    // outerSize adds the height of the menu to that of the client area, so what remains after
    // subtracting it is exactly the client height of the mode, whatever the font makes of the
    // menu.
    clientArea->setGeometry(0, menuHeight, outer.width(), outer.height() - menuHeight);
    setFixedSize(outer);
}

// Changes nothing, so the size of a mode can be asked for before the window enters it, as
// prepareWhileIdle does. Only the client height comes from twips; the menu height is already in
// pixels.
QSize MainWindow::outerSize(WindowMode mode) const
{
    return {platform::px(4215), menuBar->sizeHint().height() + platform::px(clientHeightTwips(mode))};
}

// Runs when the window is first shown and again after another window opened from it has closed.
// The focus therefore goes to the server name each time, wherever it was before.
void MainWindow::reactivate()
{
    platform::settingsStore::recordRelease(platform::appInfo::storedVersion(), platform::appInfo::displayVersion());
    serverNameEdit->setFocus(Qt::OtherFocusReason);
}

// Collects the values as the user left them, as text and without checking them; a player count
// that is no number is passed on as it stands. The method is not const because it also moves the
// selection in the rotation list.
core::ServerSettings MainWindow::settings()
{
    core::ServerSettings values;
    values.serverName = serverNameEdit->text();
    values.publicServer = publicServerCombo->currentText();
    values.maxPlayers = maxPlayersEdit->text();
    values.serverPassword = serverPasswordEdit->text();
    values.rconPassword = rconPasswordEdit->text();
    values.motdName = motdNameEdit->text();
    values.rotation = rotationRows->rows();
    // Taking the settings leaves the last entry selected.
    if (!values.rotation.isEmpty())
        rotationList->setCurrentIndex(rotationRows->index(int(values.rotation.size()) - 1));
    // Read in simple mode too, so the advanced values are part of the result whatever the mode.
    values.advanced = advancedOptions->options();
    // This value and the kept commands have no control in this window. They go out again as
    // setField stored them.
    values.mapcycleTimeout = mapcycleTimeout;
    values.otherCommands = keptCommands;
    return values;
}

// The counterpart of settings(), one field at a time. Most fields replace the old value, but a
// rotation entry and an other command are added to what is there, so the same call made twice
// leaves two of them. Replacing a rotation takes clearRotation() first.
void MainWindow::setField(core::InitField field, const QString &value)
{
    using core::InitField;
    switch (field) {
    case InitField::ServerName: serverNameEdit->setText(value); return;
    case InitField::PublicServer: platform::setComboText(publicServerCombo, value); return;
    case InitField::MaxPlayers: maxPlayersEdit->setText(value); return;
    case InitField::ServerPassword: serverPasswordEdit->setText(value); return;
    case InitField::RconPassword: rconPasswordEdit->setText(value); return;
    case InitField::MotdName: motdNameEdit->setText(value); return;
    case InitField::RotationEntry: appendRotationEntries({value}); return;
    case InitField::MapcycleTimeout: mapcycleTimeout = value; return;
    case InitField::OtherCommand: keptCommands.append(value); return;
    // The field has no value to store here; the mode itself is changed through
    // enterAdvancedMode().
    case InitField::AdvancedMode: return;
    // Any field without a case of its own is handed to the advanced options. A new field kept in
    // this window needs its case above.
    default: advancedOptions->setField(field, value); return;
    }
}

// Goes further than the Advanced Mode item of the menu, which only calls setMode and leaves the
// advanced options as they are.
void MainWindow::enterAdvancedMode()
{
    setMode(WindowMode::Advanced);
    advancedOptions->includeInInitFile();
}

// For any other value the focus stays where it is.
void MainWindow::focusField(core::CheckFocus field)
{
    if (field == core::CheckFocus::ServerName)
        serverNameEdit->setFocus();
    else if (field == core::CheckFocus::MaxPlayers)
        maxPlayersEdit->setFocus();
    else if (field == core::CheckFocus::PublicServer)
        publicServerCombo->setFocus();
}

int MainWindow::rotationCount() const { return int(rotationRows->rows().size()); }

void MainWindow::clearRotation()
{
    rotationRows->clear();
    platform::resetRowGrid(rotationList);
}

void MainWindow::appendRotationEntries(const QStringList &entries)
{
    rotationRows->append(entries);
    // An append then lays the list out without measuring every row again, and cuts no row.
    platform::fitRowGrid(rotationList, entries);
    rotationList->layOutNow();
}

bool MainWindow::removeSelectedRotationEntry()
{
    // Only a selected row counts, not one that is merely current. Since nothing is selected after
    // a removal, a second call without a new choice returns false and removes nothing.
    const QModelIndexList selected = rotationList->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return false;
    rotationRows->removeAt(selected.first().row());
    // The list would otherwise move the selection to the next row.
    rotationList->clearSelection();
    rotationList->setCurrentIndex(QModelIndex());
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
    // Adding items to an empty list makes Qt choose the first one. Clearing the choice afterwards
    // leaves it to the user, so this line has to come after addItems.
    platform::clearComboChoice(box);
}
}   // namespace

QStringList MainWindow::mapNames() const { return itemsOf(mapCombo); }

QStringList MainWindow::gameTypeNames() const { return itemsOf(gameTypeCombo); }

// The list is editable, so the text may be one the user typed and need not be among mapNames().
QString MainWindow::chosenMap() const { return mapCombo->currentText(); }

QString MainWindow::chosenGameType() const { return gameTypeCombo->currentText(); }

void MainWindow::setMapNames(const QStringList &names) { fill(mapCombo, names); }

void MainWindow::setGameTypeNames(const QStringList &names) { fill(gameTypeCombo, names); }

void MainWindow::chooseMap(int index) { mapCombo->setCurrentIndex(index); }

void MainWindow::clearChoices()
{
    platform::clearComboChoice(mapCombo);
    platform::clearComboChoice(gameTypeCombo);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as when a minimized window is restored.
    // With the flag, a later hide and show by the program does not count as a first show either.
    if (!shownOnce && !event->spontaneous()) {
        shownOnce = true;
        reactivate();
        // A zero timer fires once control is back in the event loop, so the preparation does not
        // hold up the showing of the window.
        QTimer::singleShot(0, this, &MainWindow::prepareWhileIdle);
    }
}

// Does work ahead of time that would otherwise delay the first use of the dialogs, boxes and
// scroll bars. ensurePolished applies the style to widgets that have not been shown yet, instead
// of leaving it to the moment they appear.
void MainWindow::prepareWhileIdle()
{
    advancedOptions->form();
    maps::MapListNoticeDialog::prepare(*this);
    advancedOptionsButton->ensurePolished();
    rotationList->verticalScrollBar()->ensurePolished();
    rotationList->horizontalScrollBar()->ensurePolished();
    platform::prepareMaskCharacter(serverPasswordEdit);
    platform::prepareMaskCharacter(rconPasswordEdit);
    platform::prepareBoxes(this);
    // A load of a file with advanced settings grows the window into advanced mode.
    if (currentMode == WindowMode::Simple)
        platform::prepareToGrow(this, outerSize(WindowMode::Advanced));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The close box ends the program as Quit does, hidden windows of Tolvane and all.
    event->accept();
    quit();
}

// Handles two matters: a space typed into the server name, and keys that are both a menu shortcut
// and an editing key. Everything else goes on to its receiver unchanged. As a filter on the
// application it also sees objects that are not widgets, hence the type check before the cast.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == serverNameEdit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space) {
            refuseSpace(key);
            return true;
        }
    }
    // Qt sends ShortcutOverride to the focused control before it triggers a shortcut: accepted,
    // the key arrives there as an ordinary key press; ignored, the shortcut runs. Controls of
    // other windows are left alone, so a dialog keeps its own keys.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        // These are the items that buildMenus gives a shortcut. One added there belongs in this
        // list too; otherwise the focused control decides for itself whether it takes the key. The
        // comparison is exact, so Ctrl+Shift+C matches none of them.
        for (QAction *action : {checkForUpdatesAction, quitAction, selectRandomMapsAction, aboutAction}) {
            if (action->shortcut() == pressed) {
                // In a text box Ctrl+C copies and Ctrl+A selects, as everywhere on Windows; any other
                // control leaves the key to the menu item (a list would otherwise copy its row).
                if (isTextBox(watched) && isEditingKey(key))
                    event->accept();
                else
                    event->ignore();
                // Returned in both cases, so that the control never sees the event and cannot
                // overturn the decision.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Warns first and then lets the key take its course, so with "my" in the box the text becomes "my
// " and the Backspace makes it "my" again.
void MainWindow::refuseSpace(QKeyEvent *event)
{
    platform::warn(spaceMessage(), this);
    // The key then types what it types; the Backspace takes the typed space out again. A space
    // key that typed nothing (with Ctrl or Alt) gets no Backspace, which would eat a character.
    const QString before = serverNameEdit->text();
    // Calls the box directly. Sent through the application, the same key press would come back to
    // eventFilter and bring up the warning again.
    static_cast<QObject *>(serverNameEdit)->event(event);
    if (serverNameEdit->text() == before)
        return;
    // No widget has the focus while the program is not the active one; the Backspace then goes to
    // the server name itself.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : serverNameEdit;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
    // sendEvent returns only after the event has been handled, so events on the stack are enough.
    // Neither is a space, so the filter lets them through.
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

void MainWindow::checkForUpdates()
{
#ifdef Q_OS_WIN
    const bool windows = true;
#else
    const bool windows = false;
#endif
    const QString folder = platform::appDir();
    // The full path makes the start independent of the current folder, and the updater gets the
    // program's folder as its working folder.
    const QString program = QDir(folder).filePath(updaterFileName(windows));
    // A number of 0 means that the updater was started. Whatever other reason the start failed
    // for, the user gets the same message.
    if (platform::startDetached(program, {}, folder, platform::WindowState::Normal).number != 0)
        platform::warn(updaterMissingMessage(), this);
}

void MainWindow::showAbout()
{
    platform::inform(aboutText(platform::appInfo::displayVersion(), platform::appInfo::makerWebAddress()), this);
}

void MainWindow::addSupportUser()
{
    if (platform::askYesNo(xfireQuestion(), this))
        platform::openLink(xfireLink(platform::appInfo::supportUser()));
}

void MainWindow::openReportPage()
{
    if (platform::askYesNo(reportQuestion(), this))
        platform::openLink(platform::appInfo::makerWebAddress());
}

void MainWindow::quit() { platform::endProgram(0); }

// The opener must return only once its window has closed; otherwise reactivate would take the
// focus while that window is still open.
void MainWindow::openModal(const std::function<void()> &opener)
{
    opener();
    reactivate();
}

void MainWindow::runWatched(const std::function<void()> &handler)
{
    bool opened = false;
    {
        // The inner block ends the watch before reactivate runs, and the result is copied out
        // first because the watch is gone afterwards.
        WindowWatch watch(this);
        handler();
        opened = watch.seen;
    }
    // When no window was opened, the focus stays where the handler left it, for example on the
    // field chosen through focusField.
    if (opened)
        reactivate();
}

}   // namespace shell

#pragma once
// The main window: the server's main settings, the rotation frame, the buttons and the four
// menus. Its controls hold the live settings; the other windows read and fill them through
// core::MainForm.
#include "shell/main_window_texts.h"

#include "core/main_form.h"

#include "core/ui/advanced_options_host.h"

#include "platform/ui/row_grid.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace shell {

class RotationListModel;

class MainWindow : public QWidget, public core::MainForm {
    Q_OBJECT
public:
    // Creating the window fills the map and game type boxes from the lists beside the program.
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // False when a list was missing: the program is ending.
    bool loadSucceeded() const { return loaded; }

    void setMode(WindowMode mode);
    WindowMode mode() const { return currentMode; }

    QMenuBar *menuBar;
    QMenu *programMenu;
    QMenu *modeMenu;
    QAction *simpleModeAction;
    QAction *advancedModeAction;
    QAction *checkForUpdatesAction;
    QAction *quitAction;
    QMenu *configurationMenu;
    QAction *selectRandomMapsAction;
    QAction *loadFileAction;
    QAction *otherCommandsAction;
    QMenu *toolsMenu;
    QAction *mapManagementAction;
    QMenu *helpMenu;
    QAction *aboutAction;
    QAction *addSupportAction;
    QAction *reportAction;

    QWidget *clientArea;   // everything under the menu bar; its height is the mode
    QFrame *separatorLine;
    QLabel *serverNameLabel;
    QLineEdit *serverNameEdit;
    QLabel *publicServerLabel;
    QComboBox *publicServerCombo;
    QPushButton *publicServerHelpButton;
    QLabel *maxPlayersLabel;
    QLineEdit *maxPlayersEdit;
    QPushButton *maxPlayersHelpButton;
    QLabel *serverPasswordLabel;
    QLineEdit *serverPasswordEdit;
    QPushButton *serverPasswordHelpButton;
    QLabel *rconPasswordLabel;
    QLineEdit *rconPasswordEdit;
    QPushButton *rconPasswordHelpButton;
    QLabel *motdNameLabel;
    QLineEdit *motdNameEdit;
    QPushButton *motdNameHelpButton;
    QGroupBox *rotationFrame;
    QLabel *mapLabel;
    QComboBox *mapCombo;
    QLabel *gameTypeLabel;
    QComboBox *gameTypeCombo;
    QPushButton *addGameButton;
    QPushButton *deleteGameButton;
    platform::RowGridView *rotationList;   // over rotationRows, one row per entry
    QPushButton *createServerListButton;
    QPushButton *quitButton;
    QPushButton *includeMotdButton;
    QPushButton *updateMapListButton;
    QPushButton *advancedOptionsButton;
    QLabel *quoteLabel;   // hidden; holds the quote that rotation entries put around a game type

    // What the other windows and the buttons' handlers may do with this window.
    QWidget *boxParent() override { return this; }
    core::ServerSettings settings() override;
    void setField(core::InitField field, const QString &value) override;
    void enterAdvancedMode() override;
    void focusField(core::CheckFocus field) override;
    QStringList otherCommands() const override { return keptCommands; }
    void setOtherCommands(const QStringList &commands) override { keptCommands = commands; }
    int rotationCount() const override;
    void clearRotation() override;
    void appendRotationEntries(const QStringList &entries) override;
    bool removeSelectedRotationEntry() override;
    QStringList mapNames() const override;
    QStringList gameTypeNames() const override;
    QString chosenMap() const override;
    QString chosenGameType() const override;
    void setMapNames(const QStringList &names) override;
    void setGameTypeNames(const QStringList &names) override;
    void chooseMap(int index) override;
    void clearChoices() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void checkForUpdates();
    void showAbout();
    void addSupportUser();
    void openReportPage();
    void quit();

private:
    void buildMenus();
    void buildControls();
    void wire();

    // Runs at the first display and whenever a window opened from here has closed: stores the
    // version and puts the focus in the server name box. A step that fails is passed over silently.
    void reactivate();
    // A space typed in the server name: warns, and takes the typed space out again.
    void refuseSpace(QKeyEvent *event);

    // A handler that opens a window modally: the activation runs when it returns.
    void openModal(const std::function<void()> &opener);
    // A handler that may open a window of its own: the activation runs when it did.
    void runWatched(const std::function<void()> &handler);

    // Makes ready, once the window is up and idle, what a first load or map list update would
    // otherwise build while the user waits: the advanced options window, unseen, the looks of what
    // advanced mode shows, and the notice of Update Map List.
    void prepareWhileIdle();
    // The window's outer size in a mode: the width of both, and the mode's height.
    QSize outerSize(WindowMode mode) const;

    RotationListModel *rotationRows;
    std::unique_ptr<core::AdvancedOptionsHost> advancedOptions;
    // What a loaded init.txt held that no control shows.
    QStringList keptCommands;
    QString mapcycleTimeout = core::ServerSettings().mapcycleTimeout;
    WindowMode currentMode = WindowMode::Simple;
    bool loaded = false;
    bool shownOnce = false;
};

}   // namespace shell

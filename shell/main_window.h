#pragma once
// The main window: the server's main settings, the rotation frame, the buttons and the four
// menus. Its controls are the live settings that the other windows read and fill.
#include "main_window_texts.h"

#include "core/main_form.h"

#include "core/advanced_options_host.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;

namespace shell {

class MainWindow : public QWidget, public core::MainForm {
    Q_OBJECT
public:
    // Creating the window runs the load of the map and game type boxes.
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // False when the load found a list missing: the program is ending.
    bool loadSucceeded() const { return loaded; }

    void setMode(WindowMode mode);
    WindowMode mode() const { return currentMode; }

    // Runs at the first display and whenever a window opened from here has closed: stores the
    // version and puts the focus in the server name box. A step that fails is passed over silently.
    void Form_Activate();

    QMenuBar *menuBar;
    QMenu *mnuProgran;
    QMenu *mnuMode;
    QAction *mnuSimpleMode;
    QAction *mnuAdvancedMode;
    QAction *mnuCheckForUpdates;
    QAction *mnuQuit;
    QMenu *mnuConfiguration;
    QAction *mnuSelectRandomMaps;
    QAction *mnuLoadFile;
    QMenu *mnuTools;
    QAction *mnuMapManagement;
    QMenu *mnuHelp;
    QAction *mnuAbout;
    QAction *mnuAddSupport;
    QAction *mnuReport;

    QWidget *clientArea;   // everything under the menu bar; its height is the mode
    QFrame *Line1;
    QLabel *Label1;
    QLineEdit *Text1;
    QLabel *Label2;
    QComboBox *Combo1;
    QPushButton *Command8;
    QLabel *Label3;
    QLineEdit *Text2;
    QPushButton *Command9;
    QLabel *Label4;
    QLineEdit *Text3;
    QPushButton *Command10;
    QLabel *Label7;
    QLineEdit *Text4;
    QPushButton *Command11;
    QLabel *Label8;
    QLineEdit *Text5;
    QPushButton *Command12;
    QGroupBox *Frame1;
    QLabel *Label5;
    QComboBox *Combo2;
    QLabel *Label6;
    QComboBox *Combo3;
    QPushButton *Command1;
    QPushButton *Command2;
    QListWidget *List1;
    QPushButton *Command3;
    QPushButton *Command4;
    QPushButton *Command5;
    QPushButton *Command6;
    QPushButton *Command7;
    QLabel *char_;   // objectName "char"

    // What the other windows and the buttons' handlers may do with this window.
    QWidget *boxParent() override { return this; }
    core::ServerSettings settings() override;
    void setField(core::InitField field, const QString &value) override;
    void enterAdvancedMode() override;
    void focusField(core::CheckFocus field) override;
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

private:
    void buildMenus();
    void buildControls();
    void wire();

    void Text1_KeyDown(QKeyEvent *event);
    void mnuCheckForUpdates_Click();
    void mnuAbout_Click();
    void mnuAddSupport_Click();
    void mnuReport_Click();
    void quit();

    // A handler that opens a window modally: the activation runs when it returns.
    void openModal(const std::function<void()> &opener);
    // A handler that may open a window of its own: the activation runs when it did.
    void runWatched(const std::function<void()> &handler);

    std::unique_ptr<core::AdvancedOptionsHost> advancedOptions;
    WindowMode currentMode = WindowMode::Simple;
    bool loaded = false;
    bool shownOnce = false;
};

} // namespace shell

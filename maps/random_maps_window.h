#pragma once
// "Random Map Select:": draws maps from the main window's map box, pairs them with one game type
// and appends them to the main window's rotation on request.
#include "core/main_form.h"
#include "random_draw.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace maps {

class RandomMapsDialog : public QDialog {
    Q_OBJECT
public:
    explicit RandomMapsDialog(core::MainForm &form, QWidget *parent = nullptr);

    // Handlers, public so that tests can run them as the window's events would.
    void Form_Load();
    void Form_Activate();
    void Command1_Click();   // "Randomize"
    void Command2_Click();   // "Add To Collection"
    void Command3_Click();   // "Del Gametype"
    void Command4_Click();   // "Close"

    // Where "Randomize" takes its values from; by default a clock-seeded source made at each
    // press. Tests put a seeded one here.
    std::function<RandomSource()> makeSource;

    QLabel *Label1;
    QLabel *Label2;
    QComboBox *Combo1;
    QLabel *Label4;
    QComboBox *Combo2;
    QLabel *Label3;
    QListWidget *List1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;
    QLabel *charLabel;   // objectName "char": the quote of Rotation_Entry

protected:
    void showEvent(QShowEvent *event) override;
    // Escape and the system's close both leave as "Close" does.
    void reject() override;

private:
    core::MainForm &main;
    bool activated = false;
};

// Menu "Select Random Maps": opens RandomMapsDialog modally over the main window.
void showRandomMapsDialog(core::MainForm &form);

} // namespace maps

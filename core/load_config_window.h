#pragma once
// LoadConfigDialog, "Load Tolvane": reads an init.txt back into the main window and the advanced options.
#include "init_reader.h"
#include "main_form.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class LoadConfigDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoadConfigDialog(MainForm &form, QWidget *parent = nullptr);

    // "Load File": asks, empties the rotation, reads the chosen file into the controls.
    void Command1_Click();
    // "Cancel": closes without reading.
    void Command2_Click();
    // Switches the main window to advanced mode and ticks includeAdvanced.
    void Activate_Advanced();

    QLabel *Label1;
    QLabel *Label2;
    QComboBox *Combo1;   // "Halo CE Directory" or "A Specified Path"
    QLabel *Label3;
    QLineEdit *Text1;    // the specified path, file name included
    QPushButton *Command1;
    QPushButton *Command2;

private:

    MainForm &form;
    bool advancedDone = false;   // advanced mode already switched on by this load
};

// Menu "Load A Configuration File": opens LoadConfigDialog modally over the main window.
void showLoadConfigDialog(MainForm &form);

} // namespace core

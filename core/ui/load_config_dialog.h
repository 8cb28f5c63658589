#pragma once
// "Load Tolvane": reads an init.txt back into the main window and the advanced options.
#include "core/init_reader.h"
#include "core/main_form.h"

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

    QLabel *introLabel;
    QLabel *loadFromLabel;
    QComboBox *loadFromCombo;   // "Halo CE Directory" or "A Specified Path"
    QLabel *specifiedPathLabel;
    QLineEdit *specifiedPathEdit;   // the specified path, file name included
    QPushButton *browseButton;   // "Browse...": the system's file chooser fills the specified path
    QPushButton *loadFileButton;
    QPushButton *cancelButton;

private slots:
    // "Load File": asks, reads and scans the chosen file whole, and only then puts it into the main
    // window (its rotation and other commands replaced); a file that fails changes nothing.
    void onLoadFileClicked();
    // "Browse...": the file chosen becomes the specified path, to be loaded with "Load File".
    void onBrowseClicked();
    // "Cancel": closes without reading.
    void onCancelClicked();

private:
    MainForm &form;
};

// The menu's "Load A Configuration File": opens the window modally over the main window.
void showLoadConfigDialog(MainForm &form);

}   // namespace core

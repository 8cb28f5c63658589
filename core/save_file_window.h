#pragma once
// SaveFileDialog, "Save File": writes init.txt into a folder and under a file name that the user picks,
// then offers to start the server directly.
#include "main_form.h"

#include "platform/file_controls.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class SaveFileDialog : public QDialog {
    Q_OBJECT
public:
    explicit SaveFileDialog(MainForm &form, QWidget *parent = nullptr);

    QLabel *Label1;
    platform::DriveList *Drive1;
    platform::FolderList *Dir1;
    QLabel *Label2;
    QLineEdit *Text1;
    QLabel *Label3;
    QLineEdit *Text2;
    QPushButton *Command1;
    QPushButton *Command2;

    void Command1_Click();   // "Save Here"
    void Command2_Click();   // "Cancel"
    void Drive1_Change(const platform::Drive &drive);
    void Dir1_Change(const QString &hostFolder);

private:
    // Start_Server of this window: closes it unless starting the server failed.
    void Start_Server();
    void showFolder(const QString &hostFolder);

    MainForm &form;
    platform::DriveFolderMemory driveFolders;
};

} // namespace core

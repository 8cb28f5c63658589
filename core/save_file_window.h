#pragma once
// Form6, "Save File": writes init.txt into a folder and under a file name that the user picks,
// then offers to start the server directly.
#include "main_controls.h"

#include "platform/file_controls.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class Form6 : public QDialog {
    Q_OBJECT
public:
    explicit Form6(Main_Controls &controls, QWidget *parent = nullptr);

    QLabel *Label1;
    platform::Drive_List *Drive1;
    platform::Dir_List *Dir1;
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

    Main_Controls &controls;
    platform::Drive_Folders driveFolders;
};

} // namespace core

#pragma once
// "Add New Map": picks a map file anywhere on the machine and copies or moves it into the maps folder.
#include "platform/file_controls.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace maps {

class AddMapDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddMapDialog(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    platform::DriveList *Drive1 = nullptr;
    QLabel *Label2 = nullptr;
    platform::FolderList *Dir1 = nullptr;
    platform::FileList *File1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

    void Drive1_Change(const platform::Drive &drive);
    void Dir1_Change(const QString &hostFolder);
    void Command1_Click();   // Move To Maps (Cut)
    void Command2_Click();   // Copy To Maps (Copy)
    void Command3_Click();   // Cancel

    // The window has no close box: only "Cancel" closes it, not Escape nor the system.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The selected file's host path and where it goes; false (after the warning) when none is selected.
    bool chosenFile(QString &source, QString &target);
    void copyFailed();
    platform::DriveFolderMemory driveFolders;
    bool closing = false;
};

} // namespace maps

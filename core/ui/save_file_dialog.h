#pragma once
// "Save File": writes init.txt into a folder and under a file name that the user picks, then
// offers to start the server directly.
#include "core/main_form.h"

#include "platform/ui/drive_list.h"
#include "platform/ui/folder_list.h"
#include "platform/ui/drive_folder_memory.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class SaveFileDialog : public QDialog {
    Q_OBJECT
public:
    explicit SaveFileDialog(MainForm &form, QWidget *parent = nullptr);

    QLabel *promptLabel;
    platform::DriveList *driveList;
    platform::FolderList *folderList;
    QLabel *folderLabel;
    QLineEdit *folderEdit;   // the folder to save in, as shown
    QLabel *fileNameLabel;
    QLineEdit *fileNameEdit;
    QPushButton *saveHereButton;
    QPushButton *cancelButton;

    // Whether this window offered to start the server (it saved the file), whatever the answer: the
    // user is not asked a second time.
    bool offeredStart() const { return startOffered; }

private slots:
    // "Save Here": writes the file into the folder shown, then offers to start the server.
    void onSaveHereClicked();
    // "Cancel": asks before closing without saving.
    void onCancelClicked();
    void onDriveChanged(const platform::Drive &drive);
    void onFolderChanged(const QString &hostFolder);

private:
    // Offers to start the server; closes the window unless starting it failed.
    void startServer(const QString &initFileHost);
    void showFolder(const QString &hostFolder);

    MainForm &form;
    platform::DriveFolderMemory driveFolders;
    bool startOffered = false;
};

}   // namespace core

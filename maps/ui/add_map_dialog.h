#pragma once
// "Add New Map": picks a map file anywhere on the machine and copies or moves it into the maps folder.
#include "platform/ui/drive_list.h"
#include "platform/ui/folder_list.h"
#include "platform/ui/file_list.h"
#include "platform/ui/drive_folder_memory.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace maps {

class AddMapDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddMapDialog(QWidget *parent = nullptr);

    QLabel *driveLabel = nullptr;
    platform::DriveList *driveList = nullptr;
    QLabel *folderLabel = nullptr;
    platform::FolderList *folderList = nullptr;
    platform::FileList *fileList = nullptr;   // the map files of the folder shown
    QPushButton *moveButton = nullptr;   // "Move To Maps (Cut)"
    QPushButton *copyButton = nullptr;   // "Copy To Maps (Copy)"
    QPushButton *cancelButton = nullptr;

    // The window has no close box: only "Cancel" closes it, not Escape nor the system.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onDriveChanged(const platform::Drive &drive);
    void onFolderChanged(const QString &hostFolder);
    void onMoveClicked();
    void onCopyClicked();
    void onCancelClicked();

private:
    // The selected file's host path and where it goes; false (after the warning) when none is selected.
    bool chosenFile(QString &source, QString &target);
    void warnCopyFailed();
    platform::DriveFolderMemory driveFolders;
    bool closing = false;
};

}   // namespace maps

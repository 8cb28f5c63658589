#pragma once
// "Add New Map": picks a map file anywhere on the machine and copies or moves it into the maps folder,
// or copies the maps chosen in the system's file chooser.
#include "platform/ui/drive_list.h"
#include "platform/ui/folder_list.h"
#include "platform/ui/file_list.h"
#include "platform/ui/drive_folder_memory.h"

#include "platform/failure.h"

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
    QPushButton *browseButton = nullptr;   // "Browse...": the system's file chooser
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
    // "Browse...": copies each map chosen in the file chooser as "Copy To Maps" does, then shows
    // their folder in the lists.
    void onBrowseClicked();
    void onCancelClicked();

private:
    // The selected file's host path and where it goes; false (after the warning) when none is selected.
    bool chosenFile(QString &source, QString &target);
    // The file called name in hostFolder and where it goes; false (after the warning) when the name
    // is not one plain file name.
    bool fileAndTarget(const QString &hostFolder, const QString &name, QString &source, QString &target);
    // The copy with the offer of administrator rights, its failure shown (fromList: a file of the file
    // list, whose name may be one the host cannot decode; mapName: named in the box, when several
    // files are copied at once). False when the user has been told already (No to the offer).
    bool copyToMaps(const QString &source, const QString &target, bool fromList, const QString &mapName = {});
    // The failure box, with the system's reason; copied: a move whose copy is in the maps folder.
    void warnCopyFailed(const platform::Failure &failure, bool copied, const QString &mapName = {});
    // The failure of the chosen file, or why a file whose name the host cannot decode fails.
    platform::Failure undecodableOr(platform::Failure failure) const;
    // After a copy or move: the file list as the folder now is, the chosen file still chosen.
    void showFolderAsItIs();
    platform::DriveFolderMemory driveFolders;
    bool closing = false;
};

}   // namespace maps

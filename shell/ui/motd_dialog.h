#pragma once
// "MOTD": edits the message of the day within its budget, loads and saves it whole as motd.txt in
// the game folder; a file picker beside it takes the first line of another text file.
#include "platform/ui/drive_list.h"
#include "platform/ui/folder_list.h"
#include "platform/ui/file_list.h"
#include "platform/ui/drive_folder_memory.h"
#include "shell/ui/motd_edit.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace shell {

class MotdDialog : public QDialog {
    Q_OBJECT
public:
    explicit MotdDialog(QWidget *parent = nullptr);

    // Outer width in twips: 4905 narrow, 8505 wide.
    int outerWidthTwips() const;

    QLabel *instructionsLabel;
    MotdEdit *messageEdit;
    QLabel *remainingLabel;
    QPushButton *saveButton;   // "Save MOTD"
    QPushButton *saveToButton;   // "Save To...": widens the window to the file picker, or narrows it
    QPushButton *cancelButton;
    QGroupBox *pickerFrame;   // the file picker, beyond the right edge of the narrow window
    platform::DriveList *driveList;
    platform::FolderList *folderList;
    platform::FileList *fileList;
    QPushButton *loadFileButton;
    QPushButton *pickerCancelButton;   // narrows the window again

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void onMessageChanged();
    void onSaveClicked();
    void onSaveToClicked();
    void onLoadFileClicked();
    void onPickerCancelClicked();
    void onDriveChanged(const platform::Drive &drive);
    void onFolderChanged(const QString &hostFolder);

private:
    // Shows the message of motd.txt in the game folder, when there is one.
    void loadSavedMessage();
    void setOuterWidth(int twips);
    bool activated = false;
    platform::DriveFolderMemory driveFolders;
};

// "Include MOTD" of the main window: opens MotdDialog modally over parent.
void showMotdDialog(QWidget *parent);

}   // namespace shell

#pragma once
// "MOTD": edits the message of the day within its budget, loads and saves it whole as motd.txt in
// the game folder; a file picker beside it takes the first line of another text file.
#include "platform/file_controls.h"

#include <QDialog>
#include <QPlainTextEdit>

class QGroupBox;
class QLabel;
class QPushButton;

namespace shell {

// A several-line box that never holds more than the message budget: typing, pasting, dropping and
// the program's own text all stop at the limit.
class MotdEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MotdEdit(QWidget *parent = nullptr);
    // Puts a line of a file into the box, cut to the budget.
    void setMessage(const QString &text);
    // Puts the text of a message file into the box, every line of it, cut to the budget.
    void setFileText(const QString &fileText);
    // The text as the budget and the file see it: typed breaks as "\n", a file's lone line feeds
    // as line separators (plain text would turn both into "\n").
    QString message() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void setBoxText(const QString &boxText);
    // The box's text less the current selection, which an insertion replaces.
    QString textOutsideSelection() const;
    void enforceBudget();
};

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

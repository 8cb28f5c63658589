#pragma once
// "MOTD": edits the message of the day within its budget and saves it as motd.txt in the game
// folder; a file picker beside it takes the first line of another text file.
#include "platform/file_controls.h"

#include <QDialog>
#include <QPlainTextEdit>

class QGroupBox;
class QLabel;
class QPushButton;

namespace shell {

// A several-line box that never holds more than the message budget: typing, pasting, dropping and
// the program's own text all stop at the limit.
class MotdBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MotdBox(QWidget *parent = nullptr);
    // Puts a line of a file into the box, cut to the budget.
    void setMessage(const QString &text);
    // The text as the budget and the file see it: typed breaks as "\n", a file's lone line feeds
    // as line separators (plain text would turn both into "\n").
    QString message() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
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

    // Handlers, public so that tests can run them as the window's events would.
    void Form_Activate();
    void Text1_Change();
    void Command1_Click();   // "Save MOTD"
    void Command2_Click();   // "Save To..."
    void Command3_Click();   // "Cancel"
    void Command4_Click();   // "Load File"
    void Command5_Click();   // "Cancel" in the frame
    void Drive1_Change(const platform::Drive &drive);
    void Dir1_Change(const QString &hostFolder);

    QLabel *Label1;
    MotdBox *Text1;
    QLabel *Label2;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QGroupBox *Frame1;
    platform::DriveList *Drive1;
    platform::FolderList *Dir1;
    platform::FileList *File1;
    QPushButton *Command4;
    QPushButton *Command5;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setOuterWidth(int twips);
    bool activated = false;
    platform::DriveFolderMemory driveFolders;
};

// "Include MOTD": opens MotdDialog modally over parent.
void showMotdDialog(QWidget *parent);

} // namespace shell

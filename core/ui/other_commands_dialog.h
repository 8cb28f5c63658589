#pragma once
// "Other Commands": the commands of init.txt that Tolvane has no box for, one a line, as a loaded
// file held them or the user added them. Both writers write them as they stand, just before the
// map cycle begins.
#include "core/main_form.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace core {

class OtherCommandsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OtherCommandsDialog(MainForm &form, QWidget *parent = nullptr);

    // The commands as the window shows them now.
    QStringList commands() const;

    QLabel *introLabel;
    QListWidget *commandsList;
    QLabel *commandLabel;
    QLineEdit *commandEdit;
    QPushButton *addButton;
    QPushButton *removeButton;
    QPushButton *okButton;
    QPushButton *cancelButton;

private slots:
    // "Add": appends the typed command, or warns why it cannot be one.
    void onAddClicked();
    // "Remove": removes the selected command; warns when none is selected.
    void onRemoveClicked();
    // "Ok": a command still in the box is added first, as Add adds it (a refused one keeps the
    // window open with its warning); then the main window takes the commands as shown, and the
    // window closes.
    void onOkClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Adds the typed command; false, after the warning, when it cannot be one.
    bool addTypedCommand();
    // Text of several lines brought into the command box (the box's own text with it): each line
    // that is not blank is added as a command by Add's rules, or, when one of them cannot be one,
    // none is, and the warning names that line.
    void addPastedLines(const QString &text);
    // Appends the commands to the list and empties the command box.
    void appendCommands(const QStringList &commands);

    MainForm &form;
};

// The Configuration menu's "Other Commands...": opens the window modally over the main window.
void showOtherCommandsDialog(MainForm &form);

}   // namespace core

#include "core/ui/other_commands_dialog.h"

#include "core/other_commands.h"
#include "platform/ui/row_grid.h"

#include "platform/dialogs.h"
#include "platform/ui/form_layout.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QPushButton>

namespace core {

OtherCommandsDialog::OtherCommandsDialog(MainForm &mainForm, QWidget *parent) : QDialog(parent), form(mainForm)
{
    using platform::button;
    using platform::twipsRect;
    platform::setUpFixedDialog(this, "OtherCommandsDialog", QStringLiteral("Other Commands"),
                               platform::OuterTwips{6090, 5520});
    setFont(platform::tahoma(8.25));

    TOLVANE_CONTROL(introLabel, platform::label, this,
                    QStringLiteral("Commands of the server configuration file that Tolvane has no box "
                                   "for, one a line. They are written as they stand, in this order, "
                                   "just before sv_mapcycle_begin."),
                    twipsRect(120, 120, 5760, 735));
    introLabel->setWordWrap(true);

    TOLVANE_CONTROL(commandsList, platform::place, new QListWidget(this), twipsRect(120, 900, 5760, 2610));
    const QStringList kept = form.otherCommands();
    commandsList->addItems(kept);
    platform::fitRowGrid(commandsList, kept);

    TOLVANE_CONTROL(commandLabel, platform::boldLabel, this, QStringLiteral("Command:"),
                    twipsRect(120, 3645, 1095, 255));
    TOLVANE_CONTROL(commandEdit, platform::textBox, this, twipsRect(1200, 3615, 4680, 285));
    TOLVANE_CONTROL(addButton, button, this, QStringLiteral("Add"), twipsRect(1200, 4020, 1335, 375));
    TOLVANE_CONTROL(removeButton, button, this, QStringLiteral("Remove"), twipsRect(2640, 4020, 1335, 375));
    TOLVANE_CONTROL(okButton, button, this, QStringLiteral("Ok"), twipsRect(3105, 4620, 1335, 375));
    TOLVANE_CONTROL(cancelButton, button, this, QStringLiteral("Cancel"), twipsRect(4545, 4620, 1335, 375));
    // Enter in the command box adds the command; no button takes it from there.
    for (QPushButton *each : {addButton, removeButton, okButton, cancelButton})
        each->setAutoDefault(false);

    connect(addButton, &QPushButton::clicked, this, &OtherCommandsDialog::onAddClicked);
    connect(commandEdit, &QLineEdit::returnPressed, this, &OtherCommandsDialog::onAddClicked);
    connect(removeButton, &QPushButton::clicked, this, &OtherCommandsDialog::onRemoveClicked);
    commandsList->installEventFilter(this);
    connect(okButton, &QPushButton::clicked, this, &OtherCommandsDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    platform::centreOnScreen(this);
}

QStringList OtherCommandsDialog::commands() const
{
    QStringList shown;
    shown.reserve(commandsList->count());
    for (int row = 0; row < commandsList->count(); ++row)
        shown.append(commandsList->item(row)->text());
    return shown;
}

void OtherCommandsDialog::onAddClicked() { addTypedCommand(); }

bool OtherCommandsDialog::addTypedCommand()
{
    const QString command = commandEdit->text();
    if (const std::optional<QString> refusal = otherCommandRefusal(command)) {
        platform::warn(*refusal, this);
        commandEdit->setFocus();
        return false;
    }
    commandsList->addItem(command);
    platform::fitRowGrid(commandsList, {command});
    commandsList->scrollToBottom();
    commandEdit->clear();
    commandEdit->setFocus();
    return true;
}

bool OtherCommandsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key in the list removes the selected command, as Remove does.
    if (watched == commandsList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Delete)) {
        if (!commandsList->selectedItems().isEmpty())
            onRemoveClicked();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void OtherCommandsDialog::onRemoveClicked()
{
    const QList<QListWidgetItem *> selected = commandsList->selectedItems();
    if (selected.isEmpty()) {
        platform::warn(QStringLiteral("There is no command selected to remove!"), this);
        return;
    }
    delete commandsList->takeItem(commandsList->row(selected.first()));
    commandsList->clearSelection();
    commandsList->setCurrentRow(-1);
}

void OtherCommandsDialog::onOkClicked()
{
    // What was typed and not yet added is not lost; a box of blanks holds nothing to add.
    if (!commandEdit->text().trimmed().isEmpty() && !addTypedCommand())
        return;
    form.setOtherCommands(commands());
    accept();
}

void showOtherCommandsDialog(MainForm &form)
{
    OtherCommandsDialog window(form, form.boxParent());
    window.exec();
}

}   // namespace core

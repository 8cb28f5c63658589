#include "core/ui/other_commands_dialog.h"

#include "core/init_reader.h"
#include "core/other_commands.h"
#include "platform/ui/row_grid.h"

#include "platform/dialogs.h"
#include "platform/files/text_file.h"
#include "platform/ui/form_layout.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QPushButton>
#include <QValidator>
#include <functional>
#include <utility>

namespace core {
namespace {

// Text brought into the command box with a line break in it (pasted, dropped) is several commands:
// the box keeps the text it had, and the box's text with the brought one goes to take, later, to be
// added line by line.
class SeveralLines : public QValidator {
public:
    SeveralLines(QObject *parent, std::function<void(const QString &)> taker)
        : QValidator(parent), take(std::move(taker))
    {
    }

    State validate(QString &input, int &) const override
    {
        if (platform::firstLineBreak(input) < 0)
            return Acceptable;
        take(input);
        return Invalid;
    }

private:
    std::function<void(const QString &)> take;
};

// The lines of text, a CR LF being one break.
QStringList linesOf(const QString &text)
{
    QStringList lines{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!platform::isLineBreak(text[i])) {
            lines.last() += text[i];
            continue;
        }
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        lines.append(QString());
    }
    return lines;
}

}   // namespace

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
                                   "just before %1.")
                        .arg(kMapcycleBegin),
                    twipsRect(120, 120, 5760, 735));
    introLabel->setWordWrap(true);

    TOLVANE_CONTROL(commandsList, platform::place, new QListWidget(this), twipsRect(120, 900, 5760, 2610));
    const QStringList kept = form.otherCommands();
    commandsList->addItems(kept);
    platform::fitRowGrid(commandsList, kept);

    TOLVANE_CONTROL(commandLabel, platform::boldLabel, this, QStringLiteral("Command:"),
                    twipsRect(120, 3645, 1095, 255));
    TOLVANE_CONTROL(commandEdit, platform::place, new QLineEdit(this), twipsRect(1200, 3615, 4680, 285));
    // Later, once the box has put its own text back: boxes are not shown from inside its edit.
    commandEdit->setValidator(new SeveralLines(commandEdit, [this](const QString &text) {
        QMetaObject::invokeMethod(
            this, [this, text] { addPastedLines(text); }, Qt::QueuedConnection);
    }));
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
    appendCommands({command});
    return true;
}

void OtherCommandsDialog::appendCommands(const QStringList &commands)
{
    commandsList->addItems(commands);
    platform::fitRowGrid(commandsList, commands);
    commandsList->scrollToBottom();
    commandEdit->clear();
    commandEdit->setFocus();
}

void OtherCommandsDialog::addPastedLines(const QString &text)
{
    // The box put its own text back after text brought in by the user; a text the program set stays
    // as set, and Add refuses it.
    if (platform::firstLineBreak(commandEdit->text()) >= 0)
        return;
    QStringList commands;
    const QStringList lines = linesOf(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (commandOf(lines[i]).isEmpty())
            continue;   // an empty line, or blanks: nothing to add
        if (const std::optional<QString> refusal = otherCommandRefusal(lines[i])) {
            platform::warn(QStringLiteral("The pasted text was not added: its line %1 (%2) cannot be a "
                                          "command.\r\n\r\n")
                                   .arg(i + 1)
                                   .arg(lines[i]) +
                               *refusal,
                           this);
            commandEdit->setFocus();
            return;
        }
        commands.append(lines[i]);
    }
    if (!commands.isEmpty())
        appendCommands(commands);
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

#include "dialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {
QtDialogs realDialogs;
Dialogs *current = nullptr;
QString &title()
{
    static QString text;
    return text;
}
std::vector<void (*)()> &cleanups()
{
    static std::vector<void (*)()> list;
    return list;
}
} // namespace

Dialogs &dialogs() { return current ? *current : realDialogs; }
void setApplicationTitle(const QString &text) { title() = text; }
QString applicationTitle() { return title(); }

void setDialogs(Dialogs *replacement) { current = replacement; }
void addEndOfProgramCleanup(void (*cleanup)()) { cleanups().push_back(cleanup); }

Answer QtDialogs::message(QWidget *parent, const QString &text, Icon icon, Buttons buttons)
{
    QMessageBox box(parent);
    box.setWindowTitle(applicationTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

QString QtDialogs::input(QWidget *parent, const QString &title, const QString &prompt,
                          const QString &initial)
{
    QInputDialog box(parent);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(initial);
    box.setInputMode(QInputDialog::TextInput);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

void QtDialogs::endProgram(int exitCode)
{
    for (auto cleanup : cleanups())
        cleanup();
    // At once: no further handler runs and no window gets a chance to ask anything.
    std::_Exit(exitCode);
}

Answer ScriptedDialogs::message(QWidget *, const QString &text, Icon icon, Buttons buttons)
{
    Box_Record record;
    record.kind = Box_Record::Kind::Message;
    record.icon = icon;
    record.buttons = buttons;
    record.text = text;
    boxes.append(record);
    if (onBox)
        onBox(record);
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (answers.empty()) {
        ++unexpected;
        return Answer::No;
    }
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

QString ScriptedDialogs::input(QWidget *, const QString &title, const QString &prompt,
                                const QString &initial)
{
    Box_Record record;
    record.kind = Box_Record::Kind::Input;
    record.title = title;
    record.text = prompt;
    record.initial = initial;
    boxes.append(record);
    if (onBox)
        onBox(record);
    if (inputs.empty()) {
        ++unexpected;
        return QString();
    }
    QString answer = inputs.front();
    inputs.pop_front();
    return answer;
}

void ScriptedDialogs::endProgram(int exitCode)
{
    Box_Record record;
    record.kind = Box_Record::Kind::End;
    record.exitCode = exitCode;
    boxes.append(record);
    ended = true;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const auto &box : boxes)
        if (box.kind == Box_Record::Kind::Message)
            result.append(box.text);
    return result;
}

void ScriptedDialogs::clear()
{
    boxes.clear();
    answers.clear();
    inputs.clear();
    unexpected = 0;
    ended = false;
}

} // namespace platform

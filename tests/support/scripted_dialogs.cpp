#include "scripted_dialogs.h"

namespace test {

Answer ScriptedDialogs::message(QWidget *, const QString &text, Icon icon, Buttons buttons, Answer defaultAnswer)
{
    BoxRecord record;
    record.kind = BoxRecord::Kind::Message;
    record.icon = icon;
    record.buttons = buttons;
    record.defaultAnswer = defaultAnswer;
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

QString ScriptedDialogs::input(QWidget *, const QString &title, const QString &prompt, const QString &initial)
{
    BoxRecord record;
    record.kind = BoxRecord::Kind::Input;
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
    BoxRecord record;
    record.kind = BoxRecord::Kind::End;
    record.exitCode = exitCode;
    boxes.append(record);
    ended = true;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const auto &box : boxes)
        if (box.kind == BoxRecord::Kind::Message)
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

}   // namespace test

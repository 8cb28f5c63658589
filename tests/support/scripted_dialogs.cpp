/*
 * Plays the user for the boxes a program opens in a test. Each box method fills a BoxRecord,
 * appends it to boxes, calls onBox and only then takes from the queue for its kind, so an onBox
 * callback can still queue the reply to the box it is looking at. Questions, inputs and file
 * choosers have separate queues but share the unexpected count. Ending the program is only
 * recorded: control returns to the caller.
 */
#include "scripted_dialogs.h"

#include <utility>

namespace test {
namespace {

// The next answer queued, or fallback counted as unexpected when none is left.
template <typename T> T next(std::deque<T> &queue, int &unexpected, T fallback)
{
    // With nothing queued, a question gets No, an input box a null string and a file chooser an
    // empty list.
    if (queue.empty()) {
        ++unexpected;
        return fallback;
    }
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

}   // namespace

Answer ScriptedDialogs::ask(const BoxRecord &record)
{
    boxes.append(record);
    if (onBox)
        onBox(record);
    // An Ok box uses up no answer: with one Yes queued, an Ok box followed by a question gives
    // that Yes to the question.
    if (record.buttons == Buttons::Ok)
        return Answer::Ok;
    return next(answers, unexpected, Answer::No);
}

Answer ScriptedDialogs::message(QWidget *, const QString &text, Icon icon, Buttons buttons, Answer defaultAnswer)
{
    BoxRecord record;
    record.kind = BoxRecord::Kind::Message;
    record.icon = icon;
    record.buttons = buttons;
    record.defaultAnswer = defaultAnswer;
    record.text = text;
    return ask(record);
}

Answer ScriptedDialogs::questionNeedingRights(QWidget *, const QString &text)
{
    BoxRecord record;
    record.kind = BoxRecord::Kind::Message;
    record.icon = Icon::Question;
    record.buttons = Buttons::YesNo;
    // Recorded for tests to check; ask never reads it, so with nothing queued the answer is still
    // No.
    record.defaultAnswer = Answer::Yes;
    record.yesNeedsRights = true;
    record.text = text;
    return ask(record);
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
    return next(inputs, unexpected, QString());
}

QStringList ScriptedDialogs::chooseFiles(const FileChoice &choice, bool manyFiles)
{
    BoxRecord record;
    record.kind = BoxRecord::Kind::FileChooser;
    record.title = choice.title;
    record.folder = choice.folder;
    record.filter = choice.filter;
    record.manyFiles = manyFiles;
    boxes.append(record);
    if (onBox)
        onBox(record);
    return next(chosenFiles, unexpected, QStringList());
}

QString ScriptedDialogs::openFile(QWidget *, const FileChoice &choice)
{
    const QStringList chosen = chooseFiles(choice, false);
    // One queued list serves one chooser, so paths after the first are dropped, not kept for the
    // next.
    return chosen.isEmpty() ? QString() : chosen.first();
}

QStringList ScriptedDialogs::openFiles(QWidget *, const FileChoice &choice) { return chooseFiles(choice, true); }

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
    // onBox is left in place.
    boxes.clear();
    answers.clear();
    inputs.clear();
    chosenFiles.clear();
    unexpected = 0;
    ended = false;
}

}   // namespace test

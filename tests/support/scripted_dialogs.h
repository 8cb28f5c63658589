#pragma once
// The box answerer of the suites: records every box and answers from queues.
#include "platform/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <initializer_list>

namespace test {

using platform::Answer;
using platform::Buttons;
using platform::Dialogs;
using platform::FileChoice;
using platform::Icon;

// What a scripted answerer saw.
struct BoxRecord {
    enum class Kind { Message, Input, FileChooser, End } kind = Kind::Message;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::Ok;   // the button Enter presses
    bool yesNeedsRights = false;   // Yes carries the shield: administrator rights are asked for
    QString text;   // message text, or the input box's prompt
    QString title;   // input boxes and file choosers only
    QString initial;   // input boxes only
    QString folder;   // file choosers only: the folder it opens in
    QString filter;   // file choosers only
    bool manyFiles = false;   // a chooser of one or more files
    int exitCode = 0;   // program ends only
};

// For tests: records every box and answers from queues. A Yes/No box with nothing queued is
// answered No and counted as unexpected, so a forgotten answer never says Yes by accident; so is a
// file chooser, which is then cancelled.
class ScriptedDialogs final : public Dialogs {
public:
    using Dialogs::message;
    Answer message(QWidget *parent, const QString &text, Icon icon, Buttons buttons, Answer defaultAnswer) override;
    Answer questionNeedingRights(QWidget *parent, const QString &text) override;
    QString input(QWidget *parent, const QString &title, const QString &prompt, const QString &initial) override;
    QString openFile(QWidget *parent, const FileChoice &choice) override;
    QStringList openFiles(QWidget *parent, const FileChoice &choice) override;
    void endProgram(int exitCode) override;

    void queueAnswer(Answer answer) { answers.push_back(answer); }
    void queueAnswers(std::initializer_list<Answer> list) { answers.insert(answers.end(), list); }
    void queueInput(const QString &text) { inputs.push_back(text); }
    // What the next file chooser gives: host paths, or none for Cancel (a chooser of one file
    // takes the first).
    void queueChosenFiles(const QStringList &paths) { chosenFiles.push_back(paths); }

    // Called while a box is "open", before it is answered (to look at the windows behind it).
    std::function<void(const BoxRecord &)> onBox;

    QList<BoxRecord> boxes;
    std::deque<Answer> answers;
    std::deque<QString> inputs;
    std::deque<QStringList> chosenFiles;
    int unexpected = 0;
    bool ended = false;

    QStringList texts() const;   // the texts of the message boxes, in order
    void clear();

private:
    Answer ask(const BoxRecord &record);
    QStringList chooseFiles(const FileChoice &choice, bool manyFiles);
};

}   // namespace test

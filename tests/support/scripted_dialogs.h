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
using platform::Icon;

// What a scripted answerer saw.
struct BoxRecord {
    enum class Kind { Message, Input, End } kind = Kind::Message;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::Ok;   // the button Enter presses
    bool yesNeedsRights = false;   // Yes carries the shield: administrator rights are asked for
    QString text;   // message text, or the input box's prompt
    QString title;   // input boxes only
    QString initial;   // input boxes only
    int exitCode = 0;   // program ends only
};

// For tests: records every box and answers from queues. A Yes/No box with nothing queued is
// answered No and counted as unexpected, so a forgotten answer never says Yes by accident.
class ScriptedDialogs final : public Dialogs {
public:
    using Dialogs::message;
    Answer message(QWidget *parent, const QString &text, Icon icon, Buttons buttons, Answer defaultAnswer) override;
    Answer questionNeedingRights(QWidget *parent, const QString &text) override;
    QString input(QWidget *parent, const QString &title, const QString &prompt, const QString &initial) override;
    void endProgram(int exitCode) override;

    void queueAnswer(Answer answer) { answers.push_back(answer); }
    void queueAnswers(std::initializer_list<Answer> list) { answers.insert(answers.end(), list); }
    void queueInput(const QString &text) { inputs.push_back(text); }

    // Called while a box is "open", before it is answered (to look at the windows behind it).
    std::function<void(const BoxRecord &)> onBox;

    QList<BoxRecord> boxes;
    std::deque<Answer> answers;
    std::deque<QString> inputs;
    int unexpected = 0;
    bool ended = false;

    QStringList texts() const;   // the texts of the message boxes, in order
    void clear();

private:
    Answer ask(const BoxRecord &record);
};

}   // namespace test

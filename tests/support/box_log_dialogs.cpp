/*
 * Stands in for the user at the program's boxes. Answers come from a script file, one line each,
 * and are used up in the order the boxes ask. Each box is first written as one tab-separated line
 * to a log beside the script, then answered from the queue. The program's end is logged the same
 * way before the process ends.
 */
#include "box_log_dialogs.h"

#include <QFile>

namespace test {

using platform::dialogs;
using platform::endProcess;
using platform::setDialogs;

// Returns null when the variable is unset or empty. Otherwise the caller must keep the result:
// setDialogs gets a bare pointer, and destroying the object takes the hook out again.
std::unique_ptr<BoxLogDialogs> BoxLogDialogs::installFromEnvironment()
{
    const QString script = qEnvironmentVariable(kVariable);
    if (script.isEmpty())
        return nullptr;
    QStringList answers;
    QFile file(script);
    // A script that cannot be opened still installs the hook, with no answers.
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &line : file.readAll().split('\n'))
            answers.append(QString::fromUtf8(line).remove(QLatin1Char('\r')));
    // Drops the empty piece after the last newline. Blank lines in between remain as empty
    // answers: "Yes", blank, "No" gives three.
    while (!answers.isEmpty() && answers.last().isEmpty())
        answers.removeLast();
    auto hook = std::make_unique<BoxLogDialogs>(answers, script + QStringLiteral(".log"));
    setDialogs(hook.get());
    return hook;
}

BoxLogDialogs::BoxLogDialogs(const QStringList &answers_, const QString &logPath_)
    : answers(answers_), logPath(logPath_)
{
}

BoxLogDialogs::~BoxLogDialogs()
{
    // Leaves a different hook alone if one has been installed since.
    if (&dialogs() == this)
        setDialogs(nullptr);
}

QString BoxLogDialogs::escaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        // The backslash is doubled so that a typed \n stays distinct from a line break.
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

void BoxLogDialogs::log(const QStringList &fields)
{
    QStringList parts;
    for (const QString &field : fields)
        parts.append(escaped(field));
    // Opened for each line, so that the record is whole however the program ends.
    QFile file(logPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write((parts.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
}

QString BoxLogDialogs::nextAnswer() { return answers.isEmpty() ? QString() : answers.takeFirst(); }

Answer BoxLogDialogs::question(const QString &text, Icon icon, const QString &buttons)
{
    // Indexed by the icon's number, so the order must match the Icon enumeration.
    static const char *const icons[] = {"information", "exclamation", "question", "critical"};
    log({QStringLiteral("message"), QLatin1String(icons[int(icon)]), buttons, text});
    // Takes no line from the script, as there is nothing to choose.
    if (buttons == QLatin1String("ok"))
        return Answer::Ok;
    // Anything but yes counts as No, including a blank line or a script that has run out.
    return nextAnswer().compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 ? Answer::Yes : Answer::No;
}

Answer BoxLogDialogs::message(QWidget *, const QString &text, Icon icon, Buttons buttons, Answer defaultAnswer)
{
    const QString shown = buttons != Buttons::YesNo     ? QStringLiteral("ok")
                          : defaultAnswer == Answer::No ? QStringLiteral("yesno-default-no")
                                                        : QStringLiteral("yesno");
    return question(text, icon, shown);
}

Answer BoxLogDialogs::questionNeedingRights(QWidget *, const QString &text)
{
    return question(text, Icon::Question, QStringLiteral("yesno-rights"));
}

QString BoxLogDialogs::input(QWidget *, const QString &title, const QString &prompt, const QString &initial)
{
    log({QStringLiteral("input"), title, prompt, initial});
    // The initial text is only logged; an empty answer returns empty text.
    return nextAnswer();
}

QStringList BoxLogDialogs::chooseFiles(const QString &kind, const FileChoice &choice)
{
    log({kind, choice.title, choice.folder, choice.filter});
    // One script line holds all chosen files, separated by tabs; an empty one gives an empty list,
    // as if cancelled.
    return nextAnswer().split(QLatin1Char('\t'), Qt::SkipEmptyParts);
}

QString BoxLogDialogs::openFile(QWidget *, const FileChoice &choice)
{
    const QStringList chosen = chooseFiles(QStringLiteral("open-file"), choice);
    return chosen.isEmpty() ? QString() : chosen.first();
}

QStringList BoxLogDialogs::openFiles(QWidget *, const FileChoice &choice)
{
    return chooseFiles(QStringLiteral("open-files"), choice);
}

void BoxLogDialogs::endProgram(int exitCode)
{
    log({QStringLiteral("end"), QString::number(exitCode)});
    endProcess(exitCode);
}

}   // namespace test

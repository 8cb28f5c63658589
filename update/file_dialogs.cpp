/*
 * Answers boxes from a queue of prepared lines and logs what was asked. Questions and input boxes
 * draw on the same queue, so the lines must stand in the order in which those boxes appear. Each
 * request is logged before its answer is taken, and endProgram closes the log before the program
 * ends.
 */
#include "file_dialogs.h"

namespace update {

std::unique_ptr<File_Dialogs> File_Dialogs::fromEnvironment()
{
    const QString script = qEnvironmentVariable(kVariable);
    if (script.isEmpty())
        return nullptr;
    QStringList answers;
    QFile file(script);
    // If the script cannot be opened the list stays empty, and the object is still made: questions
    // get No and inputs an empty text.
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &line : file.readAll().split('\n'))
            answers.append(QString::fromUtf8(line).remove(QLatin1Char('\r')));
    // A final line feed leaves an empty last part, dropped here. Blank lines in between stay and
    // use up a turn: "Yes\n\nNo\n" gives three answers.
    while (!answers.isEmpty() && answers.last().isEmpty())
        answers.removeLast();
    return std::make_unique<File_Dialogs>(answers, script + QStringLiteral(".log"));
}

File_Dialogs::File_Dialogs(const QStringList &answers, const QString &logPath)
    : answers_(answers), log_(logPath)
{
    // Append keeps the lines of earlier runs; unbuffered, each line is handed to the system at
    // once.
    log_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

QString File_Dialogs::escaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

void File_Dialogs::log(const QStringList &fields)
{
    QStringList parts;
    for (const QString &field : fields)
        parts.append(escaped(field));
    // Tabs and the line feed are added after escaping, so a raw one always separates.
    log_.write((parts.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
}

QString File_Dialogs::nextAnswer() { return answers_.isEmpty() ? QString() : answers_.takeFirst(); }

platform::Answer File_Dialogs::message(QWidget *, const QString &text, platform::Icon icon,
                                       platform::Buttons buttons)
{
    // Indexed by the value of icon, so the order must match platform::Icon.
    static const char *const icons[] = {"information", "exclamation", "question", "critical"};
    const bool question = buttons == platform::Buttons::YesNo;
    log({QStringLiteral("message"), QLatin1String(icons[int(icon)]),
         question ? QStringLiteral("yesno") : QStringLiteral("ok"), text});
    // A plain notice takes no answer from the queue.
    if (!question)
        return platform::Answer::Ok;
    return nextAnswer().compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0
               ? platform::Answer::Yes
               : platform::Answer::No;
}

QString File_Dialogs::input(QWidget *, const QString &title, const QString &prompt,
                            const QString &initial)
{
    log({QStringLiteral("input"), title, prompt, initial});
    // The initial text is only logged, never used as a fallback answer.
    return nextAnswer();
}

void File_Dialogs::endProgram(int exitCode)
{
    log({QStringLiteral("end"), QString::number(exitCode)});
    log_.close();
    // The real end, with whatever cleanups the program registered.
    platform::Qt_Dialogs().endProgram(exitCode);
}

} // namespace update

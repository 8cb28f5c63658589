#pragma once
// The start-up hook by which a test answers the boxes of the running program. When the
// environment variable TOLVANE_BOX_SCRIPT names a file, that file is read once at start-up, one
// answer a line ("Yes" or "No" for a question, any text for an input box), and every box and the
// program's end are appended to the same name followed by ".log", one a line:
//   message<TAB>icon<TAB>buttons<TAB>text      icon: information, exclamation, question, critical
//   input<TAB>title<TAB>prompt<TAB>initial     buttons: ok, yesno
//   end<TAB>exit code
// with backslash, carriage return, line feed and tab in texts written as \\, \r, \n and \t.
// A question with no answer left is answered No. Without the variable the real boxes show.
#include "platform/dialogs.h"

#include <QFile>
#include <QStringList>
#include <memory>

namespace update {

class File_Dialogs final : public platform::Dialogs {
public:
    static constexpr const char *kVariable = "TOLVANE_BOX_SCRIPT";
    // The answerer named by the environment, or none.
    static std::unique_ptr<File_Dialogs> fromEnvironment();

    File_Dialogs(const QStringList &answers, const QString &logPath);

    platform::Answer message(QWidget *parent, const QString &text, platform::Icon icon,
                             platform::Buttons buttons) override;
    QString input(QWidget *parent, const QString &title, const QString &prompt,
                  const QString &initial) override;
    void endProgram(int exitCode) override;

    // A text as it is written in the log.
    static QString escaped(const QString &text);

private:
    void log(const QStringList &fields);
    QString nextAnswer();

    QStringList answers_;
    QFile log_;
};

} // namespace update

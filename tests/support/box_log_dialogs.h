#pragma once
// The start-up hook by which a whole-program test answers the boxes of a running program. Only the
// test builds of the programs (update_for_tests, Tolvane_for_tests) install it; the shipped ones
// do not contain it, so that no file can answer a box their user never saw. When the environment
// variable TOLVANE_BOX_SCRIPT names a file at start-up, that file is read once, one answer a line
// ("Yes" or "No" for a question, any text for an input box, the paths chosen in a file chooser
// with a tab between two, an empty line to cancel it), and every box and the program's end are
// appended to the same name followed by ".log", one a line:
//   message<TAB>icon<TAB>buttons<TAB>text      icon: information, exclamation, question, critical
//   input<TAB>title<TAB>prompt<TAB>initial     buttons: ok, yesno, yesno-default-no (Enter says No),
//                                              yesno-rights (Yes carries the shield)
//   open-file<TAB>title<TAB>folder<TAB>filter  (open-files for a chooser of one or more files)
//   end<TAB>exit code
// with backslash, carriage return, line feed and tab in texts written as \\, \r, \n and \t.
// A question with no answer left is answered No, a file chooser cancelled. Without the variable
// the real boxes show.
// Ending the program stays real: the end-of-program cleanups run, then the process ends.
#include "platform/dialogs.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace test {

using platform::Answer;
using platform::Buttons;
using platform::Dialogs;
using platform::FileChoice;
using platform::Icon;

class BoxLogDialogs final : public Dialogs {
public:
    static constexpr const char *kVariable = "TOLVANE_BOX_SCRIPT";
    // The answerer named by the environment, installed for every box; none without the variable.
    static std::unique_ptr<BoxLogDialogs> installFromEnvironment();

    BoxLogDialogs(const QStringList &answers, const QString &logPath);
    // Puts the real boxes back if this answerer is the one installed.
    ~BoxLogDialogs() override;

    using Dialogs::message;
    Answer message(QWidget *parent, const QString &text, Icon icon, Buttons buttons, Answer defaultAnswer) override;
    Answer questionNeedingRights(QWidget *parent, const QString &text) override;
    QString input(QWidget *parent, const QString &title, const QString &prompt, const QString &initial) override;
    QString openFile(QWidget *parent, const FileChoice &choice) override;
    QStringList openFiles(QWidget *parent, const FileChoice &choice) override;
    void endProgram(int exitCode) override;

    // A text as it is written in the log.
    static QString escaped(const QString &text);

private:
    void log(const QStringList &fields);
    QString nextAnswer();
    Answer question(const QString &text, Icon icon, const QString &buttons);
    QStringList chooseFiles(const QString &kind, const FileChoice &choice);

    QStringList answers;
    QString logPath;
};

}   // namespace test

#pragma once
// Every message box, input box, file chooser and program end goes through here, so that tests can
// answer them.
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QWidget;

namespace platform {

enum class Icon { Information, Exclamation, Question, Critical };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

// What a file chooser shows: its caption, the folder it opens in (host form) and the files it
// offers, as a Qt name filter ("Map Files (*.map)", several joined by ";;").
struct FileChoice {
    QString title;
    QString folder;
    QString filter;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // defaultAnswer is the button that Enter presses: Ok for an OK box, Yes or No for a question.
    virtual Answer message(QWidget *parent, const QString &text, Icon icon, Buttons buttons, Answer defaultAnswer) = 0;
    // A question whose default is Yes, an OK box with its only button.
    Answer message(QWidget *parent, const QString &text, Icon icon, Buttons buttons)
    {
        return message(parent, text, icon, buttons, buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok);
    }
    // A question (Yes the default) whose Yes asks the system for administrator rights, so that the
    // consent prompt follows it: that button carries the system's shield.
    virtual Answer questionNeedingRights(QWidget *parent, const QString &text) = 0;
    // The text in the box when it was closed; a cancelled box gives an empty text.
    virtual QString input(QWidget *parent, const QString &title, const QString &prompt, const QString &initial) = 0;
    // The system's file chooser for opening: the host path of the file chosen, or the host paths
    // of the files chosen; empty when it was cancelled.
    virtual QString openFile(QWidget *parent, const FileChoice &choice) = 0;
    virtual QStringList openFiles(QWidget *parent, const FileChoice &choice) = 0;
    // Ends the program at once. A scripted answerer records it and returns; callers return
    // straight after it, so nothing else of theirs runs either way.
    virtual void endProgram(int exitCode) = 0;
    // Makes ready, off screen, what the first box of a program costs more than later ones (its
    // icons, found and drawn; its fonts and layout), so that the first opens as quickly: for a
    // window to call while it is idle. The work may go on in later turns of the event loop, while
    // parent lives. Boxes that show nothing have nothing to make ready.
    virtual void prepare(QWidget * /*parent*/) {}
};

// The title every real message box shows ("Tolvane", "Update"), set by each program's main. It is
// not Qt's application display name: some window systems append that to every window's caption.
void setApplicationTitle(const QString &title);
QString applicationTitle();

Dialogs &dialogs();
// The boxes shown when no replacement is set: a program installs its real ones once, at start.
void setDefaultDialogs(Dialogs *real);
// Installs another answerer (not owned); nullptr restores the real boxes.
void setDialogs(Dialogs *replacement);

// Run by the real endProgram before the process ends (for example to release a lock).
void addEndOfProgramCleanup(void (*cleanup)());
// Runs the cleanups, then ends the process at once: no further handler runs and no window gets
// a chance to ask anything.
[[noreturn]] void endProcess(int exitCode);

inline Answer messageBox(const QString &text, Icon icon = Icon::Information, Buttons buttons = Buttons::Ok,
                         QWidget *parent = nullptr)
{
    return dialogs().message(parent, text, icon, buttons);
}
// defaultAnswer No for a question whose Yes cannot be undone, so that Enter does not say it.
inline bool askYesNo(const QString &text, QWidget *parent = nullptr, Icon icon = Icon::Question,
                     Answer defaultAnswer = Answer::Yes)
{
    return dialogs().message(parent, text, icon, Buttons::YesNo, defaultAnswer) == Answer::Yes;
}
inline bool askYesNoWithRights(const QString &text, QWidget *parent = nullptr)
{
    return dialogs().questionNeedingRights(parent, text) == Answer::Yes;
}
inline void warn(const QString &text, QWidget *parent = nullptr)
{
    dialogs().message(parent, text, Icon::Exclamation, Buttons::Ok);
}
inline void inform(const QString &text, QWidget *parent = nullptr)
{
    dialogs().message(parent, text, Icon::Information, Buttons::Ok);
}
inline QString inputBox(const QString &title, const QString &prompt, const QString &initial, QWidget *parent = nullptr)
{
    return dialogs().input(parent, title, prompt, initial);
}
inline QString chooseOpenFile(const FileChoice &choice, QWidget *parent = nullptr)
{
    return dialogs().openFile(parent, choice);
}
inline QStringList chooseOpenFiles(const FileChoice &choice, QWidget *parent = nullptr)
{
    return dialogs().openFiles(parent, choice);
}
inline void endProgram(int exitCode = 0) { dialogs().endProgram(exitCode); }
inline void prepareBoxes(QWidget *parent) { dialogs().prepare(parent); }

}   // namespace platform

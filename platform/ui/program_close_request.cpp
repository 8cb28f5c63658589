#include "platform/ui/program_close_request.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QWidget>

namespace platform {
namespace {
// Closes a window as its close box would; one that refuses (a box without a way out) is hidden,
// which ends its event loop all the same.
void dismiss(QWidget *window)
{
    window->close();
    if (window->isVisible())
        window->hide();
}
}   // namespace

void closeProgramOnRequest(QWidget *mainWindow)
{
    // Each closed modal window uncovers the one it was opened over. The bound only guards against a
    // window that would reopen itself.
    for (int opened = 0; opened < 100; ++opened) {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == mainWindow)
            break;
        dismiss(modal);
    }
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != mainWindow && window->isVisible())
            dismiss(window);
    // The main window goes with the program. Hiding it first would show nothing more, and costs
    // time where hiding a window waits on the window manager (Wine without one waits 2 s a window),
    // time that the asking updater gives the program before it ends it.
    endProgram(0);
}

}   // namespace platform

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
    // Hidden, not closed: the main window's own close ends the program, which follows here once.
    if (mainWindow != nullptr)
        mainWindow->hide();
    endProgram(0);
}

}   // namespace platform

/*
 * Raises the shown main window first, so that a modal window raised after it ends up on top.
 */
#include "platform/ui/program_activation.h"

#include <QApplication>
#include <QWidget>

namespace platform {

QWidget *bringProgramToFront(QWidget *mainWindow)
{
    if (mainWindow == nullptr || !mainWindow->isVisible())
        return nullptr;
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    if (mainWindow->isMinimized())
        mainWindow->setWindowState(mainWindow->windowState() & ~Qt::WindowMinimized);
    mainWindow->raise();
    QWidget *front = QApplication::activeModalWidget();
    if (front == nullptr)
        front = mainWindow;
    front->raise();
    front->activateWindow();
    return front;
}

}   // namespace platform

#pragma once
// The running instance's answer to a later start (platform/instance/window_activation.h).
class QWidget;

namespace platform {

// Shows mainWindow (the window the program is on: the splash, then the main window) in front,
// restored when it was minimised, with the modal window open over it, if any, in front of it. Gives
// the window put in front; null when mainWindow is not shown.
QWidget *bringProgramToFront(QWidget *mainWindow);

}   // namespace platform

#pragma once
// The program's answer to a close request from outside (platform/instance/close_request.h).
class QWidget;

namespace platform {

// Closes every window of the program without a question, in order: the window in front first (an
// open box, then the modal window under it, down to the main window), then any other shown window;
// then ends the program with exit code 0, which closes mainWindow last. What was typed in a window
// is dropped, as its Cancel drops it; no handler that waited on a closed window goes on to act.
// mainWindow may be null (the request came before it opened).
void closeProgramOnRequest(QWidget *mainWindow);

}   // namespace platform

#pragma once
// The window state of a program that is started, written into the start-up record that
// CreateProcessW receives. Standard C++ only in this header.

struct _STARTUPINFOW;

namespace platform::win {

enum class StartWindow {
    Normal,      // a normal window that takes the focus
    Minimized,   // minimised, with the focus
};

// Sets the show command of the start-up record and lets a console program (the server, the command
// interpreter of a script) open a console window of its own, in which that state shows.
void applyWindowState(StartWindow state, unsigned long &creationFlags, _STARTUPINFOW &startupInfo);

} // namespace platform::win

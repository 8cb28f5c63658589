#pragma once
// Starting programs on Windows: the window state written into the start-up record that
// CreateProcessW receives, and opening a program the way the shell does. Standard C++ only in
// this header.
#include <string>

// Windows' own name for STARTUPINFOW, declared here so that this header needs no windows.h.
struct _STARTUPINFOW;   // NOLINT(bugprone-reserved-identifier)

namespace platform::win {

enum class StartWindow {
    Normal,   // a normal window that takes the focus
    Minimized,   // minimised, with the focus
};

// Sets the show command of the start-up record and lets a console program (the server, the command
// interpreter of a script) open a console window of its own, in which that state shows.
void applyWindowState(StartWindow state, unsigned long &creationFlags, _STARTUPINFOW &startupInfo);

// Opens the program file with its parameters (a command-line text; may be empty) in folder the way
// the shell does when its user opens it (ShellExecuteEx, verb "open", a normal window that takes
// the focus), so that a program whose manifest asks for administrator rights starts after the
// system's consent prompt. Returns once the program has been started, without waiting for it.
// Gives 0, or the system's error number (1223 when the user declined the prompt).
unsigned long shellOpen(const std::wstring &program, const std::wstring &parameters, const std::wstring &folder);

// The system's own description of an error number, without its line break.
std::wstring errorDescription(unsigned long error);

}   // namespace platform::win

#pragma once
// Bringing another process's window to the front. Standard C++ only in this header, so that the Qt
// side and the Windows test program include it alike.
#include <cstdint>
#include <string>

namespace platform::win {

// Whether the process runs as this process's user from an image file named imageFileName (letter
// case aside, folder aside).
bool isOwnProgram(std::uint32_t processId, const std::wstring &imageFileName);

// Brings the process's main window (its topmost shown window that no other window owns) to the
// front, with the window it last made active (an open box or modal window) in front of it; a
// minimised one is asked to restore, without waiting on it. Only a process that isOwnProgram is
// touched. The caller must be allowed the foreground (the program the user is using); the process
// is also allowed to take it itself. False when no shown window was found or Windows refused the
// foreground.
bool bringToFront(std::uint32_t processId, const std::wstring &imageFileName);

}   // namespace platform::win

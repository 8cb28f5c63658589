// Window states of started programs. Win32 and the standard library only.
#include "process_start_win.h"

#include <windows.h>

namespace platform::win {

void applyWindowState(StartWindow state, unsigned long &creationFlags, _STARTUPINFOW &startupInfo)
{
    startupInfo.dwFlags |= STARTF_USESHOWWINDOW;
    startupInfo.wShowWindow = static_cast<WORD>(state == StartWindow::Minimized ? SW_SHOWMINIMIZED
                                                                                : SW_SHOWNORMAL);
    // A program started from a window has no console to share; without a console of its own a
    // console program would run with no window at all, whatever the show command says.
    creationFlags &= ~static_cast<unsigned long>(CREATE_NO_WINDOW | DETACHED_PROCESS);
    creationFlags |= CREATE_NEW_CONSOLE;
}

} // namespace platform::win

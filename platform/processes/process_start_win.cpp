// Window states of started programs. Win32 and the standard library only.
#include "platform/processes/process_start_win.h"

#include <windows.h>
#include <shellapi.h>

namespace platform::win {

void applyWindowState(StartWindow state, unsigned long &creationFlags, _STARTUPINFOW &startupInfo)
{
    startupInfo.dwFlags |= STARTF_USESHOWWINDOW;
    startupInfo.wShowWindow = static_cast<WORD>(state == StartWindow::Minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    // A program started from a window has no console to share; without a console of its own a
    // console program would run with no window at all, whatever the show command says.
    creationFlags &= ~static_cast<unsigned long>(CREATE_NO_WINDOW | DETACHED_PROCESS);
    creationFlags |= CREATE_NEW_CONSOLE;
}

unsigned long shellOpen(const std::wstring &program, const std::wstring &parameters, const std::wstring &folder)
{
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // NOASYNC: the caller may end right after this returns, which must not cut the start short.
    // FLAG_NO_UI: a failure is reported by the caller, not by a box of the shell's as well.
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = program.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&info))
        return 0;
    const DWORD error = GetLastError();
    return error != 0 ? error : ERROR_FILE_NOT_FOUND;
}

std::wstring errorDescription(unsigned long error)
{
    wchar_t *text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring description = length > 0 && text ? std::wstring(text, length) : std::wstring();
    if (text)
        LocalFree(text);
    while (!description.empty() && (description.back() == L'\n' || description.back() == L'\r' ||
                                    description.back() == L' ' || description.back() == L'.'))
        description.pop_back();
    return description.empty() ? L"Error " + std::to_wstring(error) : description;
}

}   // namespace platform::win

// Works a Qt window as its user would, with the mouse and the keyboard (Qt draws its controls
// itself, so they have no window handles to press): waits up to SECONDS for a visible top-level
// window whose caption is CAPTION, then
//   click  brings it to the front and clicks at X, Y: pixels of its client area at 96 dots per inch
//          (the places of the controls in twips divided by 15), scaled to the window's own;
//   type   brings it to the front and types TEXT (UTF-8) into the control that has the focus;
//   find   does nothing more: the window is shown;
//   gone   waits until no such window is shown.
// Ends with 0 once done, 1 when the window did not appear (or go) within SECONDS. Besides,
//   refused write|delete PATH   prints "refused" when this process's rights refuse writing or
//                               deleting the file at PATH (the elevated step's own probe), else
//                               "allowed";
//   short PATH                  prints the short (8.3) name the file system gives the file at PATH;
//   serve-step PROGRAM TARGET   serves a step's bytes on a pipe of its own, starts PROGRAM as the
//                               elevated step writing TARGET from it, and prints its exit code.
//
// Usage: elevation_input.exe click CAPTION X Y SECONDS | type CAPTION TEXT SECONDS
//                            | find|gone CAPTION SECONDS | refused write|delete PATH | short PATH
//                            | serve-step PROGRAM TARGET
#include "platform/elevation/elevated_file_step_win.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Search {
    std::wstring caption;
    HWND found = nullptr;
};

BOOL CALLBACK findWindow(HWND window, LPARAM context)
{
    auto *search = reinterpret_cast<Search *>(context);
    wchar_t caption[256] = {};
    GetWindowTextW(window, caption, 256);
    if (IsWindowVisible(window) && search->caption == caption) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND shown(const std::wstring &caption)
{
    Search search{caption};
    EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND waitFor(const std::wstring &caption, int seconds)
{
    for (int waited = 0; waited <= seconds * 10; ++waited) {
        if (HWND window = shown(caption))
            return window;
        Sleep(100);
    }
    return nullptr;
}

void toFront(HWND window)
{
    SetForegroundWindow(window);
    SetActiveWindow(window);
    Sleep(300);
}

void click(HWND window, int x, int y)
{
    toFront(window);
    using DpiForWindow = UINT(WINAPI *)(HWND);
    const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const UINT dpi = dpiForWindow ? dpiForWindow(window) : 96;
    POINT point{MulDiv(x, static_cast<int>(dpi), 96), MulDiv(y, static_cast<int>(dpi), 96)};
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    Sleep(100);
    INPUT presses[2] = {};
    presses[0].type = presses[1].type = INPUT_MOUSE;
    presses[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    presses[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, presses, sizeof(INPUT));
    Sleep(300);
}

void type(HWND window, const std::wstring &text)
{
    toFront(window);
    for (const wchar_t c : text) {
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wScan = keys[1].ki.wScan = c;
        keys[0].ki.dwFlags = KEYEVENTF_UNICODE;
        keys[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
        Sleep(20);
    }
    Sleep(300);
}

}   // namespace

int main()
{
    // The wide command line: the text typed may hold any character.
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring verb = argc > 1 ? argv[1] : L"";
    if (verb == L"refused" && argc == 4) {
        const std::wstring kind = argv[2];
        const bool refused =
            kind == L"delete" ? platform::win::deleteRefused(argv[3]) : platform::win::writeRefused(argv[3]);
        std::printf("%s\n", refused ? "refused" : "allowed");
        return 0;
    }
    if (verb == L"short" && argc == 3) {
        wchar_t shortPath[MAX_PATH] = {};
        if (GetShortPathNameW(argv[2], shortPath, MAX_PATH) == 0)
            return 1;
        const std::wstring full = shortPath;
        std::printf("%ls\n", full.substr(full.find_last_of(L'\\') + 1).c_str());
        return 0;
    }
    if (verb == L"serve-step" && argc == 4) {
        // Whole bytes, their count ahead, as a Tolvane serves them: only who serves them is wrong.
        const std::string bytes = std::string("\x0b\0\0\0\0\0\0\0", 8) + "served text";
        std::size_t at = 0;
        const std::wstring name = L"Tolvane-step-input" + std::to_wstring(GetCurrentProcessId()) + L"x0000000000";
        unsigned long error = 0;
        platform::win::PipeServer *server = platform::win::servePipe(
            name,
            [&](char *buffer, long long size) -> long long {
                const std::size_t part = std::min<std::size_t>(static_cast<std::size_t>(size), bytes.size() - at);
                std::memcpy(buffer, bytes.data() + at, part);
                at += part;
                return static_cast<long long>(part);
            },
            error);
        if (!server)
            return 1;
        const platform::win::ElevatedStart start =
            platform::win::startElevated(argv[2],
                                         platform::win::commandLine({L"--elevated-file-step", L"write", argv[3], name,
                                                                     std::to_wstring(GetCurrentProcessId())}),
                                         L"", nullptr);
        unsigned long code = 1000;
        if (start.process && !platform::win::waitForEnd(start.process, 60000, code))
            code = 1001;
        platform::win::closeProcess(start.process);
        platform::win::endPipe(server);
        std::printf("%lu\n", code);
        return 0;
    }
    const bool known = (verb == L"click" && argc == 6) || (verb == L"type" && argc == 5) ||
                       ((verb == L"find" || verb == L"gone") && argc == 4);
    if (!known) {
        std::fprintf(stderr, "usage: elevation_input click CAPTION X Y SECONDS | type CAPTION TEXT SECONDS | "
                             "find|gone CAPTION SECONDS | refused write|delete PATH\n");
        return 2;
    }
    const std::wstring caption = argv[2];
    const int seconds = _wtoi(argv[argc - 1]);
    if (verb == L"gone") {
        for (int waited = 0; waited <= seconds * 10; ++waited) {
            if (!shown(caption))
                return 0;
            Sleep(100);
        }
        std::fprintf(stderr, "the window \"%ls\" is still shown\n", argv[2]);
        return 1;
    }
    HWND window = waitFor(caption, seconds);
    if (!window) {
        std::fprintf(stderr, "no window \"%ls\" within %d s\n", argv[2], seconds);
        return 1;
    }
    if (verb == L"click")
        click(window, _wtoi(argv[3]), _wtoi(argv[4]));
    else if (verb == L"type")
        type(window, argv[3]);
    return 0;
}

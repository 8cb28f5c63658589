// Works another program's window as a user would: waits for a visible top-level window whose
// caption begins with CAPTION (installers add the page's name), then
//   press  clicks the button in it whose text (without the "&" of its access key) is BUTTON;
//   close  asks it to close, as its close button does;
//   find   does nothing more: the window is shown;
//   copy   presses Ctrl+C in it and prints what that put on the clipboard (a Qt message box puts
//          its caption, text and buttons there), so that a test can read a box's text.
// Ends with 0 once done, 1 when the window or the button did not appear within SECONDS.
//
// Usage: window_control.exe press CAPTION BUTTON SECONDS | close|find|copy CAPTION SECONDS
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Search {
    std::wstring text;
    HWND found = nullptr;
};

BOOL CALLBACK findWindow(HWND window, LPARAM context)
{
    auto *search = reinterpret_cast<Search *>(context);
    wchar_t caption[256] = {};
    GetWindowTextW(window, caption, 256);
    if (IsWindowVisible(window) && std::wstring(caption).rfind(search->text, 0) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

std::wstring withoutAccessKey(const wchar_t *text)
{
    std::wstring plain;
    for (const wchar_t *c = text; *c; ++c)
        if (*c != L'&')
            plain += *c;
    return plain;
}

BOOL CALLBACK findButton(HWND child, LPARAM context)
{
    auto *search = reinterpret_cast<Search *>(context);
    wchar_t className[64] = {};
    wchar_t text[256] = {};
    GetClassNameW(child, className, 64);
    GetWindowTextW(child, text, 256);
    if (_wcsicmp(className, L"Button") == 0 && IsWindowVisible(child) && IsWindowEnabled(child) &&
        withoutAccessKey(text) == search->text) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

// What a failed search saw, for the test's log: each visible top-level window's caption and the
// texts of its buttons.
BOOL CALLBACK listButton(HWND child, LPARAM)
{
    wchar_t className[64] = {};
    wchar_t text[256] = {};
    GetClassNameW(child, className, 64);
    GetWindowTextW(child, text, 256);
    if (_wcsicmp(className, L"Button") == 0)
        std::fprintf(stderr, "    button \"%ls\"%s%s\n", text, IsWindowVisible(child) ? "" : " (hidden)",
                     IsWindowEnabled(child) ? "" : " (disabled)");
    return TRUE;
}

BOOL CALLBACK listWindow(HWND window, LPARAM)
{
    wchar_t caption[256] = {};
    GetWindowTextW(window, caption, 256);
    if (IsWindowVisible(window)) {
        std::fprintf(stderr, "  window \"%ls\"\n", caption);
        EnumChildWindows(window, listButton, 0);
    }
    return TRUE;
}

// Presses Ctrl+C in the window and waits for text on the clipboard; empty when none came.
std::wstring copyText(HWND window)
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    SetForegroundWindow(window);
    SetFocus(window);
    Sleep(300);
    INPUT keys[4] = {};
    const WORD codes[4] = {VK_CONTROL, 'C', 'C', VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    SendInput(4, keys, sizeof(INPUT));
    for (int tries = 0; tries < 25; ++tries) {
        Sleep(200);
        if (!OpenClipboard(nullptr))
            continue;
        std::wstring text;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto *chars = static_cast<const wchar_t *>(GlobalLock(data))) {
                text = chars;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        if (!text.empty())
            return text;
    }
    return {};
}

void printUtf8(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputs("\n", stdout);
}

}   // namespace

int wmain(int argc, wchar_t **argv)
{
    const bool press = argc == 5 && std::wcscmp(argv[1], L"press") == 0;
    const bool close = argc == 4 && std::wcscmp(argv[1], L"close") == 0;
    const bool find = argc == 4 && std::wcscmp(argv[1], L"find") == 0;
    const bool copy = argc == 4 && std::wcscmp(argv[1], L"copy") == 0;
    if (!press && !close && !find && !copy) {
        std::fputs("usage: window_control.exe press CAPTION BUTTON SECONDS | close|find|copy CAPTION SECONDS\n",
                   stderr);
        return 2;
    }
    const DWORD deadline = GetTickCount() + DWORD(_wtoi(argv[argc - 1])) * 1000;
    while (GetTickCount() < deadline) {
        Search window{argv[2]};
        EnumWindows(findWindow, reinterpret_cast<LPARAM>(&window));
        if (window.found && close) {
            PostMessageW(window.found, WM_CLOSE, 0, 0);
            return 0;
        }
        if (window.found && find)
            return 0;
        if (window.found && copy) {
            const std::wstring text = copyText(window.found);
            if (text.empty()) {
                std::fprintf(stderr, "window_control: Ctrl+C in \"%ls\" put no text on the clipboard\n", argv[2]);
                return 1;
            }
            printUtf8(text);
            return 0;
        }
        if (window.found) {
            Search search{argv[3]};
            EnumChildWindows(window.found, findButton, reinterpret_cast<LPARAM>(&search));
            if (search.found) {
                SendMessageW(search.found, BM_CLICK, 0, 0);
                return 0;
            }
        }
        Sleep(200);
    }
    if (press)
        std::fprintf(stderr, "window_control: no button \"%ls\" in a window \"%ls\"; the windows are:\n", argv[3],
                     argv[2]);
    else
        std::fprintf(stderr, "window_control: no window \"%ls\"; the windows are:\n", argv[2]);
    EnumWindows(listWindow, 0);
    return 1;
}

// Works another program's windows as a user would. Each verb waits up to SECONDS for a visible
// top-level window whose caption begins with CAPTION (installers add the page's name; a program's
// message box has the program's caption) and that is not disabled behind a modal box, then:
//   press  clicks the button (push button or check box) whose text, without the "&" of its
//          access key, is BUTTON, in whichever of those windows has it;
//   state  prints "checked" or "unchecked" for the check box BUTTON;
//   type   puts TEXT into the window's first text box, as typing it over the old text would;
//   close  asks the window to close, as its close button does;
//   find   does nothing more: the window is shown;
//   texts  prints the texts of the window's own controls (labels and buttons), one a line, and
//          the caption first; reads a native message box;
//   copy   presses Ctrl+C in it and prints what that put on the clipboard (a Qt message box puts
//          its caption, text and buttons there), so that a test can read a box's text;
//   picture prints the size of the window's first picture (a bitmap in a static control) and the
//          colours shown at its top left corner and at its centre, as "WIDTHxHEIGHT #rrggbb #rrggbb",
//          read off the screen as the user sees them;
//   keys   brings it to the front and types into it: each KEY is "text:CHARACTERS", or a key
//          name (tab, enter, escape, space, end, home, backspace, delete, f4, up, down, or a
//          letter or digit) with "ctrl+", "shift+" and "alt+" before it, or "wait:MILLISECONDS".
// The verb list (no caption) writes every visible window and its buttons to standard error;
// clipboard prints the text on the clipboard (an empty line when it holds none); set-clipboard
// puts TEXT there, as copying it elsewhere would.
// Ends with 0 once done, 1 when the window or the control did not appear within SECONDS.
//
// Usage: window_control.exe press|state CAPTION BUTTON SECONDS | type CAPTION TEXT SECONDS
//                           | close|find|texts|copy|picture CAPTION SECONDS | keys CAPTION SECONDS KEY...
//                           | list
//                           | clipboard | set-clipboard TEXT
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

std::wstring windowText(HWND window)
{
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

std::wstring className(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

BOOL CALLBACK collectWindow(HWND window, LPARAM context)
{
    auto *found = reinterpret_cast<std::pair<std::wstring, std::vector<HWND>> *>(context);
    if (IsWindowVisible(window) && IsWindowEnabled(window) && windowText(window).rfind(found->first, 0) == 0)
        found->second.push_back(window);
    return TRUE;
}

// The top-level windows whose caption begins with caption that a user can reach, front to back:
// visible, and enabled (a window that shows a modal box is not, the box is).
std::vector<HWND> windowsCaptioned(const std::wstring &caption)
{
    std::pair<std::wstring, std::vector<HWND>> found{caption, {}};
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

std::wstring withoutAccessKey(const std::wstring &text)
{
    std::wstring plain;
    for (wchar_t c : text)
        if (c != L'&')
            plain += c;
    return plain;
}

BOOL CALLBACK collectChild(HWND child, LPARAM context)
{
    reinterpret_cast<std::vector<HWND> *>(context)->push_back(child);
    return TRUE;
}

std::vector<HWND> children(HWND window)
{
    std::vector<HWND> all;
    EnumChildWindows(window, collectChild, reinterpret_cast<LPARAM>(&all));
    return all;
}

HWND findButton(const std::vector<HWND> &windows, const std::wstring &text)
{
    for (HWND window : windows)
        for (HWND child : children(window))
            if (_wcsicmp(className(child).c_str(), L"Button") == 0 && IsWindowVisible(child) &&
                IsWindowEnabled(child) && withoutAccessKey(windowText(child)) == text)
                return child;
    return nullptr;
}

HWND findEdit(const std::vector<HWND> &windows)
{
    for (HWND window : windows)
        for (HWND child : children(window))
            if (_wcsicmp(className(child).c_str(), L"Edit") == 0 && IsWindowVisible(child) && IsWindowEnabled(child))
                return child;
    return nullptr;
}

// What a failed search saw, for the test's log: each visible top-level window's caption and the
// texts of its buttons.
BOOL CALLBACK listWindow(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    std::fprintf(stderr, "  window \"%ls\"%s\n", windowText(window).c_str(),
                 IsWindowEnabled(window) ? "" : " (disabled)");
    for (HWND child : children(window))
        if (_wcsicmp(className(child).c_str(), L"Button") == 0)
            std::fprintf(stderr, "    button \"%ls\"%s%s\n", windowText(child).c_str(),
                         IsWindowVisible(child) ? "" : " (hidden)", IsWindowEnabled(child) ? "" : " (disabled)");
    return TRUE;
}

void printUtf8(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputs("\n", stdout);
}

void bringToFront(HWND window)
{
    SetForegroundWindow(window);
    SetFocus(window);
    Sleep(300);
}

INPUT keyInput(WORD code, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// One key with its modifiers pressed and released, as a keyboard sends it.
void sendKey(WORD code, const std::vector<WORD> &modifiers)
{
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers)
        inputs.push_back(keyInput(modifier, false));
    inputs.push_back(keyInput(code, false));
    inputs.push_back(keyInput(code, true));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        inputs.push_back(keyInput(*it, true));
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

void sendCharacters(const std::wstring &text)
{
    for (wchar_t c : text) {
        INPUT inputs[2] = {};
        for (int i = 0; i < 2; ++i) {
            inputs[i].type = INPUT_KEYBOARD;
            inputs[i].ki.wScan = c;
            inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
        }
        SendInput(2, inputs, sizeof(INPUT));
        Sleep(20);
    }
}

// Sends one KEY argument of the keys verb; false when it names no key.
bool sendKeyArgument(std::wstring key)
{
    if (key.rfind(L"text:", 0) == 0) {
        sendCharacters(key.substr(5));
        return true;
    }
    if (key.rfind(L"wait:", 0) == 0) {
        Sleep(DWORD(_wtoi(key.c_str() + 5)));
        return true;
    }
    std::vector<WORD> modifiers;
    const std::pair<const wchar_t *, WORD> modifierNames[] = {
        {L"ctrl+", VK_CONTROL}, {L"shift+", VK_SHIFT}, {L"alt+", VK_MENU}};
    for (bool more = true; more;) {
        more = false;
        for (const auto &[name, code] : modifierNames) {
            if (key.rfind(name, 0) == 0) {
                modifiers.push_back(code);
                key = key.substr(std::wcslen(name));
                more = true;
            }
        }
    }
    const std::pair<const wchar_t *, WORD> keyNames[] = {
        {L"tab", VK_TAB}, {L"enter", VK_RETURN}, {L"escape", VK_ESCAPE},  {L"space", VK_SPACE},
        {L"end", VK_END}, {L"home", VK_HOME},    {L"backspace", VK_BACK}, {L"delete", VK_DELETE},
        {L"f4", VK_F4},   {L"up", VK_UP},        {L"down", VK_DOWN}};
    for (const auto &[name, code] : keyNames) {
        if (key == name) {
            sendKey(code, modifiers);
            return true;
        }
    }
    if (key.size() == 1 && ((key[0] >= L'a' && key[0] <= L'z') || (key[0] >= L'0' && key[0] <= L'9'))) {
        sendKey(WORD(std::towupper(key[0])), modifiers);
        return true;
    }
    return false;
}

// The clipboard's text now; empty when it holds none or is not to be had.
std::wstring clipboardText()
{
    std::wstring text;
    for (int tries = 0; tries < 10 && !OpenClipboard(nullptr); ++tries)
        Sleep(100);
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *chars = static_cast<const wchar_t *>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool setClipboardText(const std::wstring &text)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!memory)
        return false;
    auto *chars = static_cast<wchar_t *>(GlobalLock(memory));
    std::wmemcpy(chars, text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    for (int tries = 0; tries < 10; ++tries) {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            CloseClipboard();
            if (!set)
                GlobalFree(memory);
            return set;
        }
        Sleep(100);
    }
    GlobalFree(memory);
    return false;
}

// Presses Ctrl+C in the window and waits for text on the clipboard; empty when none came.
std::wstring copyText(HWND window)
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    bringToFront(window);
    sendKey('C', {VK_CONTROL});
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

// The first visible picture among the windows' controls, described as the picture verb prints it;
// empty when there is none.
std::wstring pictureShown(const std::vector<HWND> &windows)
{
    for (HWND window : windows)
        for (HWND child : children(window)) {
            if (_wcsicmp(className(child).c_str(), L"Static") != 0 || !IsWindowVisible(child) ||
                (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP)
                continue;
            RECT rect;
            GetWindowRect(child, &rect);
            HDC screen = GetDC(nullptr);
            const auto colour = [&](int x, int y) {
                const COLORREF c = GetPixel(screen, x, y);
                wchar_t text[16];
                std::swprintf(text, 16, L"#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
                return std::wstring(text);
            };
            wchar_t size[32];
            std::swprintf(size, 32, L"%ldx%ld ", rect.right - rect.left, rect.bottom - rect.top);
            const std::wstring shown = size + colour(rect.left + 2, rect.top + 2) + L" " +
                                       colour((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            ReleaseDC(nullptr, screen);
            return shown;
        }
    return {};
}

}   // namespace

int wmain(int argc, wchar_t **argv)
{
    const std::wstring verb = argc > 1 ? argv[1] : L"";
    const bool withControl = argc == 5 && (verb == L"press" || verb == L"state" || verb == L"type");
    const bool plain =
        argc == 4 && (verb == L"close" || verb == L"find" || verb == L"texts" || verb == L"copy" || verb == L"picture");
    const bool keys = argc >= 5 && verb == L"keys";
    if (argc == 2 && verb == L"list") {
        EnumWindows(listWindow, 0);
        return 0;
    }
    if (argc == 2 && verb == L"clipboard") {
        printUtf8(clipboardText());
        return 0;
    }
    if (argc == 3 && verb == L"set-clipboard") {
        if (setClipboardText(argv[2]))
            return 0;
        std::fputs("window_control: cannot put the text on the clipboard\n", stderr);
        return 1;
    }
    if (!withControl && !plain && !keys) {
        std::fputs("usage: window_control.exe press|state CAPTION BUTTON SECONDS | type CAPTION TEXT SECONDS\n"
                   "       | close|find|texts|copy|picture CAPTION SECONDS | keys CAPTION SECONDS KEY... | list\n"
                   "       | clipboard | set-clipboard TEXT\n",
                   stderr);
        return 2;
    }
    const std::wstring caption = argv[2];
    const DWORD deadline = GetTickCount() + DWORD(_wtoi(argv[keys ? 3 : argc - 1])) * 1000;
    while (GetTickCount() < deadline) {
        const std::vector<HWND> windows = windowsCaptioned(caption);
        if (windows.empty()) {
            Sleep(200);
            continue;
        }
        HWND front = windows.front();
        if (verb == L"close") {
            PostMessageW(front, WM_CLOSE, 0, 0);
            return 0;
        }
        if (verb == L"find")
            return 0;
        if (verb == L"texts") {
            printUtf8(windowText(front));
            for (HWND child : children(front))
                // A picture's control names its resource, not a text.
                if (IsWindowVisible(child) && !windowText(child).empty() && windowText(child)[0] != 0xFFFF)
                    printUtf8(windowText(child));
            return 0;
        }
        if (verb == L"copy") {
            const std::wstring text = copyText(front);
            if (text.empty()) {
                std::fprintf(stderr, "window_control: Ctrl+C in \"%ls\" put no text on the clipboard\n", argv[2]);
                return 1;
            }
            printUtf8(text);
            return 0;
        }
        if (verb == L"picture") {
            const std::wstring shown = pictureShown(windows);
            if (!shown.empty()) {
                printUtf8(shown);
                return 0;
            }
            Sleep(200);
            continue;
        }
        if (keys) {
            bringToFront(front);
            for (int i = 4; i < argc; ++i) {
                if (!sendKeyArgument(argv[i])) {
                    std::fprintf(stderr, "window_control: no key \"%ls\"\n", argv[i]);
                    return 2;
                }
                Sleep(100);
            }
            return 0;
        }
        if (verb == L"type") {
            if (HWND edit = findEdit(windows)) {
                SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3]));
                return 0;
            }
        } else if (HWND button = findButton(windows, argv[3])) {
            if (verb == L"press") {
                // Posted: a click that opens a modal box returns only once the box is closed.
                PostMessageW(button, BM_CLICK, 0, 0);
            } else {
                const LRESULT state = SendMessageW(button, BM_GETCHECK, 0, 0);
                std::puts(state == BST_CHECKED ? "checked" : "unchecked");
            }
            return 0;
        }
        Sleep(200);
    }
    if (withControl)
        std::fprintf(stderr, "window_control: no %ls \"%ls\" in a window \"%ls\"; the windows are:\n",
                     verb == L"type" ? L"text box" : L"button", verb == L"type" ? L"" : argv[3], argv[2]);
    else
        std::fprintf(stderr, "window_control: no window \"%ls\"; the windows are:\n", argv[2]);
    EnumWindows(listWindow, 0);
    return 1;
}

// A small Windows program that the layer checks start under Wine. It reports what it sees into a
// file named on its command line, then, where asked, keeps running until it is ended.
//   probe version REPORT   the version record of the query, and the verdict over it
//   probe startup REPORT   the start-up record and console window it was given; then stays
//   probe stay             stays until it is ended
//   probe window REPORT    shows a window and a hidden one, reports once they exist, and ends with
//                          status 7 when its window is closed
//   probe deaf REPORT      the same, but its window refuses to close: only ending it stops it
//   probe owned REPORT     as window, with a second shown window that the first one owns (as a
//                          modal window is owned by the window it was opened over)
#include "platform/os/os_version.h"
#include "platform/os/windows_version_rule.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

// Long enough for every check, short enough that a stray copy does not outlive the run by much.
constexpr DWORD stayMilliseconds = 120000;

// Written beside the report and then renamed, so that a reader never sees half a report.
bool writeReport(const std::string &path, const std::string &text)
{
    const std::string partial = path + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out)
            return false;
    }
    return MoveFileExA(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

std::string versionReport()
{
    const platform::OsVersionRecord record = platform::queryWindowsVersion();
    const char *field = record.szCSDVersion;
    const char *nul = static_cast<const char *>(std::memchr(field, '\0', sizeof record.szCSDVersion));
    // What lies after the text's end shows how the field was filled before the query.
    std::string tail = "none";
    if (nul != nullptr) {
        tail = "blank";
        for (const char *p = nul + 1; p < field + sizeof record.szCSDVersion; ++p)
            if (*p != ' ')
                tail = "other";
    }
    const std::string text = nul ? std::string(field, nul) : std::string(field, sizeof record.szCSDVersion);
    return std::to_string(record.dwOSVersionInfoSize) + ' ' + std::to_string(record.dwMajorVersion) + ' ' +
           std::to_string(record.dwMinorVersion) + ' ' + std::to_string(record.dwBuildNumber) + ' ' +
           std::to_string(record.dwPlatformId) + ' ' +
           std::to_string(static_cast<int>(platform::windowsVerdict(record))) + ' ' + tail + '\n' + text + '\n';
}

std::string startupReport()
{
    STARTUPINFOA info;
    GetStartupInfoA(&info);
    const HWND console = GetConsoleWindow();
    return std::to_string(info.dwFlags) + ' ' + std::to_string(info.wShowWindow) + ' ' + (console ? '1' : '0') + ' ' +
           (console && IsIconic(console) ? '1' : '0') + '\n';
}

// Exit status of a probe whose window was closed on request.
constexpr int closedStatus = 7;
bool refusesToClose = false;

LRESULT CALLBACK shownWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        if (!refusesToClose)
            DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(closedStatus);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A close request to the hidden window would end the probe with another status.
LRESULT CALLBACK hiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        PostQuitMessage(9);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int runWindows(const std::string &report, bool withOwned)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW shown{};
    shown.lpfnWndProc = shownWindowProc;
    shown.hInstance = instance;
    shown.lpszClassName = L"TolvaneProbeShown";
    WNDCLASSW hidden = shown;
    hidden.lpfnWndProc = hiddenWindowProc;
    hidden.lpszClassName = L"TolvaneProbeHidden";
    if (!RegisterClassW(&shown) || !RegisterClassW(&hidden))
        return 4;
    const HWND window = CreateWindowExW(0, shown.lpszClassName, L"probe", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                        CW_USEDEFAULT, 200, 100, nullptr, nullptr, instance, nullptr);
    const HWND machinery = CreateWindowExW(0, hidden.lpszClassName, L"machinery", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                           nullptr, instance, nullptr);
    if (!window || !machinery)
        return 5;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    if (withOwned) {
        const HWND owned = CreateWindowExW(0, hidden.lpszClassName, L"owned", WS_OVERLAPPED | WS_CAPTION, 40, 40, 120,
                                           60, window, nullptr, instance, nullptr);
        if (!owned)
            return 5;
        ShowWindow(owned, SW_SHOWNOACTIVATE);
    }
    if (!writeReport(report, "ready\n"))
        return 3;
    SetTimer(nullptr, 0, stayMilliseconds, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == nullptr)
            return 0;
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}   // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "version" && argc > 2)
        return writeReport(argv[2], versionReport()) ? 0 : 3;
    if (mode == "startup" && argc > 2) {
        if (!writeReport(argv[2], startupReport()))
            return 3;
        Sleep(stayMilliseconds);
        return 0;
    }
    if ((mode == "window" || mode == "deaf" || mode == "owned") && argc > 2) {
        refusesToClose = mode == "deaf";
        return runWindows(argv[2], mode == "owned");
    }
    if (mode == "stay") {
        Sleep(stayMilliseconds);
        return 0;
    }
    return 2;
}

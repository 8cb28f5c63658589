// Another process's window to the front. Win32 and the standard library only.
#include "platform/instance/window_activation_win.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace platform::win {
namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// The user a process runs as, as the bytes of its TOKEN_USER record; empty when it cannot be read.
std::vector<unsigned char> tokenUser(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    const Handle owned(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> record(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, record.data(), size, &size))
        return {};
    return record;
}

bool sameUser(HANDLE process)
{
    const std::vector<unsigned char> theirs = tokenUser(process);
    const std::vector<unsigned char> ours = tokenUser(GetCurrentProcess());
    if (theirs.empty() || ours.empty())
        return false;
    return EqualSid(reinterpret_cast<const TOKEN_USER *>(theirs.data())->User.Sid,
                    reinterpret_cast<const TOKEN_USER *>(ours.data())->User.Sid) != FALSE;
}

struct MainWindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK findMainWindow(HWND window, LPARAM parameter)
{
    auto *search = reinterpret_cast<MainWindowSearch *>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Windows come in z-order, the topmost first; owned ones (boxes, modal windows) sit on top of
    // the window that owns them and are reached through it.
    if (owner == search->processId && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}   // namespace

bool isOwnProgram(std::uint32_t processId, const std::wstring &imageFileName)
{
    if (processId == 0 || imageFileName.empty())
        return false;
    const Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process)
        return false;
    std::wstring image(32768, L'\0');
    DWORD length = static_cast<DWORD>(image.size());
    if (!QueryFullProcessImageNameW(process.get(), 0, image.data(), &length))
        return false;
    image.resize(length);
    const std::size_t slash = image.find_last_of(L"\\/");
    const std::wstring name = slash == std::wstring::npos ? image : image.substr(slash + 1);
    const bool named = CompareStringOrdinal(name.c_str(), static_cast<int>(name.size()), imageFileName.c_str(),
                                            static_cast<int>(imageFileName.size()), TRUE) == CSTR_EQUAL;
    return named && sameUser(process.get());
}

bool bringToFront(std::uint32_t processId, const std::wstring &imageFileName)
{
    if (processId == GetCurrentProcessId() || !isOwnProgram(processId, imageFileName))
        return false;
    MainWindowSearch search{static_cast<DWORD>(processId), nullptr};
    EnumWindows(findMainWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr)
        return false;
    AllowSetForegroundWindow(static_cast<DWORD>(processId));
    // Asked, not waited for: a running instance that hangs must not hang the later start too.
    if (IsIconic(search.found))
        ShowWindowAsync(search.found, SW_RESTORE);
    HWND front = GetLastActivePopup(search.found);
    if (front == nullptr || !IsWindowVisible(front))
        front = search.found;
    return SetForegroundWindow(front) != FALSE;
}

}   // namespace platform::win

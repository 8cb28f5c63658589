// The Win32 side of an elevated file step. Win32 and the standard library only.
#include "platform/elevated_file_step_win.h"

#include <windows.h>
#include <shellapi.h>

namespace platform::win {
namespace {

struct Handle {
    HANDLE value = INVALID_HANDLE_VALUE;
    explicit Handle(HANDLE h) : value(h) {}
    ~Handle()
    {
        if (value != INVALID_HANDLE_VALUE && value != nullptr)
            CloseHandle(value);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    bool valid() const { return value != INVALID_HANDLE_VALUE && value != nullptr; }
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring withoutLongPrefix(std::wstring path)
{
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0)
        return L"\\\\" + path.substr(8);
    if (path.rfind(L"\\\\?\\", 0) == 0)
        return path.substr(4);
    return path;
}

std::wstring folderOf(const std::wstring &path)
{
    const std::size_t last = path.find_last_of(L"\\/");
    return last == std::wstring::npos ? std::wstring() : path.substr(0, last);
}

}   // namespace

FileFacts fileFacts(const std::wstring &path)
{
    FileFacts facts;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return facts;
    facts.exists = true;
    facts.reparsePoint = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    facts.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    facts.plainFile = (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    facts.size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;

    // Opened for its attributes only, following links, folders too.
    const Handle opened(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!opened.valid()) {
        facts.plainFile = false;   // a link to nothing, or a name that cannot be opened
        return facts;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(opened.value, &information))
        facts.hardLinks = information.nNumberOfLinks;
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(opened.value, final.data(), static_cast<DWORD>(final.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length >= final.size()) {
        final.resize(length + 1);
        length = GetFinalPathNameByHandleW(opened.value, final.data(), static_cast<DWORD>(final.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    if (length > 0 && length < final.size()) {
        final.resize(length);
        facts.finalPath = withoutLongPrefix(final);
    }
    return facts;
}

bool processElevated()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool elevated = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
                          elevation.TokenIsElevated != 0;
    CloseHandle(token);
    return elevated;
}

bool writeRefused(const std::wstring &path)
{
    const std::wstring folder = folderOf(path);
    if (folder.empty())
        return false;
    // A probe file that exists only while it is open: whether the folder takes a new file at all.
    const std::wstring probe = folder + L"\\Tolvane-rights-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                               std::to_wstring(GetTickCount64()) + L".tmp";
    {
        const Handle created(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (created.valid())
            return false;
        if (GetLastError() != ERROR_ACCESS_DENIED)
            return false;
    }
    // The folder refuses new files; a file there that this user may write is written in place.
    const FileFacts existing = fileFacts(path);
    if (!existing.exists)
        return true;
    if (!existing.plainFile || existing.readOnly)
        return false;
    const Handle opened(CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    return !opened.valid() && GetLastError() == ERROR_ACCESS_DENIED;
}

bool deleteRefused(const std::wstring &path)
{
    const FileFacts existing = fileFacts(path);
    if (!existing.exists || !existing.plainFile || existing.readOnly)
        return false;
    // Asking for the right to delete is what deleting asks for; the handle deletes nothing.
    const Handle opened(
        CreateFileW(path.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return !opened.valid() && GetLastError() == ERROR_ACCESS_DENIED;
}

std::wstring quotedArgument(const std::wstring &argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    // Backslashes are literal except before a quote, where each must be doubled; so must those at
    // the end, before the closing quote.
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') {
            quoted.append(backslashes * 2 + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

std::wstring commandLine(const std::vector<std::wstring> &arguments)
{
    std::wstring line;
    for (const std::wstring &argument : arguments) {
        if (!line.empty())
            line += L' ';
        line += quotedArgument(argument);
    }
    return line;
}

ElevatedStart startElevated(const std::wstring &program, const std::wstring &parameters, const std::wstring &folder,
                            void *owner)
{
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // NOCLOSEPROCESS: the handle to wait on. NOASYNC: the start is over when this returns. The
    // elevated program shows no window, so the show command does not matter.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.hwnd = static_cast<HWND>(owner);
    info.lpVerb = L"runas";
    info.lpFile = program.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_HIDE;
    ElevatedStart start;
    if (!ShellExecuteExW(&info)) {
        start.error = GetLastError();
        if (start.error == 0)
            start.error = ERROR_FILE_NOT_FOUND;
        return start;
    }
    if (!info.hProcess) {
        // The shell started it without handing a process over: there is nothing to wait for.
        start.error = ERROR_INVALID_HANDLE;
        return start;
    }
    start.process = info.hProcess;
    return start;
}

bool waitForEnd(void *process, unsigned long ms, unsigned long &exitCode)
{
    if (WaitForSingleObject(static_cast<HANDLE>(process), ms) != WAIT_OBJECT_0)
        return false;
    DWORD code = 0;
    if (!GetExitCodeProcess(static_cast<HANDLE>(process), &code))
        code = static_cast<DWORD>(-1);
    exitCode = code;
    return true;
}

void closeProcess(void *process)
{
    if (process)
        CloseHandle(static_cast<HANDLE>(process));
}

void *activeWindow() { return GetActiveWindow(); }

}   // namespace platform::win

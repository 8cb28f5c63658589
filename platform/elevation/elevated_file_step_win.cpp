// The Win32 side of an elevated file step. Win32 and the standard library only.
#include "platform/elevation/elevated_file_step_win.h"

#include <windows.h>
#include <sddl.h>
#include <winternl.h>
#include <shellapi.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <random>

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

// The final path of an open handle, without the "\\?\" prefix; empty when unknown.
std::wstring finalPathOf(HANDLE opened)
{
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(opened, final.data(), static_cast<DWORD>(final.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length >= final.size()) {
        final.resize(length + 1);
        length = GetFinalPathNameByHandleW(opened, final.data(), static_cast<DWORD>(final.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    if (length == 0 || length >= final.size())
        return {};
    final.resize(length);
    return withoutLongPrefix(final);
}

// A path in the form that the system takes as it stands: no "." or trailing point dropped.
std::wstring longForm(const std::wstring &path)
{
    if (path.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + path.substr(2);
    return L"\\\\?\\" + path;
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
    facts.finalPath = finalPathOf(opened.value);
    return facts;
}

bool sameNameForFileSystem(const std::wstring &a, const std::wstring &b)
{
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

namespace {

// Folders are held with every share but delete: nobody may rename, move or delete them meanwhile.
constexpr DWORD kShareButDelete = FILE_SHARE_READ | FILE_SHARE_WRITE;
// Listing access, so that the share mode counts (a handle for attributes alone holds nothing).
constexpr DWORD kFolderAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;

struct HeldFolders {
    std::vector<std::unique_ptr<Handle>> chain;
    std::wstring path;   // the last folder's final path
    HANDLE last() const { return chain.back()->value; }
};

bool isPlain(HANDLE opened, bool folder)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(opened, &information))
        return false;
    const DWORD attributes = information.dwFileAttributes;
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
           ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder && (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
}

// Whether an open handle's final path is path itself: its long name, no other spelling.
bool isExactly(HANDLE opened, const std::wstring &path)
{
    const std::wstring final = finalPathOf(opened);
    return !final.empty() && sameNameForFileSystem(final, path);
}

bool openFolders(const std::wstring &gameFolder, const std::vector<std::wstring> &below, HeldFolders &held)
{
    held.chain.push_back(
        std::make_unique<Handle>(CreateFileW(gameFolder.c_str(), kFolderAccess, kShareButDelete, nullptr, OPEN_EXISTING,
                                             FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
    if (!held.chain.back()->valid() || !isPlain(held.last(), true))
        return false;
    held.path = finalPathOf(held.last());
    if (held.path.empty())
        return false;
    for (std::size_t i = 0; i + 1 < below.size(); ++i) {
        const std::wstring path = held.path + L"\\" + below[i];
        held.chain.push_back(std::make_unique<Handle>(
            CreateFileW(longForm(path).c_str(), kFolderAccess, kShareButDelete, nullptr, OPEN_EXISTING,
                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)));
        if (!held.chain.back()->valid() || !isPlain(held.last(), true) || !isExactly(held.last(), path))
            return false;
        held.path = path;
    }
    return true;
}

std::wstring partName()
{
    std::random_device random;
    std::wstring name = L"Tolvane-step-";
    for (int i = 0; i < 4; ++i)
        name += std::to_wstring(random());
    return name + L".part";
}

bool deleteByHandle(HANDLE opened)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(opened, FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

// The system's own form of a rename, relative to a folder's handle: the name is taken as it stands
// (no path of the current folder put before it, as the Win32 form may do).
struct RenameInformation {
    BOOLEAN replaceIfExists;
    HANDLE rootDirectory;
    ULONG fileNameLength;
    WCHAR fileName[1];
};
constexpr int kFileRenameInformation = 10;
using SetInformationFile = LONG(NTAPI *)(HANDLE, IO_STATUS_BLOCK *, void *, ULONG, int);

// Renames the open file to name in folder, replacing what has that name.
bool renameByHandle(HANDLE opened, HANDLE folder, const std::wstring &name)
{
    static const auto setInformation = reinterpret_cast<SetInformationFile>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtSetInformationFile")));
    if (!setInformation)
        return false;
    const std::size_t size = offsetof(RenameInformation, fileName) + (name.size() + 1) * sizeof(wchar_t);
    std::vector<unsigned char> buffer(size, 0);
    auto *rename = reinterpret_cast<RenameInformation *>(buffer.data());
    rename->replaceIfExists = TRUE;
    rename->rootDirectory = folder;
    rename->fileNameLength = static_cast<ULONG>(name.size() * sizeof(wchar_t));
    std::memcpy(rename->fileName, name.c_str(), name.size() * sizeof(wchar_t));
    IO_STATUS_BLOCK status{};
    return setInformation(opened, &status, rename, static_cast<ULONG>(size), kFileRenameInformation) >= 0;
}

}   // namespace

FolderOutcome writeInFolder(const std::wstring &gameFolder, const std::vector<std::wstring> &below,
                            const ByteReader &bytes)
{
    HeldFolders folders;
    if (below.empty() || !openFolders(gameFolder, below, folders))
        return FolderOutcome::Refused;
    const std::wstring target = folders.path + L"\\" + below.back();
    {
        // Where the file exists it must be a plain file of that very name: a short name of another
        // file, a link or a folder is refused.
        const Handle existing(CreateFileW(longForm(target).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                          nullptr));
        if (existing.valid() && (!isPlain(existing.value, false) || !isExactly(existing.value, target)))
            return FolderOutcome::Refused;
        if (!existing.valid() && GetLastError() != ERROR_FILE_NOT_FOUND)
            return FolderOutcome::Failed;
    }
    std::wstring part;
    Handle written(INVALID_HANDLE_VALUE);
    for (int tries = 0; tries < 8 && !written.valid(); ++tries) {
        part = folders.path + L"\\" + partName();
        written.value = CreateFileW(longForm(part).c_str(), GENERIC_WRITE | DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (!written.valid() && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (!written.valid())
        return FolderOutcome::Failed;
    const auto abandon = [&](FolderOutcome outcome) {
        deleteByHandle(written.value);
        return outcome;
    };
    if (!isExactly(written.value, part))
        return abandon(FolderOutcome::Refused);
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const long long got = bytes(buffer.data(), static_cast<long long>(buffer.size()));
        if (got < 0)
            return abandon(FolderOutcome::SourceFailed);
        if (got == 0)
            break;
        DWORD wrote = 0;
        if (!WriteFile(written.value, buffer.data(), static_cast<DWORD>(got), &wrote, nullptr) ||
            wrote != static_cast<DWORD>(got))
            return abandon(FolderOutcome::Failed);
    }
    if (!FlushFileBuffers(written.value) || !renameByHandle(written.value, folders.last(), below.back()))
        return abandon(FolderOutcome::Failed);
    return FolderOutcome::Done;
}

FolderOutcome deleteInFolder(const std::wstring &gameFolder, const std::vector<std::wstring> &below)
{
    HeldFolders folders;
    if (below.empty() || !openFolders(gameFolder, below, folders))
        return FolderOutcome::Refused;
    const std::wstring target = folders.path + L"\\" + below.back();
    const Handle opened(CreateFileW(longForm(target).c_str(), DELETE | FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!opened.valid())
        return GetLastError() == ERROR_FILE_NOT_FOUND ? FolderOutcome::Refused : FolderOutcome::Failed;
    if (!isPlain(opened.value, false) || !isExactly(opened.value, target))
        return FolderOutcome::Refused;
    return deleteByHandle(opened.value) ? FolderOutcome::Done : FolderOutcome::Failed;
}

struct PipeServer {
    std::wstring path;
    Handle pipe{INVALID_HANDLE_VALUE};
    ByteReader produce;
    std::atomic<bool> connected{false};
    Handle thread{nullptr};

    static DWORD WINAPI run(void *self)
    {
        auto *server = static_cast<PipeServer *>(self);
        server->serve();
        // Closing this end is the end of the bytes to the reader.
        CloseHandle(server->pipe.value);
        server->pipe.value = INVALID_HANDLE_VALUE;
        return 0;
    }

    void serve()
    {
        if (!ConnectNamedPipe(pipe.value, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED)
            return;
        connected = true;
        std::vector<char> buffer(1 << 16);
        for (;;) {
            const long long got = produce(buffer.data(), static_cast<long long>(buffer.size()));
            if (got <= 0)
                break;   // closing the pipe ends the bytes; a short stream is seen by its reader
            DWORD wrote = 0;
            if (!WriteFile(pipe.value, buffer.data(), static_cast<DWORD>(got), &wrote, nullptr) ||
                wrote != static_cast<DWORD>(got))
                return;
        }
        FlushFileBuffers(pipe.value);   // until the reader has taken everything
    }
};

namespace {

// This user's security identifier, as text.
std::wstring userSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    std::wstring text;
    LPWSTR sid = nullptr;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid, &sid)) {
        text = sid;
        LocalFree(sid);
    }
    CloseHandle(token);
    return text;
}

std::wstring pipePath(const std::wstring &name) { return L"\\\\.\\pipe\\" + name; }

std::wstring imageOf(HANDLE process)
{
    std::wstring image(32768, L'\0');
    DWORD size = static_cast<DWORD>(image.size());
    if (!QueryFullProcessImageNameW(process, 0, image.data(), &size))
        return {};
    image.resize(size);
    return image;
}

}   // namespace

PipeServer *servePipe(const std::wstring &name, const ByteReader &produce, unsigned long &error)
{
    // This user and the administrators (an elevated Tolvane, even of another account) may read.
    const std::wstring sid = userSid();
    const std::wstring descriptor = L"D:P(A;;GA;;;" + sid + L")(A;;GR;;;BA)";
    PSECURITY_DESCRIPTOR security = nullptr;
    if (sid.empty() || !ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptor.c_str(), SDDL_REVISION_1,
                                                                             &security, nullptr)) {
        error = GetLastError();
        return nullptr;
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, security, FALSE};
    auto server = std::make_unique<PipeServer>();
    server->path = pipePath(name);
    server->produce = produce;
    server->pipe.value = CreateNamedPipeW(server->path.c_str(), PIPE_ACCESS_OUTBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                          PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                          1, 1 << 16, 0, 0, &attributes);
    error = server->pipe.valid() ? 0 : GetLastError();
    LocalFree(security);
    if (!server->pipe.valid())
        return nullptr;
    server->thread.value = CreateThread(nullptr, 0, &PipeServer::run, server.get(), 0, nullptr);
    if (!server->thread.valid()) {
        error = GetLastError();
        return nullptr;
    }
    return server.release();
}

void endPipe(PipeServer *server)
{
    if (!server)
        return;
    if (!server->connected) {
        // A reader of our own ends the wait for one that never came; the bytes then meet a closed end.
        const Handle self(CreateFileW(server->path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      SECURITY_SQOS_PRESENT | SECURITY_ANONYMOUS, nullptr));
    }
    WaitForSingleObject(server->thread.value, INFINITE);
    delete server;
}

void *connectPipe(const std::wstring &name, unsigned long asker)
{
    Handle pipe(CreateFileW(pipePath(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            SECURITY_SQOS_PRESENT | SECURITY_ANONYMOUS, nullptr));
    if (!pipe.valid() || GetFileType(pipe.value) != FILE_TYPE_PIPE)
        return nullptr;
    ULONG server = 0;
    if (!GetNamedPipeServerProcessId(pipe.value, &server) || server != asker)
        return nullptr;
    const Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, server));
    if (!process.valid())
        return nullptr;
    const std::wstring image = imageOf(process.value);
    if (image.empty() || !sameNameForFileSystem(image, imageOf(GetCurrentProcess())))
        return nullptr;
    HANDLE taken = pipe.value;
    pipe.value = INVALID_HANDLE_VALUE;
    return taken;
}

long long readPipe(void *pipe, char *buffer, long long size)
{
    DWORD got = 0;
    if (ReadFile(static_cast<HANDLE>(pipe), buffer, static_cast<DWORD>(size), &got, nullptr))
        return got;
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
}

void closePipe(void *pipe)
{
    if (pipe)
        CloseHandle(static_cast<HANDLE>(pipe));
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

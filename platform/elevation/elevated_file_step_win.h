#pragma once
// The Win32 side of an elevated file step: facts of a path, the file operations through held
// handles, the named pipe that carries a step's bytes, the process's elevation, whether this
// process's rights refuse an operation, the command line of the elevated program, and starting it
// through the consent prompt and waiting for it. Standard C++ only in this header.
#include <functional>
#include <string>
#include <vector>

namespace platform::win {

struct FileFacts {
    bool exists = false;
    bool plainFile = false;   // not a folder and not a device
    bool reparsePoint = false;   // a symbolic link, a junction or another reparse point
    bool readOnly = false;   // the read-only attribute, which administrators are refused by too
    unsigned long hardLinks = 1;
    unsigned long long size = 0;
    std::wstring finalPath;   // every link followed, without the "\\?\" prefix; empty when unknown
};

FileFacts fileFacts(const std::wstring &path);

// Whether two paths or names are one for the file system: ordinal, ignoring case by the system's
// own upper-case table (CompareStringOrdinal).
bool sameNameForFileSystem(const std::wstring &a, const std::wstring &b);

// Bytes read into buffer (at most size), 0 at their end, -1 on a failure.
using ByteReader = std::function<long long(char *buffer, long long size)>;

enum class FolderOutcome { Done, Refused, SourceFailed, Failed };

// The game folder is opened as it is; each folder of below (all but its last component, the file's
// name) is opened from there without following a reparse point, checked by the final path of its
// handle to be that very name in its long form, and held without leave to delete, so that it can
// be neither renamed nor replaced until the operation is over. Refused: something on the way, or
// the file, is missing, a reparse point, not plainly that name, or of the wrong kind.
//
// Writes the file from bytes: a new file beside it, renamed by its handle over the file once whole.
FolderOutcome writeInFolder(const std::wstring &gameFolder, const std::vector<std::wstring> &below,
                            const ByteReader &bytes);
// Deletes the file, a plain file, by its handle.
FolderOutcome deleteInFolder(const std::wstring &gameFolder, const std::vector<std::wstring> &below);

// The asking side of the pipe \\.\pipe\NAME: made as the first and only instance, open to this
// user and the administrators only, served from a thread of its own to one reader with produce's
// bytes. Null, with the system's error, when it cannot be made.
struct PipeServer;
PipeServer *servePipe(const std::wstring &name, const ByteReader &produce, unsigned long &error);
// Stops serving (a reader that never came is no longer waited for) and frees it.
void endPipe(PipeServer *server);
// The elevated side: the pipe of the name, connected anonymously (its server cannot act as this
// process), taken only when the process serving it is asker and runs this same program. Null
// otherwise.
void *connectPipe(const std::wstring &name, unsigned long asker);
long long readPipe(void *pipe, char *buffer, long long size);
void closePipe(void *pipe);

// Whether this process runs with an elevated token.
bool processElevated();

// Whether this process's rights refuse writing the file at path: a new file may not be made in
// its folder, and the file, where it exists, may not be opened for writing. Read-only files, files
// in use and missing folders are not refusals of rights. Changes nothing (a probe file in the
// folder is deleted as it closes).
bool writeRefused(const std::wstring &path);
// Whether this process's rights refuse deleting the file at path.
bool deleteRefused(const std::wstring &path);

// One argument quoted so that the program's command-line parser (CommandLineToArgvW's rules) reads
// it back unchanged; the whole command line of several, separated by blanks.
std::wstring quotedArgument(const std::wstring &argument);
std::wstring commandLine(const std::vector<std::wstring> &arguments);

struct ElevatedStart {
    unsigned long error = 0;   // 0, or the system's error (1223, ERROR_CANCELLED: No at the prompt)
    void *process = nullptr;   // to wait for and close, when it started
};

// Starts program with parameters (a command line) in folder with administrator rights: ShellExecuteEx
// with the verb "runas", which shows the consent prompt, owned by owner (a window handle, or null).
ElevatedStart startElevated(const std::wstring &program, const std::wstring &parameters, const std::wstring &folder,
                            void *owner);
// Waits at most ms for the process; true with its exit code once it has ended.
bool waitForEnd(void *process, unsigned long ms, unsigned long &exitCode);
void closeProcess(void *process);

// The active window of the calling thread (the owner of a consent prompt), or null.
void *activeWindow();

}   // namespace platform::win

#pragma once
// The Win32 side of an elevated file step: facts of a path, the process's elevation, whether this
// process's rights refuse an operation, the command line of the elevated program, and starting it
// through the consent prompt and waiting for it. Standard C++ only in this header.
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

// Checks of the Win32 layer of platform/, run under Wine (or on Windows):
//   - the version query and the start-up verdict over it, in programs built with and without the
//     application manifest, under Wine's default settings and with Windows 10 chosen;
//   - the resources of both programs: version record, icon and manifest;
//   - listing processes through Toolhelp, asking them to close through their windows, and stopping,
//     by exact image name, only the main program's;
//   - starting a program with a window state, not waited for, and opening one as the shell does;
//   - close messages as the program's close request, and bringing the running instance's window
//     to the front (only a program of this user by its image name, restored, its popup in front).
//   - the elevated file step's layer: facts of paths, refusals of rights, writes and deletes through
//     held folders (short names and links refused), the pipe of a step's bytes, quoting a command
//     line, and starting a program with "runas" and reading how it ended;
//   - the updater's hold on its installer: no other program writes, renames or deletes the held
//     file, it is read through the hold and still starts through the shell.
// Usage: win32_layer BUILD_FOLDER SCRATCH_FOLDER (Windows paths). Prints one line per check and
// ends with a count; the exit status is the number of failed checks (at most 100).
#include "platform/elevation/elevated_file_step_win.h"
#include "platform/os/os_version.h"
#include "platform/processes/process_list_win.h"
#include "platform/processes/process_start_win.h"
#include "platform/os/windows_version_rule.h"
#include "update/image_name_rule.h"
#include "platform/instance/close_request_win.h"
#include "platform/instance/window_activation_win.h"
#include "update/held_file_win.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// check() raises exactly one of these two counts for each result, while note() touches neither.
// main prints both at the end and turns the failed count into the exit status.
int passed = 0;
int failed = 0;

void check(bool ok, const std::string &what)
{
    std::printf("%s %s\n", ok ? "PASS" : "FAIL", what.c_str());
    // A redirected stdout is buffered in blocks, so without the flush the lines printed before a
    // crash or a hang would be lost, and with them the place where the run stopped.
    std::fflush(stdout);
    (ok ? passed : failed) += 1;
}

void note(const std::string &text)
{
    std::printf("     %s\n", text.c_str());
    std::fflush(stdout);
}

// main sets both folders once, before the first check. The elevated-child path of main returns
// before that point, so code it runs must not depend on them.
std::string buildDir;
std::string scratchDir;

std::string join(const std::string &folder, const std::string &name) { return folder + "\\" + name; }

// No value means the file could not be opened, while an empty file gives an empty string. The
// checks use that difference to prove that a file is absent. Binary mode keeps "\r\n" as two
// bytes, so contents can be compared byte for byte.
std::optional<std::string> readWhole(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits (bounded) for a report that a child writes and renames into place.
std::optional<std::string> waitForReport(const std::string &path, DWORD limitMs = 20000)
{
    // Polls every 50 ms, so the default limit of 20000 allows 400 tries. The sum counts the sleeps
    // and not the clock, so the real wait is a little longer. The first successful open is taken
    // as the whole report, which holds because the child renames a finished file to this path.
    for (DWORD waited = 0; waited < limitMs; waited += 50) {
        if (auto text = readWhole(path))
            return text;
        Sleep(50);
    }
    return std::nullopt;
}

// Holds an open process handle without closing it by itself. Whoever receives one ends with
// stopChild or CloseHandle, once, even if the struct was copied, since the copies share the
// handle. While the handle is open, the system does not give the id to another process, so looking
// the child up by id stays reliable.
struct Child {
    HANDLE process = nullptr;
    DWORD id = 0;
};

// Starts program with the given command line arguments and no console window.
std::optional<Child> start(const std::string &program, const std::string &arguments)
{
    // The program path is quoted to become the child's first argument even with spaces in it. The
    // string is a local one because CreateProcessA takes the command line as a non-const buffer.
    std::string commandLine = "\"" + program + "\" " + arguments;
    STARTUPINFOA info{};
    info.cb = sizeof info;
    PROCESS_INFORMATION created{};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &info, &created))
        return std::nullopt;
    // Closing the thread handle does not affect the running thread; the callers need just the
    // process handle.
    CloseHandle(created.hThread);
    return Child{created.hProcess, created.dwProcessId};
}

// True when the program started, ended within 30 seconds and returned 0. A probe that could not
// write its report returns 3 and so counts as failed here.
bool runToEnd(const std::string &program, const std::string &arguments)
{
    const auto child = start(program, arguments);
    if (!child)
        return false;
    const bool ended = WaitForSingleObject(child->process, 30000) == WAIT_OBJECT_0;
    // Starts as a failure, so that an exit code that cannot be read is not taken for success. A
    // process still running reports a nonzero code as well.
    DWORD status = 1;
    GetExitCodeProcess(child->process, &status);
    CloseHandle(child->process);
    return ended && status == 0;
}

// Also fit for a child that has already ended: the terminate call then has no effect and the
// handle is still closed. TerminateProcess returns before the process is gone, hence the wait. The
// child's handle must not be used afterwards.
void stopChild(const Child &child)
{
    TerminateProcess(child.process, 1);
    WaitForSingleObject(child.process, 5000);
    CloseHandle(child.process);
}

// ---- The start-up verdict -------------------------------------------------------------------

void checkVerdictTable()
{
    using platform::WindowsVerdict;
    struct Row {
        std::uint32_t platformId, major;
        WindowsVerdict expected;
    };
    // Each row gives the platform first and the major version second. Major 6 outranks the
    // platform: {7, 6} expects Vista although 7 is no accepted family. {0, 5} shows the platform
    // deciding once the major version is not 6.
    const Row rows[] = {
        {2, 6, WindowsVerdict::Vista},        {1, 6, WindowsVerdict::Vista},       {0, 6, WindowsVerdict::Vista},
        {7, 6, WindowsVerdict::Vista},        {2, 5, WindowsVerdict::Accepted},    {2, 3, WindowsVerdict::Accepted},
        {2, 10, WindowsVerdict::Accepted},    {1, 4, WindowsVerdict::Accepted},    {0, 5, WindowsVerdict::Unsupported},
        {3, 10, WindowsVerdict::Unsupported}, {0, 0, WindowsVerdict::Unsupported},   // the record of a failed query
    };
    // The whole table counts as one check. Each wrong row is named in a note, so several bad rows
    // still raise the failed count by one.
    bool all = true;
    for (const Row &row : rows) {
        // The rule takes the major version first, the reverse of the order in the rows. Both are
        // plain integers here, so swapping them would compile without complaint.
        if (platform::windowsVerdict(row.major, row.platformId) != row.expected) {
            all = false;
            note("wrong verdict for platform " + std::to_string(row.platformId) + " major " +
                 std::to_string(row.major));
        }
    }
    check(all, "verdict table: major 6 refused on every platform, families 1 and 2 accepted otherwise");
}

// ---- The version query ----------------------------------------------------------------------

void checkQueryInProcess()
{
    // The expected values come from a direct system call made in the same process, so the
    // comparison holds whichever Windows version Wine or the host reports.
    const platform::OsVersionRecord record = platform::queryWindowsVersion();
    OSVERSIONINFOA direct{};
    // GetVersionExA reads the size to learn which form of the record the caller passed, and it
    // fails if the field is not set beforehand.
    direct.dwOSVersionInfoSize = sizeof direct;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&direct);
#pragma GCC diagnostic pop
    // Five 4-byte numbers and a 128-byte text: 5 * 4 + 128 = 148.
    check(record.dwOSVersionInfoSize == 148, "the version record is 148 bytes long");
    check(record.dwMajorVersion == direct.dwMajorVersion && record.dwMinorVersion == direct.dwMinorVersion &&
              record.dwBuildNumber == direct.dwBuildNumber && record.dwPlatformId == direct.dwPlatformId &&
              std::strcmp(record.szCSDVersion, direct.szCSDVersion) == 0,
          "the query reports what GetVersionExA reports: " + std::to_string(record.dwMajorVersion) + "." +
              std::to_string(record.dwMinorVersion) + " build " + std::to_string(record.dwBuildNumber) + ", platform " +
              std::to_string(record.dwPlatformId) + ", \"" + std::string(direct.szCSDVersion) + "\"");
}

// Mirrors the probe's two-line version report: seven words on the first line, in the order read by
// parseVersionReport, then the service-pack text on the second. The tail is "none" when the text
// has no terminator, "blank" when spaces alone follow it, and "other" otherwise.
struct VersionSeen {
    unsigned size = 0, major = 0, minor = 0, build = 0, platformId = 0;
    int verdict = -1;
    std::string tail, servicePack;
};

// Gives no value when one of the seven words is missing or a number does not parse. An empty
// service-pack line is valid and leaves the text empty.
std::optional<VersionSeen> parseVersionReport(const std::string &text)
{
    std::istringstream in(text);
    VersionSeen seen;
    if (!(in >> seen.size >> seen.major >> seen.minor >> seen.build >> seen.platformId >> seen.verdict >> seen.tail))
        return std::nullopt;
    // Reading the last word stops before the newline. Without skipping it, getline would read the
    // empty rest of the first line instead of the service-pack text.
    in.ignore(1);
    std::getline(in, seen.servicePack);
    return seen;
}

// Wine picks the Windows version it reports per program file name under AppDefaults.
bool chooseWineVersion(const std::string &programFileName, const char *version)
{
    // The key ends in the bare file name, so the setting applies to any program started under that
    // name. That is why versionSeenBy gives each case a copy with a name of its own.
    const std::string key = "Software\\Wine\\AppDefaults\\" + programFileName;
    HKEY handle = nullptr;
    // Opens the key if it exists and otherwise creates it, with any missing parents, so a repeated
    // run takes the same path as the first.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The size of a REG_SZ value includes the terminating null: "win10" is stored as 6 bytes.
    const LONG set = RegSetValueExA(handle, "Version", 0, REG_SZ, reinterpret_cast<const BYTE *>(version),
                                    static_cast<DWORD>(std::strlen(version) + 1));
    RegCloseKey(handle);
    return set == ERROR_SUCCESS;
}

const char *verdictName(int verdict)
{
    // The verdict arrives as a number in the probe's text report, so the enumerators are cast to
    // int instead of casting an unchecked number to the enumeration. A number outside the three
    // gives "?".
    switch (verdict) {
    case static_cast<int>(platform::WindowsVerdict::Accepted): return "accepted";
    case static_cast<int>(platform::WindowsVerdict::Vista): return "refused (Vista message)";
    case static_cast<int>(platform::WindowsVerdict::Unsupported): return "refused (unsupported system)";
    }
    return "?";
}

// Runs a copy of a probe under its own name, with Wine's setting for it, and reads its report.
std::optional<VersionSeen> versionSeenBy(const std::string &probe, const std::string &copyName, const char *wineVersion)
{
    const std::string copy = join(scratchDir, copyName);
    // FALSE lets the copy replace one left by an earlier run.
    if (!CopyFileA(join(buildDir, probe).c_str(), copy.c_str(), FALSE))
        return std::nullopt;
    if (wineVersion && !chooseWineVersion(copyName, wineVersion))
        return std::nullopt;
    const std::string report = copy + ".txt";
    if (!runToEnd(copy, "version \"" + report + "\""))
        return std::nullopt;
    // Read directly and not polled: the probe has ended with status 0, and it returns that status
    // only after the report was renamed into place.
    const auto text = readWhole(report);
    return text ? parseVersionReport(*text) : std::nullopt;
}

void checkVersionProbes()
{
    struct Case {
        const char *probe;
        const char *copyName;
        const char *wineVersion;   // null: Wine's default for the prefix
        bool manifested;
    };
    // Crosses the two programs with the two Wine settings. The copy names all differ, so the win10
    // setting made for one copy cannot reach the copies meant to run under the default.
    const Case cases[] = {
        {"probe.exe", "plain-default.exe", nullptr, false},
        {"probe_tolvane.exe", "manifested-default.exe", nullptr, true},
        {"probe.exe", "plain-win10.exe", "win10", false},
        {"probe_tolvane.exe", "manifested-win10.exe", "win10", true},
    };
    for (const Case &c : cases) {
        const std::string label = std::string(c.manifested ? "with" : "without") + " the manifest, Wine set to " +
                                  (c.wineVersion ? c.wineVersion : "its default");
        const auto seen = versionSeenBy(c.probe, c.copyName, c.wineVersion);
        // A probe that did not run costs one failed check, and its remaining checks are skipped
        // because there is no report to judge.
        check(seen.has_value(), "version probe ran " + label);
        if (!seen)
            continue;
        note("sees " + std::to_string(seen->major) + "." + std::to_string(seen->minor) + " build " +
             std::to_string(seen->build) + ", platform " + std::to_string(seen->platformId) + ", \"" +
             seen->servicePack + "\": " + verdictName(seen->verdict));
        // These two checks hold whichever version Wine chooses, so they also run for the default
        // cases. Those that need a known version follow further down.
        check(seen->size == 148 && seen->platformId == 2, "record of 148 bytes, NT family, " + label);
        check(seen->tail == "blank", "service-pack field blank after its text, " + label);
        if (!c.wineVersion)
            continue;   // the default depends on the Wine release; it is reported above
        // GetVersionExA tells a program without a manifest entry for Windows 10 that it runs on
        // 6.x. By the verdict table, major 6 is refused as Vista, so losing the manifest would
        // make the program turn away a supported system.
        if (c.manifested)
            check(seen->major == 10 && seen->verdict == static_cast<int>(platform::WindowsVerdict::Accepted),
                  "with the manifest, Windows 10 is seen and accepted");
        else
            check(seen->major == 6 && seen->verdict == static_cast<int>(platform::WindowsVerdict::Vista),
                  "without the manifest, Windows 10 reports 6.x and is refused");
    }
}

// ---- Resources ------------------------------------------------------------------------------

std::string versionString(const std::vector<char> &data, const char *name)
{
    // The query sets value to point into data instead of copying, so the text is copied into a
    // string before returning. A missing name, or one filed under another language block than the
    // one in the path, gives an empty string, which then fails the caller's comparison.
    void *value = nullptr;
    UINT length = 0;
    const std::string path = std::string("\\StringFileInfo\\040904E4\\") + name;
    if (!VerQueryValueA(data.data(), path.c_str(), &value, &length) || length == 0)
        return {};
    return std::string(static_cast<const char *>(value));
}

// The probe argument is the file on disk and fileName the name its version record must carry. They
// differ on purpose: probe_tolvane.exe has to describe itself as Tolvane.exe.
void checkResources(const char *probe, const char *fileName, const char *version)
{
    const std::string path = join(buildDir, probe);
    const std::string label = std::string(" of ") + fileName;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
    std::vector<char> data(size);
    // The size is 0 when the file is missing or has no version record. Testing it first keeps the
    // second call from being made with an empty buffer.
    const bool read = size > 0 && GetFileVersionInfoA(path.c_str(), 0, size, data.data());
    check(read, "version record present" + label);
    if (read) {
        VS_FIXEDFILEINFO *fixed = nullptr;
        UINT length = 0;
        std::string numbers;
        // Builds the first three of the four 16-bit version parts. With 0x00010002 in the MS half
        // and 0x00030000 in the LS half, the text is "1.2.3"; the fourth part is not compared. If
        // the query fails, numbers stays empty and the version check fails.
        if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void **>(&fixed), &length) && fixed)
            numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                      std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                      std::to_string(HIWORD(fixed->dwFileVersionLS));
        check(numbers == version && versionString(data, "FileVersion") == version &&
                  versionString(data, "ProductVersion") == version,
              "version " + std::string(version) + label + " (found " + numbers + ", \"" +
                  versionString(data, "FileVersion") + "\")");
        check(versionString(data, "OriginalFilename") == fileName && versionString(data, "ProductName") == "Tolvane",
              "file and product names" + label);
    }

    // As a data file the program is mapped for its resources without running its code or loading
    // the libraries it imports.
    const HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    check(module != nullptr, "resources readable" + label);
    if (!module)
        return;
    // Loaded without LR_SHARED, so the icon belongs to this function and has to be destroyed here.
    const HANDLE icon = LoadImageA(module, "IDI_ICON1", IMAGE_ICON, 32, 32, 0);
    check(icon != nullptr, "32-pixel icon loads" + label);
    if (icon)
        DestroyIcon(static_cast<HICON>(icon));
    std::string manifest;
    // Resource type 24 with id 1 is where Windows looks for a program's manifest. The bytes carry
    // no terminator, so their length comes from SizeofResource, and they are copied because the
    // memory goes away with FreeLibrary. If nothing is found, the text stays empty and both
    // searches below fail.
    if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)))
        if (HGLOBAL loaded = LoadResource(module, found))
            manifest.assign(static_cast<const char *>(LockResource(loaded)), SizeofResource(module, found));
    check(manifest.find("level=\"asInvoker\"") != std::string::npos &&
              manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos,
          "manifest runs as the invoking user and names Windows 10 and 11" + label);
    FreeLibrary(module);
}

// ---- Processes ------------------------------------------------------------------------------

// The updater's own rule, from its standard-C++ header.
bool imageNameMatches(const std::string &imageName, const std::string &name)
{
    return update::imageFileNameIs<char>(imageName, name);
}

// What the updater's stopProcess does with the layer: every match asked to close, one that has no
// window to ask ended at once, one still running after the wait ended then. Gives how many matched.
int stopProcess(const std::string &name, DWORD waitMs = 3000)
{
    // Ids of the processes that had a window to ask. The wait and the forced end below concern
    // just these, as the others were ended inside the loop.
    std::vector<std::uint32_t> asked;
    int matched = 0;
    for (const platform::win::ProcessRecord &record : platform::win::snapshotProcesses()) {
        if (!imageNameMatches(record.exeFile, name))
            continue;
        ++matched;
        // The return value is the number of windows that were sent a close request. Zero means
        // nobody will react, so waiting would be pointless and the process is ended straight away.
        if (platform::win::postCloseToWindows(record.id) > 0)
            asked.push_back(record.id);
        else
            platform::win::endProcess(record.id);
    }
    const auto anyRunning = [&] {
        return std::any_of(asked.begin(), asked.end(), [](std::uint32_t id) { return platform::win::isRunning(id); });
    };
    // Ends as soon as all asked processes are gone. With the default of 3000 ms, one that refuses
    // to close holds this up for 60 rounds of 50 ms.
    for (DWORD waited = 0; waited < waitMs && anyRunning(); waited += 50)
        Sleep(50);
    // Asks again for each process, so that one which closed in time keeps the exit status it
    // chose, and just the holdouts are ended by force.
    for (std::uint32_t id : asked)
        if (platform::win::isRunning(id))
            platform::win::endProcess(id);
    return matched;
}

// Starts a probe copy in a mode; window modes are waited for until their windows exist.
std::optional<Child> startProbe(const std::string &path, const std::string &mode)
{
    // The stay mode writes no report, so there is nothing to wait for beyond the start itself.
    if (mode == "stay")
        return start(path, "stay");
    // The tick count gives each start its own report name. Several probes are started from one
    // path, and an older report under the same name would be taken for the new probe's before its
    // windows exist.
    const std::string report = path + "." + std::to_string(GetTickCount()) + ".ready";
    auto child = start(path, mode + " \"" + report + "\"");
    // A probe that started but did not report in time is ended here, so no value returned means
    // that no child is left for the caller to stop.
    if (child && !waitForReport(report)) {
        stopChild(*child);
        return std::nullopt;
    }
    return child;
}

void checkSnapshot()
{
    const auto records = platform::win::snapshotProcesses();
    const DWORD self = GetCurrentProcessId();
    // Looks this process up by its id, so the name compared below is known to belong to it and not
    // to another program with a similar name.
    const auto own = std::find_if(records.begin(), records.end(),
                                  [&](const platform::win::ProcessRecord &r) { return r.id == self; });
    check(records.size() > 1, "the snapshot lists the running processes (" + std::to_string(records.size()) + ")");
    // The compared name has no folder in front. stopProcess relies on this, since it matches
    // exeFile against a bare file name.
    check(own != records.end() && own->exeFile == "win32_layer.exe",
          "the snapshot gives this program's bare image name (\"" +
              (own != records.end() ? own->exeFile : std::string("missing")) + "\")");
}

void checkStopProcess()
{
    // One probe to start, with what stopProcess must do to it. The status matters just where
    // stopped is true.
    struct Copy {
        const char *name;
        const char *mode;   // stay: no window; window: closes when asked; deaf: refuses to close
        bool stopped;
        DWORD status;   // the exit status of a stopped one
    };
    // Status 7 is the probe's own answer to a close request, while 0 is what a forced end leaves
    // behind. A stay probe also returns 0 by itself, but only after 120 seconds, long past the 10
    // seconds waited below, so the two cannot be confused.
    const Copy copies[] = {
        {"Tolvane.exe", "window", true, 7},   // closed on the request: the user's work is kept
        {"Tolvane.exe", "stay", true, 0},   // no window to ask: ended
        {"TOLVANE.EXE", "deaf", true, 0},   // asked, did not close: ended after the wait
        {"OldTolVane.exe", "stay", false, 0},  {"My Tolvane.exe", "window", false, 0},   // other programs
        {"Tolvane.exe.old", "stay", false, 0}, {"Tolvane.exe-2.exe", "stay", false, 0},   // only begin with it
        {"ane.exe", "stay", false, 0},   // shorter than the name, though its end
        {"Tolvane.ex_", "stay", false, 0},
    };
    const std::string folder = join(scratchDir, "stop");
    CreateDirectoryA(folder.c_str(), nullptr);

    std::vector<std::pair<Copy, Child>> running;
    bool allStarted = true;
    for (const Copy &copy : copies) {
        const std::string path = join(folder, copy.name);
        // The result is not tested because names repeat, also in other letters. Copying over the
        // image of a running probe may fail, but the file from the earlier row is the same program
        // and can be started again.
        CopyFileA(join(buildDir, "probe.exe").c_str(), path.c_str(), FALSE);
        // CreateProcessA is given the full path, so names without an .exe ending, such as
        // "Tolvane.exe.old", start as well.
        if (auto child = startProbe(path, copy.mode))
            running.emplace_back(copy, *child);
        else
            allStarted = false;
    }
    check(allStarted, "every copy of the probe started");

    // Counted from the table, which gives 3 now, so a new row adjusts the expectation by itself.
    const int expected =
        static_cast<int>(std::count_if(std::begin(copies), std::end(copies), [](const Copy &c) { return c.stopped; }));
    // Works on the whole process list, not just the copies started above. Another Tolvane.exe
    // running at the same time would be asked to close or ended too, and would raise the count.
    const int matched = stopProcess("Tolvane.exe");
    check(matched == expected, "stopProcess(\"Tolvane.exe\") found " + std::to_string(matched) +
                                   " processes by their exact image name, expected " + std::to_string(expected));

    for (const auto &[copy, child] : running) {
        if (!copy.stopped)
            continue;
        const bool ended = WaitForSingleObject(child.process, 10000) == WAIT_OBJECT_0;
        // 99 is expected by no row, so an exit code that cannot be read shows up as a mismatch.
        DWORD status = 99;
        GetExitCodeProcess(child.process, &status);
        check(ended && status == copy.status, std::string("\"") + copy.name + "\" (" + copy.mode +
                                                  ") ended with exit code " + std::to_string(status) + ", expected " +
                                                  std::to_string(copy.status));
    }
    // The stopped ones are gone by now; any wrongly ended process would be too.
    for (const auto &[copy, child] : running) {
        if (copy.stopped)
            continue;
        // A timeout is the good result here: the process handle becomes signalled when the process
        // ends, so 200 ms without a signal means it still runs.
        check(WaitForSingleObject(child.process, 200) == WAIT_TIMEOUT,
              std::string("\"") + copy.name + "\" keeps running");
    }
    // Goes over all the children, the stopped ones included, because their handles are still open.
    for (const auto &entry : running)
        stopChild(entry.second);

    check(!platform::win::endProcess(0xFFFFFFF0u), "ending a process that does not exist reports false");
    check(stopProcess("") == 0, "an empty name stops nothing");
}

void checkCloseRequests()
{
    const std::string path = join(scratchDir, "asked.exe");
    CopyFileA(join(buildDir, "probe.exe").c_str(), path.c_str(), FALSE);
    // Both probes run from one file and so share an image name. What the layer calls below tell
    // apart is the process id.
    const auto windowed = startProbe(path, "window");
    const auto windowless = startProbe(path, "stay");
    check(windowed && windowless, "probes with and without a window started");
    if (!windowed || !windowless)
        return;
    check(platform::win::isRunning(windowed->id) && platform::win::isRunning(windowless->id),
          "isRunning sees both running");
    check(platform::win::postCloseToWindows(windowless->id) == 0, "a process without a window cannot be asked");
    const int asked = platform::win::postCloseToWindows(windowed->id);
    // The probe has a second, hidden window. Counting that one as well would give 2 here, and a
    // request sent to it would end the probe with status 9, which the check of status 7 further
    // down would also catch.
    check(asked == 1, "only the shown window is asked to close, not the hidden one (" + std::to_string(asked) + ")");
    const bool ended = WaitForSingleObject(windowed->process, 10000) == WAIT_OBJECT_0;
    DWORD status = 99;
    GetExitCodeProcess(windowed->process, &status);
    check(ended && status == 7,
          "the asked probe closed its window and ended by itself (status " + std::to_string(status) + ")");
    // The handle is still open at this point, so the system keeps the ended process's object and
    // its id. isRunning therefore has to tell an ended process from a live one, and not just
    // whether the id can be found.
    check(!platform::win::isRunning(windowed->id), "isRunning sees it ended");
    check(!platform::win::isRunning(0xFFFFFFF0u), "isRunning of a process that does not exist is false");
    CloseHandle(windowed->process);
    stopChild(*windowless);
}

// ---- Close messages and the window in front ------------------------------------------------

LRESULT CALLBACK plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND makeOwnWindow(const wchar_t *title)
{
    // A window class can be registered under one name once per process, and a second attempt
    // fails. The flag lets later calls reuse the class, while a failed registration is tried again
    // on the next call.
    static bool registered = false;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registered) {
        WNDCLASSW plain{};
        plain.lpfnWndProc = plainWindowProc;
        plain.hInstance = instance;
        plain.lpszClassName = L"TolvaneLayerWindow";
        registered = RegisterClassW(&plain) != 0;
    }
    const HWND window = CreateWindowExW(0, L"TolvaneLayerWindow", title, WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr,
                                        nullptr, instance, nullptr);
    if (window)
        ShowWindow(window, SW_SHOW);
    // Null when the window could not be made. Otherwise the caller destroys it, on the thread that
    // called this function.
    return window;
}

void pumpMessages(DWORD forMs)
{
    // Handles messages at least once, even for 0. For 100 the rounds run at 0, 20, 40, 60, 80 and
    // 100, six in all or about 120 ms. A plain Sleep would not do, because this thread's window
    // must process its activation messages before the foreground settles.
    for (DWORD waited = 0; waited <= forMs; waited += 20) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(20);
    }
}

void checkCloseMessages()
{
    const HWND window = makeOwnWindow(L"close messages");
    check(window != nullptr, "a window of its own to send close messages to");
    if (!window)
        return;
    // Posted messages come out in the order they went in, so this one gives the first entry of
    // targets and the close message the second.
    PostMessageW(window, WM_USER, 0, 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
    // The messages are taken from the queue and not dispatched. Dispatching WM_CLOSE would let the
    // default window procedure destroy the window, which is still needed for the comparison and
    // for the cleanup below.
    std::vector<std::uintptr_t> targets;
    MSG message;
    // Only the two posted here: painting and the like come and stay outside that range.
    for (int taken = 0; taken < 10 && PeekMessageW(&message, window, WM_CLOSE, WM_USER, PM_REMOVE); ++taken)
        targets.push_back(platform::win::closeMessageTarget(&message));
    check(targets == std::vector<std::uintptr_t>{0, reinterpret_cast<std::uintptr_t>(window)},
          "a close message names its window; any other message names none");
    check(platform::win::closeMessageTarget(nullptr) == 0, "no message names no window");
    DestroyWindow(window);
}

DWORD foregroundProcess()
{
    // Stays 0 when no window has the foreground, which can happen for a moment while it changes
    // hands. 0 equals neither this process's id nor a probe's, so such a moment does not pass a
    // check.
    DWORD owner = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &owner);
    return owner;
}

// The probe's window that it owns itself, if any (its "owned" window).
HWND ownedWindowOf(DWORD processId)
{
    // EnumWindows takes a plain function pointer, so the lambda can capture nothing. The id sought
    // and the window found travel through its parameter in this struct.
    struct Search {
        DWORD id;
        HWND found;
    } search{processId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto *wanted = reinterpret_cast<Search *>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // The probe's main window fails the owner test and its hidden one is not visible,
            // which leaves the window opened over the main one. Returning FALSE stops the search
            // at the first match.
            if (owner == wanted->id && IsWindowVisible(window) && GetWindow(window, GW_OWNER) != nullptr) {
                wanted->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void checkBringToFront()
{
    using platform::win::bringToFront;
    using platform::win::isOwnProgram;
    check(isOwnProgram(GetCurrentProcessId(), L"WIN32_LAYER.EXE"), "this program is its user's, by its image name");
    check(!isOwnProgram(GetCurrentProcessId(), L"Tolvane.exe"), "not under another image name");
    // Covers process id 0 and an id that belongs to no process; both must give a plain false.
    check(!isOwnProgram(0, L"win32_layer.exe") && !isOwnProgram(0xFFFFFFF0u, L"win32_layer.exe"),
          "no process, no program");

    const std::string running = join(scratchDir, "Tolvane.exe");
    const std::string other = join(scratchDir, "Tolvane2.exe");
    CopyFileA(join(buildDir, "probe.exe").c_str(), running.c_str(), FALSE);
    CopyFileA(join(buildDir, "probe.exe").c_str(), other.c_str(), FALSE);
    // In this mode the probe reports after both windows are shown, so once startProbe returns, the
    // owned window can be looked up and activated.
    const auto tolvane = startProbe(running, "owned");
    const auto stranger = startProbe(other, "window");
    const HWND mine = makeOwnWindow(L"the later start");
    check(tolvane && stranger && mine, "a running instance, another program and a window of this one");
    if (!tolvane || !stranger || !mine)
        return;

    // Asks the system who has the foreground after the messages settle, instead of trusting the
    // return value of SetForegroundWindow. Each step that expects a window to come forward starts
    // here, since otherwise the instance could already be in front and the check would prove
    // nothing.
    auto takeForeground = [mine] {
        SetForegroundWindow(mine);
        pumpMessages(100);
        return foregroundProcess() == GetCurrentProcessId();
    };
    check(takeForeground(), "this program has the foreground to begin with");
    check(!bringToFront(stranger->id, L"Tolvane.exe"), "a process of another image name is left alone");
    pumpMessages(100);
    // The false result alone would not show that nothing happened, so the foreground is looked at
    // as well.
    check(foregroundProcess() == GetCurrentProcessId(), "and the foreground stays here");
    check(!bringToFront(GetCurrentProcessId(), L"win32_layer.exe"), "a program does not bring itself");

    // The owned window was the last one active: it comes in front of its owner.
    const HWND owned = ownedWindowOf(tolvane->id);
    check(owned != nullptr, "the instance shows a window it owns");
    if (owned) {
        // Makes the owned window the one last active in the instance before the foreground is
        // taken back. bringToFront must then pick this window and not its owner.
        SetForegroundWindow(owned);
        pumpMessages(100);
    }
    check(takeForeground(), "this program has the foreground again");
    check(bringToFront(tolvane->id, L"tolvane.exe"),
          "the running instance is brought to the front (letter case aside)");
    pumpMessages(100);
    check(foregroundProcess() == tolvane->id, "its window is in front");
    // Stricter than the check before it, which the owner coming to the front would also satisfy.
    check(owned && GetForegroundWindow() == owned, "with the window it last made active in front of its owner");

    // Minimised, it is restored.
    const HWND main = owned ? GetWindow(owned, GW_OWNER) : nullptr;
    // The main window is reached as the owner of the owned one, so no title search is needed. If
    // the owned window was not found, main is null and the checks below fail instead of using a
    // null window.
    if (main) {
        ShowWindow(main, SW_MINIMIZE);
        pumpMessages(100);
    }
    check(main && IsIconic(main), "the instance's window is minimised");
    // Minimising can hand the foreground to some other window, so it is brought back to this
    // program before the restore is tried.
    takeForeground();
    check(bringToFront(tolvane->id, L"Tolvane.exe"), "a minimised instance is brought to the front");
    pumpMessages(100);
    check(main && !IsIconic(main) && foregroundProcess() == tolvane->id, "restored and in front");

    DestroyWindow(mine);
    stopChild(*tolvane);
    stopChild(*stranger);
}

// ---- Starting with a window state -----------------------------------------------------------

void checkStartWithWindowState(platform::win::StartWindow state, const char *label, unsigned short expectedShow,
                               bool expectIconic)
{
    // The label is part of the file name, so the two runs do not read each other's report.
    const std::string report = join(scratchDir, std::string("startup-") + label + ".txt");
    std::wstring commandLine = L"\"";
    const std::string program = join(buildDir, "probe.exe");
    // Widens one byte at a time, which is right for ASCII paths. The folders given on the command
    // line must therefore be plain ASCII, here and wherever wide() is used.
    commandLine.append(program.begin(), program.end());
    commandLine += L"\" startup \"";
    commandLine.append(report.begin(), report.end());
    commandLine += L"\"";

    // As a program with windows and no console of its own starts another, detached: the flags
    // and start-up record the program's process start hands to CreateProcessW.
    unsigned long flags = CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW;
    STARTUPINFOW info{};
    info.cb = sizeof info;
    info.dwFlags = STARTF_FORCEOFFFEEDBACK;   // a flag set before must survive
    // Changes both flags and info. The child is later expected to have a console window, which
    // CREATE_NO_WINDOW would deny it, and the feedback flag set above must still be there beside
    // STARTF_USESHOWWINDOW.
    platform::win::applyWindowState(state, flags, info);

    PROCESS_INFORMATION created{};
    // With no application name, the program is the first quoted part of the command line.
    // CreateProcessW may write into that buffer, so it is given the string's own data and not a
    // constant.
    const bool started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                                        &info, &created) != FALSE;
    check(started, std::string("started ") + label);
    if (!started)
        return;
    CloseHandle(created.hThread);
    // The child stays until it is ended, so a start that waited for it would never have returned.
    check(WaitForSingleObject(created.hProcess, 0) == WAIT_TIMEOUT,
          std::string("returned while the child runs, ") + label);

    const auto text = waitForReport(report);
    check(text.has_value(), std::string("the child reported its start-up record, ") + label);
    if (text) {
        // Reads the four numbers of the probe's start-up report in their order: flags, show
        // command, console window present, console window minimised.
        std::istringstream in(*text);
        unsigned long childFlags = 0;
        unsigned show = 0;
        int console = 0, iconic = 0;
        in >> childFlags >> show >> console >> iconic;
        note("child sees flags " + std::to_string(childFlags) + ", show command " + std::to_string(show) +
             ", console window " + std::to_string(console) + ", minimised " + std::to_string(iconic));
        // Tests single bits, because the system may set other flags in the child's record. The
        // show command counts for a program just when STARTF_USESHOWWINDOW is set, so both are
        // needed.
        check((childFlags & STARTF_USESHOWWINDOW) && (childFlags & STARTF_FORCEOFFFEEDBACK) && show == expectedShow,
              std::string("the child's start-up record asks for show command ") + std::to_string(expectedShow) + ", " +
                  label);
        check(console == 1, std::string("a console program gets a window of its own, ") + label);
        check(iconic == (expectIconic ? 1 : 0),
              std::string("its window is ") + (expectIconic ? "minimised" : "not minimised") + ", " + label);
    }
    // The handle came from this function's own start, so the child can be ended directly. Left
    // alone it would stay for 120 seconds.
    TerminateProcess(created.hProcess, 0);
    WaitForSingleObject(created.hProcess, 5000);
    CloseHandle(created.hProcess);
}

// ---- Opening a program the way the shell does ----------------------------------------------

std::wstring wide(const std::string &text) { return std::wstring(text.begin(), text.end()); }

void checkShellOpen()
{
    const std::string program = join(scratchDir, "shell-opened.exe");
    CopyFileA(join(buildDir, "probe.exe").c_str(), program.c_str(), FALSE);
    const std::string report = join(scratchDir, "shell-opened.txt");
    // The result is 0 for success and otherwise a system error number, which is why it is compared
    // with ERROR_FILE_NOT_FOUND further down.
    const unsigned long error =
        platform::win::shellOpen(wide(program), wide("startup \"" + report + "\""), wide(scratchDir));
    check(error == 0, "ShellExecuteEx started the program (error " + std::to_string(error) + ")");
    if (error == 0) {
        const auto text = waitForReport(report);
        check(text.has_value(), "the program opened through the shell reported its start-up record");
        if (text) {
            // The report holds four numbers, but just the first two are read: the console state is
            // not what this check is about.
            std::istringstream in(*text);
            unsigned long childFlags = 0;
            unsigned show = 0;
            in >> childFlags >> show;
            check((childFlags & STARTF_USESHOWWINDOW) && show == SW_SHOWNORMAL,
                  "it was given a normal window (show command " + std::to_string(show) + ")");
        }
        // It stays until ended; it is found by its name, since the shell gives no handle back.
        for (const platform::win::ProcessRecord &record : platform::win::snapshotProcesses())
            if (record.exeFile == "shell-opened.exe")
                platform::win::endProcess(record.id);
    }
    const unsigned long missing = platform::win::shellOpen(wide(join(scratchDir, "no-such-program.exe")), L"", L"");
    check(missing == ERROR_FILE_NOT_FOUND,
          "a missing program gives the system's \"file not found\" (" + std::to_string(missing) + ")");
    // System message texts normally end in a line break, which would split the line of whoever
    // prints the description.
    const std::wstring description = platform::win::errorDescription(missing);
    check(!description.empty() && description.back() != L'\n', "the system describes the error on one line");
}

// ---- The updater's hold on its installer ----------------------------------------------------

void checkHeldFile()
{
    const std::string program = join(scratchDir, "held-installer.exe");
    CopyFileA(join(buildDir, "probe.exe").c_str(), program.c_str(), FALSE);
    // Read before the hold is taken, as the reference for the comparison with what is read through
    // it.
    const std::optional<std::string> original = readWhole(program);
    unsigned long error = 0;
    void *held = update::win::openHeld(wide(program), error);
    check(held != nullptr && original.has_value(), "the installer is held (error " + std::to_string(error) + ")");
    if (!held || !original)
        return;

    // While it is held, nobody writes, replaces, renames or deletes it.
    HANDLE writer = CreateFileA(program.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    check(writer == INVALID_HANDLE_VALUE, "no program opens the held installer for writing");
    if (writer != INVALID_HANDLE_VALUE)
        CloseHandle(writer);
    const std::string other = join(scratchDir, "held-other.exe");
    // The unnamed stream is closed at the end of this statement, so the file is complete and no
    // longer open when the rename below is tried.
    std::ofstream(other, std::ios::binary) << "tampered";
    // The replace flag is given so that the target's mere existence is no reason to fail; the
    // refusal then has to come from the hold.
    check(!MoveFileExA(other.c_str(), program.c_str(), MOVEFILE_REPLACE_EXISTING),
          "no other file is renamed over the held installer");
    check(!MoveFileExA(program.c_str(), join(scratchDir, "held-moved.exe").c_str(), 0),
          "the held installer is not renamed away");
    check(!DeleteFileA(program.c_str()), "the held installer is not deleted");

    // Read through the hold, piece by piece, it is the file as it was; at its end a read gives 0.
    std::string read;
    char piece[4096];
    // Each read starts where the collected bytes end. A file of 10000 bytes gives 4096, 4096, 1808
    // and then 0. A negative result ends the loop too, and the shorter text then fails the
    // comparison.
    for (std::int64_t got; (got = update::win::readHeldAt(held, std::int64_t(read.size()), piece, sizeof piece)) > 0;)
        read.append(piece, std::size_t(got));
    check(read == *original, "the held installer reads whole through its hold");

    // Held, it still starts through the shell.
    const std::string report = join(scratchDir, "held-started.txt");
    const unsigned long started =
        platform::win::shellOpen(wide(program), wide("startup \"" + report + "\""), wide(scratchDir));
    check(started == 0 && waitForReport(report).has_value(),
          "the held installer starts through the shell (error " + std::to_string(started) + ")");
    // The probe started through the shell is ended by name before the hold is released. As long as
    // it runs, its image file cannot be deleted, and the check below would fail for that reason.
    for (const platform::win::ProcessRecord &record : platform::win::snapshotProcesses())
        if (record.exeFile == "held-installer.exe")
            platform::win::endProcess(record.id);
    update::win::closeHeld(held);
    bool deleted = false;
    // An ended process can keep its image file locked for a moment, so the delete is tried up to
    // 100 times, 50 ms apart, about 5 seconds in all.
    for (int attempt = 0; attempt < 100 && !deleted; ++attempt, Sleep(50))
        deleted = DeleteFileA(program.c_str()) != FALSE;
    check(deleted, "let go, the installer can be deleted");

    // Only a plain file is held: not a folder.
    void *folder = update::win::openHeld(wide(scratchDir), error);
    check(folder == nullptr, "a folder is not held");
    update::win::closeHeld(folder);
}

// ---- The elevated file step's layer ---------------------------------------------------------

std::string utf8(const std::wstring &text)
{
    std::string out(text.size() * 4 + 1, '\0');
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
    return out;
}

// What the system's parser reads back from a command line: the arguments after the program.
std::vector<std::wstring> parsedBack(const std::wstring &arguments)
{
    // The system reads the first word of a command line by simpler quoting rules than the rest. A
    // dummy program name takes that place, and the loop starts at 1 to leave it out.
    const std::wstring line = L"program.exe " + arguments;
    int count = 0;
    wchar_t **parts = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> back;
    for (int i = 1; i < count; ++i)
        back.emplace_back(parts[i]);
    // The array and its strings are one block, so a single LocalFree releases them, after the
    // parts were copied.
    LocalFree(parts);
    return back;
}

void checkCommandLineQuoting()
{
    // Each entry strains one rule of quoting. Backslashes count as escapes just before a quote, so
    // the two in the seventh entry must be written as four, plus one more for the quote itself.
    // The folder's final backslash must be doubled before the closing quote, and the empty
    // argument needs a pair of quotes or it would vanish.
    const std::vector<std::wstring> arguments = {
        L"--elevated-file-step",
        L"write",
        L"C:\\Program Files (x86)\\Microsoft Games\\Halo Custom Edition\\init.txt",
        L"C:\\users\\Jos\u00e9\\Temp\\Tolvane-step-a1B2c3.bytes",
        L"a folder\\",   // a final backslash before the closing quote
        L"say \"hi\"",
        L"back\\\\\"slashes",
        L"",
        L"tab\there",
    };
    const std::wstring line = platform::win::commandLine(arguments);
    const std::vector<std::wstring> back = parsedBack(line);
    check(back == arguments, "a quoted command line is read back argument for argument: " + utf8(line));
    check(platform::win::quotedArgument(L"plain") == L"plain", "a plain argument stays unquoted");
}

void checkPathFacts()
{
    const std::string folder = join(scratchDir, "facts");
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string file = join(folder, "init.txt");
    {
        std::ofstream out(file, std::ios::binary);
        // 9 characters plus "\r\n" make the 11 bytes checked below. Binary mode matters, as text
        // mode would write the "\n" as two bytes and give 12. The block closes the file before its
        // facts are read.
        out << "sv_name x\r\n";
    }
    const platform::win::FileFacts plain = platform::win::fileFacts(wide(file));
    check(plain.exists && plain.plainFile && !plain.reparsePoint && plain.size == 11 && plain.hardLinks == 1,
          "a plain file: exists, plain, no link, 11 bytes, one name");
    // Compared without regard to case, because the system may give the path in the letters stored
    // on disk and not in those of the command line.
    check(_wcsicmp(plain.finalPath.c_str(), wide(file).c_str()) == 0,
          "its final path is its own path: " + utf8(plain.finalPath));
    const platform::win::FileFacts dir = platform::win::fileFacts(wide(folder));
    check(dir.exists && !dir.plainFile, "a folder is no plain file");
    check(!platform::win::fileFacts(wide(join(folder, "missing.txt"))).exists, "a missing file does not exist");
    const std::string second = join(folder, "second.txt");
    const bool linked = CreateHardLinkA(second.c_str(), file.c_str(), nullptr) != FALSE;
    check(linked && platform::win::fileFacts(wide(file)).hardLinks == 2, "a file with a second name counts two");

    // Nothing here is refused for rights: the folder is this user's.
    check(!platform::win::writeRefused(wide(file)) && !platform::win::writeRefused(wide(join(folder, "new.txt"))),
          "writing in this user's folder is not refused");
    check(!platform::win::deleteRefused(wide(second)), "deleting in this user's folder is not refused");
    // The write cannot succeed here, but because of a missing folder, which higher rights would
    // not cure. It must not be reported as a refusal.
    check(!platform::win::writeRefused(wide(join(scratchDir, "no-folder\\init.txt"))),
          "a missing folder is no refusal of rights");
    // Opening a read-only file for writing fails with the same "access denied" as missing rights
    // do. The layer has to tell the two apart, as an attribute is no question of who the user is.
    SetFileAttributesA(second.c_str(), FILE_ATTRIBUTE_READONLY);
    check(!platform::win::deleteRefused(wide(second)) && !platform::win::writeRefused(wide(second)),
          "a read-only file is no refusal of rights");
    SetFileAttributesA(second.c_str(), FILE_ATTRIBUTE_NORMAL);
    // One match is enough to fail, so the search stops at the first and names is either 0 or 1.
    DWORD names = 0;
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA(join(folder, "Tolvane-rights-*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        ++names;
        FindClose(search);
    }
    check(names == 0, "the probe leaves no file behind");
    note(std::string("this process runs ") + (platform::win::processElevated() ? "elevated" : "not elevated"));
}

// The step's file operations, through held folders, in a game folder of the scratch folder.
bool writeFileText(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

platform::win::ByteReader textReader(const std::string &text)
{
    // The position lives on the heap so that the const call operator can advance it and copies of
    // the reader share it. The text is captured by value, so a temporary string may be passed in.
    auto at = std::make_shared<std::size_t>(0);
    return [text, at](char *buffer, long long size) -> long long {
        // Gives at most what is left, so the reader returns 0 again and again once the text is
        // used up, which marks the end of the bytes.
        const std::size_t part = std::min<std::size_t>(static_cast<std::size_t>(size), text.size() - *at);
        std::memcpy(buffer, text.data() + *at, part);
        *at += part;
        return static_cast<long long>(part);
    };
}

std::wstring shortNameOf(const std::string &path)
{
    wchar_t shortPath[MAX_PATH] = {};
    // An empty result means the system gave no answer. On a file system without short names the
    // long name comes back instead, so callers must test for both before they treat the result as
    // a short name.
    if (GetShortPathNameW(wide(path).c_str(), shortPath, MAX_PATH) == 0)
        return {};
    const std::wstring full = shortPath;
    return full.substr(full.find_last_of(L'\\') + 1);
}

void checkFolderSteps()
{
    using platform::win::FolderOutcome;
    const std::string game = join(scratchDir, "step-game");
    const std::string outside = join(scratchDir, "step-outside");
    // The game folder comes first because CreateDirectoryA makes just the last part of a path and
    // fails if the parent is missing.
    for (const std::string &folder : {game, join(game, "saved"), join(game, "Maps"), outside})
        CreateDirectoryA(folder.c_str(), nullptr);
    const std::wstring gameFolder = wide(game);

    check(platform::win::writeInFolder(gameFolder, {L"saved", L"server.txt"}, textReader("sv_name x\r\n")) ==
                  FolderOutcome::Done &&
              readWhole(join(game, "saved\\server.txt")) == std::string("sv_name x\r\n"),
          "a write through held folders makes the file");
    // While the bytes are read, the folder on the way may be neither moved nor replaced.
    bool moved = true;
    const auto moving = [&, inner = textReader("sv_name y\r\n")](char *buffer, long long size) {
        // Runs in the middle of the write, at the moment the layer asks for bytes, which is when
        // the folders must be held. The real bytes follow afterwards, so the write itself still
        // completes.
        moved = MoveFileExW(wide(join(game, "saved")).c_str(), wide(join(game, "saved.aside")).c_str(), 0) != FALSE;
        return inner(buffer, size);
    };
    check(platform::win::writeInFolder(gameFolder, {L"saved", L"server.txt"}, moving) == FolderOutcome::Done &&
              !moved && readWhole(join(game, "saved\\server.txt")) == std::string("sv_name y\r\n"),
          "a held folder cannot be moved away during the write, which replaces the file");
    check(platform::win::writeInFolder(gameFolder, {L"SAVED", L"server.txt"}, textReader("x")) == FolderOutcome::Done,
          "a folder's name in other letters is that folder");
    check(platform::win::writeInFolder(gameFolder, {L"missing", L"server.txt"}, textReader("x")) ==
              FolderOutcome::Refused,
          "a missing folder is refused");
    // The reader fails at its first call. The file must not exist afterwards in any form, not even
    // empty.
    check(platform::win::writeInFolder(gameFolder, {L"init.txt"}, [](char *, long long) { return -1LL; }) ==
                  FolderOutcome::SourceFailed &&
              !readWhole(join(game, "init.txt")),
          "bytes that fail leave no file");

    // Short names stand for other files: refused, the files kept.
    writeFileText(join(game, "notes.txtx"), "keep");
    writeFileText(join(game, "Maps\\foo.mapx"), "keep");
    // A short name keeps three letters of the extension, so notes.txtx can be reached under a name
    // ending in .TXT. A rule that looks at the extension alone would accept that name and change a
    // different file.
    const std::wstring shortNote = shortNameOf(join(game, "notes.txtx"));
    const std::wstring shortMap = shortNameOf(join(game, "Maps\\foo.mapx"));
    if (!shortNote.empty() && shortNote != L"notes.txtx") {
        check(platform::win::writeInFolder(gameFolder, {shortNote}, textReader("x")) == FolderOutcome::Refused &&
                  readWhole(join(game, "notes.txtx")) == std::string("keep"),
              "a write to " + utf8(shortNote) + ", the short name of notes.txtx, is refused");
    } else {
        note("this file system gives notes.txtx no short name");
    }
    if (!shortMap.empty() && shortMap != L"foo.mapx") {
        check(platform::win::deleteInFolder(gameFolder, {L"Maps", shortMap}) == FolderOutcome::Refused &&
                  readWhole(join(game, "Maps\\foo.mapx")) == std::string("keep"),
              "a delete of " + utf8(shortMap) + ", the short name of foo.mapx, is refused");
    }

    // Links on the way or in the file's place.
    writeFileText(join(outside, "secret.txt"), "keep");
    // Making a symbolic link needs a privilege or a system setting that may be absent, so failure
    // is noted and not counted.
    if (CreateSymbolicLinkW(wide(join(game, "linked")).c_str(), wide(outside).c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY)) {
        check(platform::win::writeInFolder(gameFolder, {L"linked", L"secret.txt"}, textReader("x")) ==
                      FolderOutcome::Refused &&
                  readWhole(join(outside, "secret.txt")) == std::string("keep"),
              "a folder that is a link out is refused");
    } else {
        note("no symbolic link could be made here (" + std::to_string(GetLastError()) + ")");
    }
    if (CreateSymbolicLinkW(wide(join(game, "Maps\\linked.map")).c_str(), wide(join(outside, "secret.txt")).c_str(),
                            0)) {
        // Wine may not show such a link as a file at all; either way the file it leads to is kept.
        const FolderOutcome deleted = platform::win::deleteInFolder(gameFolder, {L"Maps", L"linked.map"});
        // Tried after the delete because a write may replace the link with a file of its own, and
        // there would be no link left to test. Both outcomes are accepted as long as the file
        // outside keeps its text.
        const FolderOutcome written =
            platform::win::writeInFolder(gameFolder, {L"Maps", L"linked.map"}, textReader("x"));
        check(deleted == FolderOutcome::Refused && readWhole(join(outside, "secret.txt")) == std::string("keep"),
              "a file that is a link is not deleted, nor what it leads to written (the write " +
                  std::string(written == FolderOutcome::Refused ? "refused" : "replaced the link") + ")");
    }
    writeFileText(join(game, "Maps\\old.map"), "map");
    CreateDirectoryA(join(game, "Maps\\folder.map").c_str(), nullptr);
    check(platform::win::deleteInFolder(gameFolder, {L"Maps", L"old.map"}) == FolderOutcome::Done &&
              !readWhole(join(game, "Maps\\old.map")),
          "a delete by handle removes the map");
    // The map was removed just above, so the same call now meets a missing file. The second name
    // ends in .map but is a folder, which shows that the name alone does not decide.
    check(platform::win::deleteInFolder(gameFolder, {L"Maps", L"old.map"}) == FolderOutcome::Refused &&
              platform::win::deleteInFolder(gameFolder, {L"Maps", L"folder.map"}) == FolderOutcome::Refused,
          "a missing map and a folder are refused");

    check(platform::win::sameNameForFileSystem(L"Jos\u00e9", L"JOS\u00c9"), "letters of either case are one name");
    // Unicode case mapping turns the long s into S, and the Kelvin sign below into k. A comparison
    // built on it would treat these as equal names, while the file system keeps them as two
    // different files.
    check(!platform::win::sameNameForFileSystem(L"Program File\u017f", L"Program Files"),
          "a long s is no s to the system");
    check(!platform::win::sameNameForFileSystem(L"\u212Aeys", L"keys"), "the Kelvin sign is no k to the system");
}

// The pipe a step's bytes come through, served and read in this process.
void checkStepPipe()
{
    const DWORD self = GetCurrentProcessId();
    unsigned long error = 0;
    // The process id in the name keeps two runs at the same time from meeting on one pipe.
    const std::wstring name = L"Tolvane-step-win32layer" + std::to_wstring(self);
    platform::win::PipeServer *server = platform::win::servePipe(name, textReader("bytes over the pipe"), error);
    check(server != nullptr, "a pipe is served (error " + std::to_string(error) + ")");
    // The first server is still alive, so the name is taken. A second server allowed on it could
    // answer a reader that means to reach the first.
    platform::win::PipeServer *twin = platform::win::servePipe(name, textReader("other"), error);
    check(twin == nullptr, "a second server of the same name is refused (error " + std::to_string(error) + ")");
    platform::win::endPipe(twin);
    // The second argument is the process that is expected to serve the pipe, here this one.
    if (void *pipe = platform::win::connectPipe(name, self)) {
        std::string got;
        // Smaller than the 19 bytes sent, so the text takes at least three reads and must be
        // joined correctly.
        char buffer[7];
        for (long long n; (n = platform::win::readPipe(pipe, buffer, sizeof buffer)) > 0;)
            got.append(buffer, static_cast<std::size_t>(n));
        platform::win::closePipe(pipe);
        check(got == "bytes over the pipe", "the reader gets the bytes whole: " + got);
    } else {
        check(false, "the pipe's own process is taken as its server (error " + std::to_string(GetLastError()) + ")");
    }
    // Frees the name. The same name is served again next, which would be refused like the twin
    // above if this server were still there.
    platform::win::endPipe(server);

    server = platform::win::servePipe(name, textReader("x"), error);
    // The pipe exists and is served; just the expected process id is wrong. So the refusal has to
    // come from comparing the server's id.
    check(platform::win::connectPipe(name, self + 4) == nullptr,
          "a pipe served by another process than said is refused");
    platform::win::endPipe(server);
    check(platform::win::connectPipe(L"Tolvane-step-nobody", self) == nullptr, "a pipe nobody serves is refused");
    // A server whose reader never comes ends when told.
    server = platform::win::servePipe(name + L"x", textReader(std::string(1 << 20, 'x')), error);
    // One megabyte is waiting and nobody connects. If ending waited for a reader, this call would
    // not return and the check after it would not be reached.
    platform::win::endPipe(server);
    // Tests just that a server had been made; the pointer is not used again after endPipe.
    check(server != nullptr, "a server without a reader ends");
}

// The child of checkStartElevated: reports whether it runs elevated and its arguments, and ends with 42.
int elevatedChild(int argc, wchar_t **argv)
{
    // main calls this with at least three arguments, so the report path is there. The words after
    // it may be missing, and the report then holds the first line alone.
    const std::wstring report = argv[2];
    std::wstring text = platform::win::processElevated() ? L"elevated\n" : L"not elevated\n";
    for (int i = 3; i < argc; ++i)
        text += std::wstring(argv[i]) + L"\n";
    const std::string bytes = utf8(text);
    const HANDLE out = CreateFileW((report + L".part").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(out);
    // Renamed when complete, so a file under the report's name is a whole report.
    MoveFileExW((report + L".part").c_str(), report.c_str(), MOVEFILE_REPLACE_EXISTING);
    // An unusual value, so that the parent can tell a status passed through from a default of 0 or
    // 1.
    return 42;
}

void checkStartElevated()
{
    // Starts this same program again: "elevated-child" as the first argument makes main go to
    // elevatedChild instead of running the checks.
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::string report = join(scratchDir, "elevated-child.txt");
    const std::vector<std::wstring> arguments = {L"elevated-child", wide(report), L"C:\\Program Files (x86)\\x.txt",
                                                 L"Jos\u00e9 \"quoted\""};
    const platform::win::ElevatedStart start =
        platform::win::startElevated(self, platform::win::commandLine(arguments), wide(scratchDir), nullptr);
    check(start.error == 0 && start.process != nullptr,
          "ShellExecuteEx \"runas\" started the program with a handle (error " + std::to_string(start.error) + ")");
    if (start.process) {
        unsigned long code = 0;
        const bool ended = platform::win::waitForEnd(start.process, 30000, code);
        platform::win::closeProcess(start.process);
        check(ended && code == 42, "its exit code is read back (" + std::to_string(code) + ")");
        // No polling needed: the child renames its report before it returns, and its end was
        // waited for.
        const auto text = readWhole(report);
        check(text.has_value(), "the started program reported");
        if (text) {
            const std::string expected = "C:\\Program Files (x86)\\x.txt\nJos\xc3\xa9 \"quoted\"\n";
            // Compares the end of the report, because the first line depends on whether the child
            // ran elevated, and that differs between systems. The size is tested first since the
            // subtraction would wrap around for a shorter text.
            check(text->size() >= expected.size() &&
                      text->compare(text->size() - expected.size(), expected.size(), expected) == 0,
                  "it got its arguments unchanged");
            note("the program started with \"runas\" ran " + text->substr(0, text->find('\n')));
        }
    }
    const platform::win::ElevatedStart missing =
        platform::win::startElevated(wide(join(scratchDir, "no-such-program.exe")), L"", L"", nullptr);
    check(missing.error == ERROR_FILE_NOT_FOUND && missing.process == nullptr,
          "a missing program gives \"file not found\" (" + std::to_string(missing.error) + ")");
}

}   // namespace

int main(int argc, char **argv)
{
    int wideCount = 0;
    // The narrow argv is in the system's code page and may not hold every character. The child
    // must report its arguments unchanged, so it gets them from the wide command line.
    wchar_t **wideArguments = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    // Has to come before the usage test and the checks. Otherwise the started child would take its
    // arguments for the two folders and run everything again.
    if (wideCount >= 3 && std::wstring(wideArguments[1]) == L"elevated-child")
        return elevatedChild(wideCount, wideArguments);
    if (argc < 3) {
        std::printf("usage: win32_layer BUILD_FOLDER SCRATCH_FOLDER\n");
        // The same value as the cap at the end, so a wrong call cannot be read as a run without
        // failures.
        return 100;
    }
    buildDir = argv[1];
    scratchDir = argv[2];
    checkVerdictTable();
    checkQueryInProcess();
    checkVersionProbes();
    checkResources("probe_tolvane.exe", "Tolvane.exe", TOLVANE_VERSION_TEXT);
    checkResources("probe_update.exe", "update.exe", UPDATE_VERSION_TEXT);
    checkSnapshot();
    // Matches every running Tolvane.exe, so it belongs where no other check has one open.
    // checkBringToFront starts its own copy later and stops it before it returns.
    checkStopProcess();
    checkCloseRequests();
    checkCloseMessages();
    checkBringToFront();
    checkShellOpen();
    checkHeldFile();
    checkStartWithWindowState(platform::win::StartWindow::Minimized, "minimised", SW_SHOWMINIMIZED, true);
    checkStartWithWindowState(platform::win::StartWindow::Normal, "normal", SW_SHOWNORMAL, false);
    checkCommandLineQuoting();
    checkPathFacts();
    checkFolderSteps();
    checkStepPipe();
    checkStartElevated();

    std::printf("win32_layer: %d passed, %d failed\n", passed, failed);
    // Capped because some callers keep just the low eight bits of an exit status: 256 failures
    // would then read as 0, a full success.
    return std::min(failed, 100);
}

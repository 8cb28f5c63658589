#pragma once
// One file operation in the game folder done by a second Tolvane that runs with administrator
// rights: what such a step is, the command line it is given, what it accepts, and how it ends.
//
// The requesting Tolvane keeps running with everything the user typed; the elevated one is started
// with the fixed first argument "--elevated-file-step", does that one operation, shows no window
// and ends with one of the StepExit codes. It accepts only
//   write  TARGET CHANNEL ASKER   a .txt file in the game folder
//   copy   TARGET CHANNEL ASKER   a .map file directly in the game's maps folder
//   delete TARGET                 a .map file directly in the game's maps folder
// and it finds the game folder itself: nothing on the command line can widen where it writes.
// The bytes of a write or a copy never come from a file the elevated Tolvane opens: the asking
// Tolvane (process ASKER, the same program) serves them on a channel of its own named CHANNEL
// (a named pipe on Windows, an abstract socket elsewhere), reading a copy's map with its own
// user's rights. The target is reached from the game folder one folder at a time, each opened
// without following a link and held while the file is written, replaced or deleted through it.
#include "platform/failure.h"
#include "platform/files/text_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

enum class FileStepKind { Write, Delete, Copy };

struct ElevatedFileStep {
    ElevatedFileStep() = default;
    ElevatedFileStep(FileStepKind stepKind, QString targetPath, QString sourcePath = {})
        : kind(stepKind), target(std::move(targetPath)), source(std::move(sourcePath))
    {
    }

    FileStepKind kind = FileStepKind::Write;
    QString target;   // host path
    QString source;   // a copy's map, read by the asking Tolvane only; empty otherwise
    QString channel;   // on the command line of a write or a copy: the channel's name
    qint64 asker = 0;   // on the command line of a write or a copy: the process serving the channel
};

// How the elevated Tolvane ends. Any other code (a crash, a killed process) is a failure too.
enum class StepExit : int {
    Done = 0,
    BadArguments = 10,   // not a command line of a step
    TargetRefused = 11,   // outside the game folder, of a kind the step does not do, or not a plain file
    SourceRefused = 12,   // the channel is not the asking Tolvane's, or its bytes are not whole or too many
    Failed = 13,   // the operation itself failed
};

inline constexpr const char *kElevatedFileStepArgument = "--elevated-file-step";
// The most bytes a write step takes: no more than Tolvane reads of a text file (init.txt, motd.txt,
// maplist.txt are kilobytes).
inline constexpr qint64 kStepWriteLimit = kTextFileLimit;

// The arguments of the elevated Tolvane (without the program itself), paths in the system's form.
QStringList stepArguments(const ElevatedFileStep &step);
// Whether a program's arguments (the program first) ask for a step, so that main runs nothing else.
bool isStepCommandLine(const QStringList &programArguments);
// The step named by a program's arguments (the program first): exactly the fixed argument, a kind,
// its target and, for a write or a copy, a channel's name ("Tolvane-step-" and 16 to 64 letters
// and digits) and a process number, nothing more. No value when they are anything else.
std::optional<ElevatedFileStep> parseStepCommandLine(const QStringList &programArguments);
// A new channel name, random.
QString newStepChannelName();

// Whether two names are one name for Windows' file systems ignoring letter case: each UTF-16 unit
// upper-cased alone by the simple mapping, as NTFS's own table does it, so that "\u017f" (long s)
// and "\u0131" (dotless i) stay themselves and the Kelvin sign is no "K". Names of the game folder
// are compared so on Windows and unit for unit elsewhere; the maps folder's name so everywhere.
bool sameNameIgnoringCase(const QString &a, const QString &b);

// Whether a target is one the step may act on: an absolute path of plain components (no "." or
// "..", no wildcard, no stream name, no device name, none ending in a blank or a point) under
// gameFolder (host form), a .txt file for a write, a .map file directly in its Maps folder for a
// delete or a copy. Gives the components below the game folder, the file's name last.
std::optional<QStringList> targetBelowGameFolder(FileStepKind kind, const QString &target, const QString &gameFolder);
inline bool targetAllowed(FileStepKind kind, const QString &target, const QString &gameFolder)
{
    return targetBelowGameFolder(kind, target, gameFolder).has_value();
}

// Where the elevated Tolvane reads a write's or a copy's bytes: the bytes read into buffer (at most
// size), 0 at their end, -1 on a failure.
using StepReader = std::function<qint64(char *buffer, qint64 size)>;
// What goes ahead of the bytes on the channel: their count, 8 bytes little-endian, so that a
// channel that ends early is seen.
QByteArray stepBytesHeader(qint64 size);

// Checks the step against the game folder (host form) and performs it, reading a write's or a
// copy's bytes (header first) from bytes. Used by the elevated Tolvane; gives the code it ends with.
StepExit performStep(const ElevatedFileStep &step, const QString &gameFolder, const StepReader &bytes);
// The elevated Tolvane's whole work: parses the arguments (the program first), finds the game
// folder, connects to the asker's channel, performs the step. Gives the exit code.
int runStepCommandLine(const QStringList &programArguments);

// The bytes of lines as the text files are written: each line in the 8-bit code page, ended by
// CR LF. No value when a line holds a character the code page cannot hold.
std::optional<QByteArray> textFileBytes(const QStringList &lines);

// What the requesting Tolvane tells its user of a step that ended with exitCode, as a failure
// (number 0 for Done).
Failure stepFailure(FileStepKind kind, int exitCode);

}   // namespace platform

#pragma once
// One file operation in the game folder done by a second Tolvane that runs with administrator
// rights: what such a step is, the command line it is given, what it accepts, and how it ends.
//
// The requesting Tolvane keeps running with everything the user typed; the elevated one is started
// with the fixed first argument "--elevated-file-step", does that one operation, shows no window
// and ends with one of the StepExit codes. It accepts only
//   write  TARGET SOURCE   a .txt file in the game folder, its bytes taken from SOURCE, a file the
//                          requesting Tolvane made in its temporary folder (never the command line)
//   delete TARGET          a .map file in the game's maps folder
//   copy   TARGET SOURCE   a .map file copied from SOURCE into the game's maps folder
// and it finds the game folder itself: nothing on the command line can widen where it writes.
#include "platform/failure.h"
#include "platform/text_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

enum class FileStepKind { Write, Delete, Copy };

struct ElevatedFileStep {
    FileStepKind kind = FileStepKind::Write;
    QString target;   // host path
    QString source;   // host path; empty for a delete
};

// How the elevated Tolvane ends. Any other code (a crash, a killed process) is a failure too.
enum class StepExit : int {
    Done = 0,
    BadArguments = 10,   // not a command line of a step
    TargetRefused = 11,   // outside the game folder, of a kind the step does not do, or not a plain file
    SourceRefused = 12,   // the source is missing, not a plain file, a link, or too large
    Failed = 13,   // the operation itself failed
};

inline constexpr const char *kElevatedFileStepArgument = "--elevated-file-step";
// The most bytes a write step takes: no more than Tolvane reads of a text file (init.txt, motd.txt,
// maplist.txt are kilobytes).
inline constexpr qint64 kStepWriteLimit = kTextFileLimit;
// The name a write's source file is made with in the temporary folder (QTemporaryFile fills in the
// X's); the step takes no other name as its source.
inline constexpr const char *kStepSourceTemplate = "Tolvane-step-XXXXXX.bytes";

// The arguments of the elevated Tolvane (without the program itself), paths in the system's form.
QStringList stepArguments(const ElevatedFileStep &step);
// Whether a program's arguments (the program first) ask for a step, so that main runs nothing else.
bool isStepCommandLine(const QStringList &programArguments);
// The step named by a program's arguments (the program first): exactly the fixed argument, a kind
// and its paths, nothing more. No value when they are anything else.
std::optional<ElevatedFileStep> parseStepCommandLine(const QStringList &programArguments);

// What the file system says of a path, from the system layer (elevated_file_step_system.h).
struct PathFacts {
    bool exists = false;
    bool plainFile = false;   // a file, not a folder or a device
    bool link = false;   // a symbolic link, a junction or another reparse point
    int hardLinks = 1;   // names the file has
    qint64 size = 0;
    QString resolved;   // the path with every link on the way followed; empty when it cannot be
};

// Whether a target is one the step may act on: an absolute path of plain components (no "." or
// "..", no wildcard, no stream name, none ending in a blank or a point) under gameFolder (host
// form), a .txt file for a write, a .map file directly in its Maps folder for a delete or a copy.
// Names are compared ignoring letter case on Windows.
bool targetAllowed(FileStepKind kind, const QString &target, const QString &gameFolder);
// The same with the file system's facts: the target's folder, links followed, still lies in the
// game folder (links followed), and the target, where it exists, is a plain file and no link.
bool targetAllowed(FileStepKind kind, const QString &target, const QString &gameFolder, const PathFacts &targetFolder,
                   const PathFacts &resolvedGameFolder, const PathFacts &targetFile);
// Whether a source is one the step may read: for a write a plain file named after
// kStepSourceTemplate of at most kStepWriteLimit bytes, with one name and no link; for a copy a
// plain .map file that is no link.
bool sourceAllowed(FileStepKind kind, const QString &source, const PathFacts &facts);

// Checks the step against the game folder (host form) and performs it. Used by the elevated
// Tolvane; gives the code it ends with.
StepExit performStep(const ElevatedFileStep &step, const QString &gameFolder);
// The elevated Tolvane's whole work: parses the arguments (the program first), finds the game
// folder, performs the step. Gives the exit code.
int runStepCommandLine(const QStringList &programArguments);

// The bytes of lines as the text files are written: each line in the 8-bit code page, ended by
// CR LF. No value when a line holds a character the code page cannot hold.
std::optional<QByteArray> textFileBytes(const QStringList &lines);

// What the requesting Tolvane tells its user of a step that ended with exitCode, as a failure
// (number 0 for Done).
Failure stepFailure(FileStepKind kind, int exitCode);

}   // namespace platform

#pragma once
// Copying, moving and deleting map files, so that no map is lost by accident. Paths are host paths.
// A failure carries the system's reason (number and description) for the user.
#include "platform/failure.h"

#include <QString>
#include <optional>

namespace maps {

// The file called name in hostFolder, joined on the host: the name of a listed file is never read
// again as a path. Nothing when name is not one plain file name (empty, ".", "..", or holding a
// slash or a backslash), so that no other file can be reached through it. A name that Qt would take
// for a path of its own (":x.map", a resource) is a file of the folder all the same.
std::optional<QString> fileInFolder(const QString &hostFolder, const QString &name);

// Where a file called name goes in hostFolder, a Windows folder where letter case does not tell
// files apart: the entry called name exactly, else the one entry that matches it ignoring case,
// else a new file called name. Nothing when name is not one plain file name.
std::optional<QString> targetInFolder(const QString &hostFolder, const QString &name);

// The length of the plain file at hostPath; nothing when there is none (gone, or a folder).
std::optional<qint64> fileLength(const QString &hostPath);

// Whether both paths name one and the same file, however they are written (links, "..", case on
// file systems that ignore it). False when either does not exist.
bool sameFile(const QString &firstHost, const QString &secondHost);

// Copies a plain file to target, replacing a file of that name only once the whole copy has been
// written beside it. Fails, changing nothing, when source and target are the same file, the
// source cannot be read, or the target cannot be written (a folder in its place included).
// Number 0 when the copy is in place.
platform::Failure copyMapFile(const QString &sourceHost, const QString &targetHost);

enum class MoveResult { Moved, CopyFailed, DeleteFailed };
struct MoveOutcome {
    MoveResult result = MoveResult::Moved;
    platform::Failure failure;   // why the copy or the deletion failed
};
// The same copy, then the source deleted. A failed copy deletes nothing; a failed deletion
// leaves the copy in place.
MoveOutcome moveMapFile(const QString &sourceHost, const QString &targetHost);

enum class DeleteResult { Deleted, Missing, Refused };
struct DeleteOutcome {
    DeleteResult result = DeleteResult::Deleted;
    platform::Failure failure;   // why not, unless deleted
};
// Removes the file for good. Missing when nothing is there; Refused when the system will not
// remove it, or a folder now stands at that name.
DeleteOutcome deleteMapFile(const QString &hostPath);

}   // namespace maps

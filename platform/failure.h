#pragma once
#include <QString>

namespace platform {

// A failed operation as the user is told of it: the system's number and description.
struct Failure {
    int number = 0;
    QString description;
    // For a failed write of a file: what became of the file that was there before.
    enum class OldFile {
        None,   // there was none, or the operation wrote no file
        Intact,   // it is exactly as it was
        Damaged,   // it could not be kept or put back whole
    };
    OldFile oldFile = OldFile::None;
};

}   // namespace platform

#pragma once
// What an init.txt comes to once every assignment of its scan has taken effect: the last value of
// each field, the rotation and the other commands in file order, whether advanced mode goes on,
// and what the user is told about values cut to their boxes and lines kept aside.
#include "core/init_reader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace core {

struct LoadedInitFile {
    // The fields the file named, each once with its last value, in the order first named.
    QList<InitAssignment> fields;
    QStringList rotation;
    QStringList otherCommands;
    bool advancedMode = false;
    // The fields whose last value was cut to its box, and how, in the order first named.
    QList<std::pair<InitField, Cut>> cutFields;
    // Where the scan stopped; what came before it is above.
    std::optional<ScanFailure> failure;

    // Scans the lines (scanInitLines) and folds the assignments up to any failure, copying only
    // the values that remain; the rotation rows are the lines' own text, cut down. Applying the
    // result gives the windows what applying every assignment in turn gives them, with each
    // control set once.
    static LoadedInitFile read(QStringList lines);
};

// The box after a successful load: "Import Has Been Completed Successfully!" alone, or followed by
// the values cut to their boxes (each field with its box's length, or at a line break), the number
// of lines kept as other commands, the values the writers would refuse as they stand (to be changed
// before the file can be written), and, given the map files of a Maps folder (gameMapFiles), the
// rotation rows whose maps it lacks.
QString loadSuccessMessage(const LoadedInitFile &loaded, const std::optional<QStringList> &mapFiles = std::nullopt);

}   // namespace core

#pragma once
// The maps a rotation names, against the map files of the game's Maps folder: the server stops on
// a map it does not have.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace core {

// The map a rotation row names, as the server reads its line: the first word after any blanks and
// tabs, or, when that word starts with a double quote, the text up to the closing one; a view
// into row.
QStringView rotationMap(QStringView row);

// The rows (0-based, in order) whose map has no file "<map>.map" among mapFiles (the names the Maps
// folder lists), letter case ignored as Windows ignores it. A row that names no map is not one.
QList<qsizetype> rowsWithoutMapFile(const QStringList &rotation, const QStringList &mapFiles);

// The "*.map" files of the game's Maps folder; nothing when there is no such folder.
std::optional<QStringList> gameMapFiles();

// The rows, one a line ("Row 3: mymap "ctf""), at most a screen's worth and then how many more.
QString listedRows(const QStringList &rotation, const QList<qsizetype> &rows);

// Lines for a box, at most a screen's worth and then how many more.
QString listedLines(const QStringList &lines);

// Create Server List's warning, a question: the rows whose maps the Maps folder lacks, and whether
// to write the file all the same.
QString missingMapsQuestion(const QStringList &rotation, const QList<qsizetype> &rows);

}   // namespace core

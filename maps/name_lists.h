#pragma once
// The map and game type list files, the rotation entry, and the map list rebuilt from a folder.
#include "platform/text_file.h"

#include <QString>
#include <QStringList>

namespace maps {

// The map text, one blank, and the game type text between double quotes.
inline QString Make_Rotation_Entry(const QString &map, const QString &gameType)
{
    return map + QLatin1Char(' ') + QLatin1Char('"') + gameType + QLatin1Char('"');
}

// The lines of a list file, in order and unchanged, or the failure to read it.
platform::Lines_Read Load_Name_File(const QString &hostPath);

// The five file names never written into maplist.txt, compared exactly (letter case significant).
const QStringList &Map_List_Exclusions();

// The lines of maplist.txt for a folder listing, in the listing's order.
QStringList Map_List_Names(const QStringList &listing);

struct Rebuilt_List {
    QStringList written;        // the names written, in order; none when the write failed
    platform::Failure failure;  // number 0 when the file was written
};

// Writes maplist.txt from a folder listing: every name but the exclusions, less its last four
// characters, one a line, CR LF after each. The old file stays as it was when the write fails.
Rebuilt_List Rebuild_Map_List(const QStringList &listing, const QString &mapListHostPath);

} // namespace maps

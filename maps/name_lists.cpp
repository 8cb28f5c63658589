#include "name_lists.h"

namespace maps {
// Filled in with the map list work.
platform::Lines_Read Load_Name_File(const QString &hostPath) { return platform::readLines(hostPath); }
const QStringList &Map_List_Exclusions()
{
    static const QStringList names{QStringLiteral("loc.map"), QStringLiteral("bitmaps.map"),
                                   QStringLiteral("putput.map"), QStringLiteral("sounds.map"),
                                   QStringLiteral("ui.map")};
    return names;
}
Rebuilt_List Rebuild_Map_List(const QStringList &, const QString &) { return {}; }
} // namespace maps

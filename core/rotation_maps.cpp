#include "core/rotation_maps.h"

#include "platform/files/folder_listing.h"
#include "platform/files/paths.h"

#include <QSet>
#include <span>

namespace core {
namespace {

constexpr bool isSeparator(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// A box shows this many lines of a list before it says how many more there are.
constexpr qsizetype kListedLines = 10;

// The first lines of a list of total, and how many more there are.
QString listed(const QStringList &lines, qsizetype total)
{
    QString text = lines.mid(0, kListedLines).join(QStringLiteral("\r\n"));
    if (total > kListedLines)
        text += QStringLiteral("\r\n... and %1 more").arg(total - kListedLines);
    return text;
}

}   // namespace

QStringView rotationMap(QStringView row)
{
    qsizetype begin = 0;
    while (begin < row.size() && isSeparator(row[begin]))
        ++begin;
    if (begin < row.size() && row[begin] == QLatin1Char('"')) {
        const qsizetype close = row.indexOf(QLatin1Char('"'), begin + 1);
        return row.mid(begin + 1, close < 0 ? row.size() - begin - 1 : close - begin - 1);
    }
    qsizetype end = begin;
    while (end < row.size() && !isSeparator(row[end]))
        ++end;
    return row.mid(begin, end - begin);
}

QList<qsizetype> rowsWithoutMapFile(const QStringList &rotation, const QStringList &mapFiles)
{
    QSet<QString> present;
    present.reserve(mapFiles.size());
    for (const QString &file : mapFiles)
        present.insert(file.toCaseFolded());
    QList<qsizetype> missing;
    // One buffer for every row's file name, folded in place: a rotation of thousands of rows
    // allocates nothing per row.
    QString file;
    for (qsizetype row = 0; row < rotation.size(); ++row) {
        const QStringView map = rotationMap(rotation[row]);
        if (map.isEmpty())
            continue;
        file.truncate(0);
        file.append(map);
        file.append(QLatin1String(".map"));
        // Letters of ASCII fold to lower case here; any other character is left to Qt's folding.
        bool ascii = true;
        for (char16_t &c : std::span(reinterpret_cast<char16_t *>(file.data()), std::size_t(file.size()))) {
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + (u'a' - u'A'));
            ascii = ascii && c < 0x80;
        }
        if (!ascii)
            file = std::move(file).toCaseFolded();
        if (!present.contains(file))
            missing.append(row);
    }
    return missing;
}

std::optional<QStringList> gameMapFiles()
{
    return platform::listFiles(platform::hostPath(platform::mapsDir()), QStringLiteral("*.map"));
}

QString listedLines(const QStringList &lines) { return listed(lines, lines.size()); }

QString listedRows(const QStringList &rotation, const QList<qsizetype> &rows)
{
    constexpr qsizetype shown = 60;
    QStringList lines;
    for (qsizetype i = 0; i < rows.size() && i < kListedLines; ++i) {
        const QString &row = rotation.value(rows[i]);
        lines.append(QStringLiteral("Row %1: %2%3")
                         .arg(rows[i] + 1)
                         .arg(row.left(shown), row.size() > shown ? QStringLiteral("...") : QString()));
    }
    return listed(lines, rows.size());
}

QString missingMapsQuestion(const QStringList &rotation, const QList<qsizetype> &rows)
{
    return QStringLiteral("These rows of the map rotation name maps that are not in the game's Maps folder, and "
                          "the server stops on a map it does not have:\r\n") +
           listedRows(rotation, rows) + QStringLiteral("\r\n\r\nDo you want to write the server configuration anyway?");
}

}   // namespace core

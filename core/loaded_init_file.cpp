#include "core/loaded_init_file.h"

#include "core/init_writer.h"
#include "core/rotation_maps.h"
#include "core/server_list_checks.h"

#include <array>
#include <utility>

namespace core {

LoadedInitFile LoadedInitFile::read(QStringList lines)
{
    LoadedInitFile loaded;
    // The last step of each field, in the order the fields were first named.
    constexpr int fieldCount = int(InitField::AdvancedMode) + 1;
    std::array<std::optional<ScanStep>, fieldCount> last;
    std::array<InitField, fieldCount> order{};
    int named = 0;
    // Where each rotation row lies in its line; the rows are cut from the lines once the scan,
    // which views them, is done.
    struct RowPlace {
        qsizetype line, begin, length;
    };
    QList<RowPlace> rows;
    loaded.failure = scanInitLines(lines, [&](const ScanStep &step) {
        switch (step.field) {
        case InitField::RotationEntry:
            rows.append({step.line - lines.constData(), step.value.data() - step.line->constData(), step.value.size()});
            return;
        case InitField::OtherCommand: loaded.otherCommands.append(*step.line); return;
        case InitField::AdvancedMode: loaded.advancedMode = true; return;
        default: break;
        }
        std::optional<ScanStep> &slot = last[std::size_t(step.field)];
        if (!slot)
            order[std::size_t(named++)] = step.field;
        slot = step;
    });
    for (int i = 0; i < named; ++i) {
        const ScanStep &step = *last[std::size_t(order[std::size_t(i)])];
        loaded.fields.append({step.field, step.value.toString(), step.cut});
        if (step.cut != Cut::None)
            loaded.cutFields.append({step.field, step.cut});
    }
    // Each row is its line's own text cut down in place, moved to the front of the list of lines,
    // which becomes the rotation: a rotation of thousands of rows is not copied a second time. A
    // line holds one command, so no other step views a row's line.
    qsizetype kept = 0;
    for (const RowPlace &place : rows) {
        QString &row = lines[place.line];
        row.truncate(place.begin + place.length);
        row.remove(0, place.begin);
        if (place.line != kept)
            lines[kept] = std::move(row);
        ++kept;
    }
    lines.resize(kept);
    loaded.rotation = std::move(lines);
    return loaded;
}

QString loadSuccessMessage(const LoadedInitFile &loaded, const std::optional<QStringList> &mapFiles)
{
    QString message = QStringLiteral("Import Has Been Completed Successfully!");
    if (!loaded.cutFields.isEmpty()) {
        message += QStringLiteral("\r\n\r\nThese values did not fit their boxes and were cut:");
        for (const auto &[field, cut] : loaded.cutFields)
            message += cut == Cut::AtLineBreak
                           ? QStringLiteral("\r\n%1: cut at a line break").arg(fieldName(field))
                           : QStringLiteral("\r\n%1: cut to %2 characters").arg(fieldName(field)).arg(boxLength(field));
    }

    // What the writers would refuse: a value with a break no box cuts (a vertical tab or form feed
    // in a row or a kept line), or a character the code page lacks (from a Unicode file).
    QList<WrittenValue> values;
    for (const InitAssignment &field : loaded.fields)
        values.append({field.field, -1, field.value});
    qsizetype keptUnwritable = 0;
    for (const auto &[field, list] : {std::pair{InitField::RotationEntry, &loaded.rotation},
                                      std::pair{InitField::OtherCommand, &loaded.otherCommands}})
        for (qsizetype row = 0; row < list->size(); ++row)
            if (unwritable(list->at(row))) {
                values.append({field, row, list->at(row)});
                keptUnwritable += field == InitField::OtherCommand ? 1 : 0;
            }
    const QStringList refused = unwritableValues(values);

    const qsizetype kept = loaded.otherCommands.size();
    if (kept > 0 && keptUnwritable > 0)
        message += kept == 1 ? QStringLiteral("\r\n\r\n1 line was kept as an other command (Configuration, Other "
                                              "Commands...).")
                             : QStringLiteral("\r\n\r\n%1 lines were kept as other commands (Configuration, Other "
                                              "Commands...).")
                                   .arg(kept);
    else if (kept > 0)
        message += kept == 1 ? QStringLiteral("\r\n\r\n1 line was kept as an other command (Configuration, Other "
                                              "Commands...): it is written back as it stands.")
                             : QStringLiteral("\r\n\r\n%1 lines were kept as other commands (Configuration, Other "
                                              "Commands...): they are written back as they stand.")
                                   .arg(kept);
    if (!refused.isEmpty())
        message += QStringLiteral("\r\n\r\nThese cannot be written to init.txt as they stand: please change or "
                                  "remove them before the file can be written.\r\n") +
                   listedLines(refused);
    if (mapFiles) {
        const QList<qsizetype> missing = rowsWithoutMapFile(loaded.rotation, *mapFiles);
        if (!missing.isEmpty())
            message += QStringLiteral("\r\n\r\nThese rows of the map rotation name maps that are not in the game's "
                                      "Maps folder, and the server stops on a map it does not have:\r\n") +
                       listedRows(loaded.rotation, missing);
    }
    return message;
}

}   // namespace core

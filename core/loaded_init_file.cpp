#include "core/loaded_init_file.h"

#include <QHash>

namespace core {

LoadedInitFile LoadedInitFile::fold(const ScanResult &scan)
{
    LoadedInitFile loaded;
    QHash<int, qsizetype> place;   // field -> its index in loaded.fields
    for (const InitAssignment &assignment : scan.assignments) {
        switch (assignment.field) {
        case InitField::RotationEntry: loaded.rotation.append(assignment.value); continue;
        case InitField::OtherCommand: loaded.otherCommands.append(assignment.value); continue;
        case InitField::AdvancedMode: loaded.advancedMode = true; continue;
        default: break;
        }
        const auto found = place.constFind(int(assignment.field));
        if (found == place.cend()) {
            place.insert(int(assignment.field), loaded.fields.size());
            loaded.fields.append(assignment);
        } else {
            loaded.fields[*found] = assignment;
        }
    }
    for (const InitAssignment &field : loaded.fields)
        if (field.cut)
            loaded.cutFields.append(field.field);
    return loaded;
}

QString loadSuccessMessage(const LoadedInitFile &loaded)
{
    QString message = QStringLiteral("Import Has Been Completed Successfully!");
    if (!loaded.cutFields.isEmpty()) {
        message += QStringLiteral("\r\n\r\nThese values were longer than their boxes and were cut:");
        for (InitField field : loaded.cutFields)
            message += QStringLiteral("\r\n%1: cut to %2 characters").arg(fieldName(field)).arg(boxLength(field));
    }
    const qsizetype kept = loaded.otherCommands.size();
    if (kept > 0)
        message += kept == 1 ? QStringLiteral("\r\n\r\n1 line was kept as an other command (Configuration, Other "
                                              "Commands...): it is written back as it stands.")
                             : QStringLiteral("\r\n\r\n%1 lines were kept as other commands (Configuration, Other "
                                              "Commands...): they are written back as they stand.")
                                   .arg(kept);
    return message;
}

}   // namespace core

#include "core/loaded_init_file.h"

#include <array>

namespace core {

LoadedInitFile LoadedInitFile::read(const QStringList &lines)
{
    LoadedInitFile loaded;
    // The last step of each field, in the order the fields were first named.
    constexpr int fieldCount = int(InitField::AdvancedMode) + 1;
    std::array<std::optional<ScanStep>, fieldCount> last;
    std::array<InitField, fieldCount> order{};
    int named = 0;
    loaded.failure = scanInitLines(lines, [&](const ScanStep &step) {
        switch (step.field) {
        case InitField::RotationEntry: loaded.rotation.append(step.value.toString()); return;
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
    return loaded;
}

QString loadSuccessMessage(const LoadedInitFile &loaded)
{
    QString message = QStringLiteral("Import Has Been Completed Successfully!");
    if (!loaded.cutFields.isEmpty()) {
        message += QStringLiteral("\r\n\r\nThese values did not fit their boxes and were cut:");
        for (const auto &[field, cut] : loaded.cutFields)
            message += cut == Cut::AtLineBreak
                           ? QStringLiteral("\r\n%1: cut at a line break").arg(fieldName(field))
                           : QStringLiteral("\r\n%1: cut to %2 characters").arg(fieldName(field)).arg(boxLength(field));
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

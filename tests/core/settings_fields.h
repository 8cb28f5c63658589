#pragma once
// The settings record field by field, as the table of init.txt settings reaches it: for tests that
// name the field where two records differ, and for the test that the table reaches every field.
#include "core/init_settings_table.h"

#include <QList>
#include <QPair>
#include <QString>
#include <cstddef>

namespace test {

// Each field of the table (a key's values and its check box, the other commands) and the
// advanced options' include tick, as {member, value}: a check box "0" or "1", a list joined by
// "|". In the table's order, the include tick before the first advanced option.
inline QList<QPair<QString, QString>> fieldsOf(const core::ServerSettings &s)
{
    QList<QPair<QString, QString>> out;
    const auto add = [&](const core::SettingField &field) {
        QString value;
        if (field.list)
            value = (s.*field.list).join(QLatin1Char('|'));
        else if (field.tick)
            value = QString::number(core::stateOf(s, field));
        else
            value = core::textOf(s, field);
        out.append({QString(field.member), value});
    };
    bool includeShown = false;
    for (const core::InitSetting &setting : core::initSettings()) {
        if (setting.switchesAdvanced && !includeShown) {
            out.append({QStringLiteral("includeAdvanced"), QString::number(s.advanced.includeAdvanced)});
            includeShown = true;
        }
        for (const core::SettingField &field : setting.fields())
            add(field);
        if (setting.tick.tick)
            add(setting.tick);
    }
    for (const core::SettingField &field : core::unkeyedFields())
        if (field.list)
            add(field);
    return out;
}

// Every advanced option ticked and filled in, each with a value of its own.
inline core::AdvancedOptions everyAdvancedOption()
{
    return {.includeAdvanced = 1,
            .logEnabled = 1,
            .banEnabled = 1,
            .banCount = QStringLiteral("3"),
            .cooldownEnabled = 1,
            .cooldownSeconds = QStringLiteral("30"),
            .graceEnabled = 1,
            .graceLimit = QStringLiteral("2"),
            .penaltyEnabled = 1,
            .firstPenalty = QStringLiteral("1s"),
            .secondPenalty = QStringLiteral("2m"),
            .thirdPenalty = QStringLiteral("3h"),
            .fourthPenalty = QStringLiteral("4d")};
}

// The number of members of an aggregate: the most initialisers its braces take.
struct AnyMember {
    template <typename T> operator T() const;   // never called: only asked whether it would convert
};
template <typename T, typename... Given> constexpr std::size_t memberCount()
{
    if constexpr (requires { T{Given{}..., AnyMember{}}; })
        return memberCount<T, Given..., AnyMember>();
    else
        return sizeof...(Given);
}

}   // namespace test

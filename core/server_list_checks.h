#pragma once
// The checks that "Create Server List" makes before anything is written, in their fixed order.
#include <QString>
#include <optional>

namespace core {

// The control that takes the focus after a failed check.
enum class Check_Focus { None, Text1, Text2 };

struct Check_Failure {
    QString message;
    Check_Focus focus = Check_Focus::None;
};

// The first check that fails, or nothing when all pass and the overwrite question follows.
// Only the server name, the player limit and the number of rotation entries are tested.
std::optional<Check_Failure> firstFailedCheck(const QString &serverName, const QString &maxPlayers,
                                              int rotationEntries);

QString overwriteQuestion();
QString notSetNotice();

} // namespace core

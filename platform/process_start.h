#pragma once
// Starting another program: detached, not waited for, arguments as a list (never a shell string).
#include "failure.h"

#include <QString>
#include <QStringList>

namespace platform {

enum class WindowState { Normal, Minimized };

// Starts hostProgram with args in workingFolder (empty: inherit). On a host without Windows
// programs, ".exe" and ".bat" files start through "wine" found on PATH. Gives number 0 on success.
Failure startDetached(const QString &hostProgram, const QStringList &args = {},
                      const QString &workingFolder = {}, WindowState state = WindowState::Normal);

} // namespace platform

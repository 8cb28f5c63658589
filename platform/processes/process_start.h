#pragma once
// Starting another program: detached, not waited for, arguments as a list (never a shell string).
#include "platform/failure.h"

#include <QString>
#include <QStringList>

namespace platform {

enum class WindowState { Normal, Minimized };

// Starts hostProgram with args in workingFolder (empty: inherit). On a host without Windows
// programs, ".exe" and ".bat" files start through "wine" found on PATH. Gives number 0 on success.
Failure startDetached(const QString &hostProgram, const QStringList &args = {}, const QString &workingFolder = {},
                      WindowState state = WindowState::Normal);

// Starts hostProgram the way the shell does when its user opens it, detached, with a normal window
// that takes the focus: on Windows through ShellExecuteEx, so that a program whose manifest asks
// for administrator rights (an installer) starts after the system's consent prompt instead of
// failing; elsewhere as startDetached does, a ".exe" through wine. args are switches without
// blanks ("/UPDATE"). Gives number 0 on success.
Failure startAsShellDoes(const QString &hostProgram, const QString &workingFolder = {}, const QStringList &args = {});

}   // namespace platform

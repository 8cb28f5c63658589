#pragma once
// The rules of a command the user adds to the other commands of init.txt.
#include <QString>
#include <optional>

namespace core {

// Why the command cannot be one of the other commands, as a warning; nothing when it can. It must
// hold more than blanks and tabs, be one line, fit the code page of init.txt, and not be one of the
// commands the writers write themselves (read back, it would be taken as that setting).
std::optional<QString> otherCommandRefusal(const QString &command);

}   // namespace core

#include "platform/dialogs.h"

#include <QtGlobal>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {
Dialogs *defaultDialogs = nullptr;
Dialogs *current = nullptr;
QString &title()
{
    static QString text;
    return text;
}
std::vector<void (*)()> &cleanups()
{
    static std::vector<void (*)()> list;
    return list;
}
}   // namespace

Dialogs &dialogs()
{
    if (current)
        return *current;
    if (!defaultDialogs)
        qFatal("No dialogs are installed: a program sets its real ones at start");
    return *defaultDialogs;
}
void setDefaultDialogs(Dialogs *real) { defaultDialogs = real; }
void setApplicationTitle(const QString &text) { title() = text; }
QString applicationTitle() { return title(); }

void setDialogs(Dialogs *replacement) { current = replacement; }
void addEndOfProgramCleanup(void (*cleanup)()) { cleanups().push_back(cleanup); }

void endProcess(int exitCode)
{
    for (auto cleanup : cleanups())
        cleanup();
    std::_Exit(exitCode);
}

}   // namespace platform

#pragma once
#include <QString>

namespace platform {
// Hands a link to the desktop's default handler; the result is not examined.
void openLink(const QString &link);
// Replaces the handler (for tests); nullptr restores the desktop's.
void setLinkOpener(void (*opener)(const QString &));
}   // namespace platform

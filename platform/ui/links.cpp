/*
 * Hands a link to the function held in linkOpener when one is set, and otherwise to
 * QDesktopServices.
 */
#include "platform/ui/links.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {
namespace {
void (*linkOpener)(const QString &) = nullptr;
}

void openLink(const QString &link)
{
    if (linkOpener) {
        linkOpener(link);
        return;
    }
    QDesktopServices::openUrl(QUrl(link));
}

void setLinkOpener(void (*opener)(const QString &)) { linkOpener = opener; }

}   // namespace platform

#include "maps/ui/map_list_notice_dialog.h"

#include "platform/ui/form_layout.h"
#include "platform/ui/twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace maps {

MapListNoticeDialog::MapListNoticeDialog(QWidget *parent) : QDialog(parent)
{
    // A caption but no control box: it cannot be closed, minimized or maximized by the user.
    platform::setUpFixedDialog(this, "MapListNoticeDialog", QStringLiteral("Please Wait..."),
                               platform::OuterTwips{4680, 960}, platform::TitleBar::CaptionOnly);
    setModal(false);

    // Placed by the layout below.
    TOLVANE_CONTROL(messageLabel, platform::label, this,
                    QStringLiteral("Please wait whilst your map list is being updated and verified, "
                                   "this may take a few seconds"),
                    QRect());
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);
    messageLabel->setFont(platform::tahoma(9.75, true));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(platform::px(60), 0, platform::px(60), 0);
    layout->addWidget(messageLabel);
}

void MapListNoticeDialog::showNotice()
{
    platform::centreOnScreen(this);
    show();
    // Paint it now; the user's input waits until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

MapListNoticeDialog &MapListNoticeDialog::keptBy(QWidget &parent)
{
    auto *kept = parent.findChild<MapListNoticeDialog *>(QString(), Qt::FindDirectChildrenOnly);
    return kept != nullptr ? *kept : *new MapListNoticeDialog(&parent);
}

void MapListNoticeDialog::prepare(QWidget &parent)
{
    MapListNoticeDialog &notice = keptBy(parent);
    // create(), not winId(): asking for the id marks the notice native, and a native window makes
    // every child of its parent native too, each painted and flushed on its own from then on.
    notice.create();
    notice.grab();
}

}   // namespace maps

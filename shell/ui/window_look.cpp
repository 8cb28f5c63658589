/*
 * Draws the window icon in code and installs it together with the application's title and fonts.
 * The ring and the T are laid out as fractions of the icon's size, so appIcon() draws each size
 * afresh instead of scaling one picture.
 */
#include "shell/ui/window_look.h"

#include "platform/ui/app_fonts.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace shell {
namespace {
// A dark blue disc with a pale ring across it, the halo, and a white T in the middle.
QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1d, 0x3b, 0x5c));
    painter.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));

    QPen ring(QColor(0x9f, 0xe4, 0xff));
    // A twelfth of the size: 4 pixels at 48, about 1.33 at 16. The floor of 1 acts only below 12.
    ring.setWidthF(qMax(1.0, s / 12));
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(s * 0.12, s * 0.34, s * 0.76, s * 0.32));

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(s * 0.25, s * 0.22, s * 0.5, s * 0.14));
    // The stem starts at the bar's top edge and is centred: 0.43 + 0.14 / 2 = 0.5.
    painter.drawRect(QRectF(s * 0.43, s * 0.22, s * 0.14, s * 0.58));
    return pixmap;
}
}   // namespace

QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(drawIcon(size));
    return icon;
}

void prepareApplication()
{
    QApplication::setWindowIcon(appIcon());
    platform::setApplicationTitle(QStringLiteral("Tolvane"));
    platform::loadWindowFonts();
}

}   // namespace shell

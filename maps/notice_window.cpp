#include "notice_window.h"

#include "platform/twips.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace maps {

Form3::Form3(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Please Wait..."));
    // A caption but no control box: it cannot be closed, minimized or maximized by the user.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(platform::twipsSize(4680, 960));
    setModal(false);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(QStringLiteral("Please wait whilst your map list is being updated and verified, this "
                                   "may take a few seconds"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    Label1->setFont(font);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(platform::px(60), 0, platform::px(60), 0);
    layout->addWidget(Label1);
}

void Form3::showNotice()
{
    QScreen *onScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    if (onScreen) {
        QRect frame(QPoint(), size());
        frame.moveCenter(onScreen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    // Paint it now; the user's input waits until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace maps

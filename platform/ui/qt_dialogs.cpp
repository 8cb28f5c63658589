#include "platform/ui/qt_dialogs.h"

#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <array>

namespace platform {

namespace {

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// A box titled with the application title, its text plain.
void setUp(QMessageBox &box, const QString &text, Icon icon)
{
    box.setWindowTitle(applicationTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(boxIcon(icon));
}

}   // namespace

Answer QtDialogs::message(QWidget *parent, const QString &text, Icon icon, Buttons buttons, Answer defaultAnswer)
{
    QMessageBox box(parent);
    setUp(box, text, icon);
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

Answer QtDialogs::questionNeedingRights(QWidget *parent, const QString &text)
{
    QMessageBox box(parent);
    setUp(box, text, Icon::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // The shield on Windows; styles elsewhere have none and show the button as it is.
    box.button(QMessageBox::Yes)->setIcon(box.style()->standardIcon(QStyle::SP_VistaShield, nullptr, &box));
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

namespace {

// The pieces of QtDialogs::prepare: the four box icons, then a box drawn.
constexpr std::array kBoxIcons{QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
                               QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxCritical};

// Does one piece, then asks for the next at the loop's next turn, while the window lives.
void preparePiece(const QPointer<QWidget> &parent, std::size_t piece)
{
    if (!parent)
        return;
    if (piece < kBoxIcons.size()) {
        const int extent = parent->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
        parent->style()
            ->standardIcon(kBoxIcons[piece], nullptr, parent)
            .pixmap(QSize(extent, extent), parent->devicePixelRatio());
        QTimer::singleShot(0, parent, [parent, piece] { preparePiece(parent, piece + 1); });
        return;
    }
    QMessageBox box(parent);
    setUp(box, QStringLiteral("Tolvane"), Icon::Information);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.adjustSize();
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    box.render(&image);
}

}   // namespace

void QtDialogs::prepare(QWidget *parent)
{
    // The style finds each box icon at its first use (under X11 a search of the icon theme, 2 to
    // 5 ms each), and the first box is made with all that a box needs: the first box of a run took
    // several times as long as any later one. Each icon, then a box drawn where nobody sees it,
    // takes a turn of the event loop of its own, so that a click meanwhile waits for one of them
    // at most.
    preparePiece(QPointer<QWidget>(parent), 0);
}

QString QtDialogs::input(QWidget *parent, const QString &title, const QString &prompt, const QString &initial)
{
    QInputDialog box(parent);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(initial);
    box.setInputMode(QInputDialog::TextInput);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

QString QtDialogs::openFile(QWidget *parent, const FileChoice &choice)
{
    return QFileDialog::getOpenFileName(parent, choice.title, choice.folder, choice.filter);
}

QStringList QtDialogs::openFiles(QWidget *parent, const FileChoice &choice)
{
    return QFileDialog::getOpenFileNames(parent, choice.title, choice.folder, choice.filter);
}

void QtDialogs::endProgram(int exitCode) { endProcess(exitCode); }

void installQtDialogs()
{
    static QtDialogs real;
    setDefaultDialogs(&real);
}

}   // namespace platform

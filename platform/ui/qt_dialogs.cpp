#include "platform/ui/qt_dialogs.h"

#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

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

void QtDialogs::prepare(QWidget *parent)
{
    // A box drawn once where nobody sees it, and the icons of the others: the style finds each
    // icon at its first use (under X11 a search of the icon theme), which made the first box of a
    // run take several times as long as any later one.
    QMessageBox box(parent);
    setUp(box, QStringLiteral("Tolvane"), Icon::Information);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.adjustSize();
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    box.render(&image);
    const int extent = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxCritical})
        box.style()->standardIcon(icon, nullptr, &box).pixmap(QSize(extent, extent), box.devicePixelRatio());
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

/*
 * Makes the controls of dialogs and gives the dialogs a fixed size and title bar. Each maker
 * creates its widget under the given parent, which then owns it, passes it through place with its
 * name and rectangle, and changes the Qt defaults that do not suit. Dialog sizes given in outer
 * twips are reduced to the client area before the common setup runs.
 */
#include "form_layout.h"

#include "single_line_box.h"

#include "twips.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace platform {

QLabel *label(QWidget *parent, const char *name, const QString &text, QRect where)
{
    auto *control = place(new QLabel(parent), name, where);
    // By default a QLabel guesses the format, and a text such as "<b>x</b>" would lose its tags.
    control->setTextFormat(Qt::PlainText);
    control->setText(text);
    return control;
}

QLabel *boldLabel(QWidget *parent, const char *name, const QString &text, QRect where)
{
    QLabel *control = label(parent, name, text, where);
    QFont bold = control->font();
    bold.setBold(true);
    control->setFont(bold);
    return control;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, QRect where)
{
    return place(new QPushButton(caption, parent), name, where);
}

QLineEdit *textBox(QWidget *parent, const char *name, QRect where)
{
    auto *box = place(new QLineEdit(parent), name, where);
    keepSingleLine(box);
    return box;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, QRect where)
{
    return place(new QGroupBox(caption, parent), name, where);
}

QComboBox *editableList(QWidget *parent, const char *name, QRect where)
{
    auto *control = place(new QComboBox(parent), name, where);
    // Must come first: it creates the line edit and completer that the lines below adjust. Without
    // those, Enter would add the typed text to the list and typing would be completed from it.
    control->setEditable(true);
    keepSingleLine(control);
    control->setInsertPolicy(QComboBox::NoInsert);
    control->setCompleter(nullptr);
    return control;
}

// Text matching no entry exactly, case included, is shown as typed in an editable box, whose
// current index stays as it was; read the text there, not the index. A fixed list ends with
// nothing selected.
void setComboText(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(-1);
}

QFont tahoma(qreal pointSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame, once the window has one, so that the whole window is centred and not its inside.
    QRect frame = window->frameGeometry();
    // The available area leaves out task bars. A frame 400 pixels wide in an area 1920 wide
    // starting at 0 gets its left edge at 760.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void setUpFixedDialog(QDialog *window, const char *name, const QString &caption, QSize clientSize, TitleBar titleBar)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    switch (titleBar) {
    case TitleBar::CloseBox: flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint; break;
    // Without the customise hint the system would add the menu and close button back.
    case TitleBar::CloseBoxOnly: flags |= Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint; break;
    case TitleBar::CaptionOnly: flags |= Qt::CustomizeWindowHint; break;
    }
    window->setObjectName(QLatin1String(name));
    window->setWindowTitle(caption);
    // Changing the flags hides a window already shown, so this setup belongs before show.
    window->setWindowFlags(flags);
    window->setFixedSize(clientSize);
}

QSize clientSize(OuterTwips outer)
{
    // Qt's fixed size leaves out the window frame, so the frame's share is taken off while still
    // in twips.
    return twipsSize(outer.width - fixedFrameWidthTwips, outer.height - fixedFrameHeightTwips);
}

void setUpFixedDialog(QDialog *window, const char *name, const QString &caption, OuterTwips outer, TitleBar titleBar)
{
    setUpFixedDialog(window, name, caption, clientSize(outer), titleBar);
}

}   // namespace platform

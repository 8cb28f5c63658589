#pragma once
// What every window does to lay out its controls: a control named by its role and
// placed where it stands (a rectangle from platform/twips.h), the common kinds of control, the Tahoma
// font and the fixed-size dialog frame.
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A control kept in a member of its window, made by a helper whose first argument is the parent
// (or the control) and whose second is the control's name:
//     TOLVANE_CONTROL(okButton, platform::button, this, QStringLiteral("OK"), where);
// makes the control, names it "okButton" and keeps it in okButton. The name is written once, so
// the member and the object name that tests find it by cannot differ.
#define TOLVANE_CONTROL(member, make, first, ...) (member = make(first, #member __VA_OPT__(, ) __VA_ARGS__))

namespace platform {

// Gives an object its objectName; returns it for chaining (TOLVANE_CONTROL(timer, platform::named,
// new QTimer(this))).
template <typename Object> Object *named(Object *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// Gives a control its objectName and its place in the parent; returns it for chaining.
template <typename Control> Control *place(Control *control, const char *name, QRect where)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(where);
    return control;
}

// A label that shows its text as plain text, never as markup. A text (or font) that needs more
// width than the rectangle grows the label to the right to fit it (up to the parent's right edge);
// it never gets narrower than the rectangle, and a word-wrapped label keeps the rectangle's width.
QLabel *label(QWidget *parent, const char *name, const QString &text, QRect where);
// The same label in the bold of its font.
QLabel *boldLabel(QWidget *parent, const char *name, const QString &text, QRect where);
QPushButton *button(QWidget *parent, const char *name, const QString &caption, QRect where);
// A single-line box: text brought in keeps its first line (single_line_box.h).
QLineEdit *textBox(QWidget *parent, const char *name, QRect where);
// Draws a password box's mask character once, off screen, so that the font it comes from (often
// not the box's own: fonts are searched for it) is found and its glyph made before the first
// password arrives: for a window to call when it is idle.
void prepareMaskCharacter(QLineEdit *box);
// Makes the image a shown window is drawn into once at a larger size it will grow to, so that the
// growth reuses that memory (under X11 an image shared with the display server, which took about
// 0.8 ms to make anew): for a window to call when it is idle. The next paint, asked for here, fits
// the image to the window again and repaints it whole; nothing on screen changes.
void prepareToGrow(QWidget *window, QSize larger);
QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, QRect where);
// A drop-down list the user can type in. What is typed stays as typed: it is never added to the
// items, and no completion silently turns it into one of them; it keeps a single line.
QComboBox *editableList(QWidget *parent, const char *name, QRect where);
// Sets a drop-down list's text, selecting the item of exactly that text when there is one.
void setComboText(QComboBox *combo, const QString &text);
// Leaves nothing chosen in a drop-down list, and no text in one the user can type in.
void clearComboChoice(QComboBox *combo);

// Tahoma at a point size with fractions (8.25), as the windows are designed.
QFont tahoma(qreal pointSize, bool bold = false);

// Places a window in the middle of the free area of its screen (the primary one when it has none).
void centreOnScreen(QWidget *window);

// The title bars of the fixed-size dialogs; none has minimise or maximise buttons.
enum class TitleBar {
    CloseBox,   // caption, system menu and close button
    CloseBoxOnly,   // caption and close button, no system menu
    CaptionOnly,   // caption alone: the user cannot close the window from its frame
};
// Names the dialog, gives it its caption and title bar, and fixes its client area's size.
void setUpFixedDialog(QDialog *window, const char *name, const QString &caption, QSize clientSize,
                      TitleBar titleBar = TitleBar::CloseBox);

// The frame of a fixed single-border window with a caption, in twips: both side borders across,
// the caption and both borders down.
constexpr int fixedFrameWidthTwips = 90;
constexpr int fixedFrameHeightTwips = 390;

// A window's size in twips with its caption and borders, the figure most windows are designed by.
struct OuterTwips {
    int width;
    int height;
};
// The client area, in pixels, of a fixed single-border window with a caption of that outer size.
QSize clientSize(OuterTwips outer);
// As above, for a dialog designed by its outer size: the client area is that less the frame.
void setUpFixedDialog(QDialog *window, const char *name, const QString &caption, OuterTwips outer,
                      TitleBar titleBar = TitleBar::CloseBox);

}   // namespace platform

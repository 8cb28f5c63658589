#include "platform/ui/form_layout.h"

#include "platform/ui/single_line_box.h"

#include "platform/ui/twips.h"

#include <QBackingStore>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace platform {

namespace {
// A label as wide as its text needs (as far as its parent's right edge), and never narrower than
// its designed rectangle; its place stays where it was designed. The windows were measured in one
// face at one size: another rendering (Wine's, or a Linux fallback face) may need a few pixels
// more, which would cut the end of the text. The label fits again whenever what it shows may have
// changed: its font or style, being shown, a new text (which asks its parent to lay out again) and
// its parent's size. A label in a layout is the layout's to size.
class TextFittingLabel final : public QLabel {
public:
    TextFittingLabel(QWidget *parent, QRect designed) : QLabel(parent), designedWidth(designed.width())
    {
        if (parent)
            parent->installEventFilter(this);
    }

    void fitText()
    {
        // A layout places and sizes its labels itself.
        if (parentWidget() && parentWidget()->layout())
            return;
        int width = designedWidth;
        // A wrapped label breaks its lines within its rectangle instead; no label grows past its
        // parent's right edge, where it would be cut all the same.
        if (!wordWrap()) {
            const int room = parentWidget() ? parentWidget()->width() - x() : sizeHint().width();
            width = std::max(designedWidth, std::min(sizeHint().width(), room));
        }
        if (width != this->width())
            resize(width, height());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
            fitText();
        return QLabel::eventFilter(watched, event);
    }

    // After QLabel has handled the change, so that its size hint is that of the new font.
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            fitText();
    }

    bool event(QEvent *event) override
    {
        const bool handled = QLabel::event(event);
        if (event->type() == QEvent::Polish || event->type() == QEvent::Show)
            fitText();
        return handled;
    }

private:
    int designedWidth;
};
}   // namespace

QLabel *label(QWidget *parent, const char *name, const QString &text, QRect where)
{
    auto *control = place(new TextFittingLabel(parent, where), name, where);
    control->setTextFormat(Qt::PlainText);
    control->setText(text);
    control->fitText();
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

void prepareMaskCharacter(QLineEdit *box)
{
    const QChar mask(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box));
    QImage image(box->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(box->font());
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, QString(8, mask));
}

void prepareToGrow(QWidget *window, QSize larger)
{
    QBackingStore *store = window->backingStore();
    if (!store || !window->isVisible() || larger.width() < window->width() || larger.height() < window->height())
        return;
    store->resize(larger);
    window->update();
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, QRect where)
{
    return place(new QGroupBox(caption, parent), name, where);
}

QComboBox *editableList(QWidget *parent, const char *name, QRect where)
{
    auto *control = place(new QComboBox(parent), name, where);
    control->setEditable(true);
    keepSingleLine(control);
    control->setInsertPolicy(QComboBox::NoInsert);
    control->setCompleter(nullptr);
    return control;
}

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

void clearComboChoice(QComboBox *combo)
{
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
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
    window->setWindowFlags(flags);
    window->setFixedSize(clientSize);
}

QSize clientSize(OuterTwips outer)
{
    return twipsSize(outer.width - fixedFrameWidthTwips, outer.height - fixedFrameHeightTwips);
}

void setUpFixedDialog(QDialog *window, const char *name, const QString &caption, OuterTwips outer, TitleBar titleBar)
{
    setUpFixedDialog(window, name, caption, clientSize(outer), titleBar);
}

}   // namespace platform

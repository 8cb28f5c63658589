/*
 * Keeps what the box holds within the message budget, on two levels. Keys and pasted or dropped
 * text are measured before they go in, against the text that is left once the selection is
 * replaced. The program's own text goes in through setBoxText(), and enforceBudget() runs after
 * each change as the net under all of these.
 */
#include "shell/ui/motd_edit.h"

#include "shell/motd_rules.h"

#include <QKeyEvent>
#include <QMimeData>

namespace shell {

MotdEdit::MotdEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    // Anything that slips past the checks below (an input method, say) is cut afterwards.
    connect(this, &QPlainTextEdit::textChanged, this, &MotdEdit::enforceBudget);
}

void MotdEdit::setMessage(const QString &text) { setBoxText(motdBoxText(text)); }

void MotdEdit::setFileText(const QString &fileText) { setBoxText(motdBoxTextOfFile(fileText)); }

void MotdEdit::setBoxText(const QString &boxText)
{
    setPlainText(boxText);
    moveCursor(QTextCursor::End);
}

QString MotdEdit::message() const
{
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// The raw text has one character per cursor position, so the selection's ends index message()
// directly: "abcdef" with 2 to 4 selected leaves "abef".
QString MotdEdit::textOutsideSelection() const
{
    const QString text = message();
    const QTextCursor cursor = textCursor();
    return text.left(cursor.selectionStart()) + text.mid(cursor.selectionEnd());
}

void MotdEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = enter ? QStringLiteral("\n") : event->text();
    const bool inserts = enter || (!typed.isEmpty() && typed.at(0).isPrint());
    if (!inserts) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (fitInsertion(textOutsideSelection(), typed).size() < typed.size())
        return;   // at the limit: the key does nothing
    if (enter)
        insertPlainText(typed);   // one plain break, whatever the modifiers
    else
        QPlainTextEdit::keyPressEvent(event);
}

bool MotdEdit::canInsertFromMimeData(const QMimeData *source) const { return source->hasText(); }

void MotdEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    // Unlike a key, a paste may go in partly: the piece that fits is kept.
    const QString fitted = fitInsertion(textOutsideSelection(), source->text());
    if (fitted.isEmpty())
        return;
    insertPlainText(fitted);
    ensureCursorVisible();
}

void MotdEdit::enforceBudget()
{
    const QString text = message();
    if (motdBudgetUsed(text) <= kMotdBudget)
        return;
    // Saved first because setPlainText puts the cursor back at the start. It also emits
    // textChanged, so this slot is entered again, and the nested call returns at the test above
    // once the text is within budget.
    const int position = textCursor().position();
    setPlainText(cutToBudget(text));
    QTextCursor cursor = textCursor();
    cursor.setPosition(qMin(position, int(message().size())));
    setTextCursor(cursor);
}

}   // namespace shell

#pragma once
#include <QPlainTextEdit>
#include <QString>

class QKeyEvent;
class QMimeData;

namespace shell {

// A several-line box that never holds more than the message budget: typing, pasting, dropping and
// the program's own text all stop at the limit.
class MotdEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MotdEdit(QWidget *parent = nullptr);
    // Puts a line of a file into the box, cut to the budget.
    void setMessage(const QString &text);
    // Puts the text of a message file into the box, every line of it, cut to the budget.
    void setFileText(const QString &fileText);
    // The text as the budget and the file see it: typed breaks as "\n", a file's lone line feeds
    // as line separators (plain text would turn both into "\n").
    QString message() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void setBoxText(const QString &boxText);
    // The box's text less the current selection, which an insertion replaces.
    QString textOutsideSelection() const;
    void enforceBudget();
};

}   // namespace shell

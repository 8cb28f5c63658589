#include "platform/ui/single_line_box.h"

#include "platform/files/text_file.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace platform {
namespace {

// Every character Unicode takes for a line break, not CR and LF alone: a line separator or NEL
// pasted into a value would still end a line for some reader.
bool isBreak(QChar c) { return isLineBreak(c); }

// The box's text never holds a break, so a break in a new text came with the text just brought in,
// which ends at the cursor. Everything from its first break up to the cursor goes: the rest of the
// brought text's lines, never the box's own text after the cursor.
class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &cursor) const override
    {
        const auto first = std::find_if(input.cbegin(), input.cend(), isBreak);
        if (first == input.cend())
            return Acceptable;
        const qsizetype cut = first - input.cbegin();
        const auto last = std::find_if(input.crbegin(), input.crend(), isBreak);
        const qsizetype afterLast = input.crend() - last;
        // A cursor before the last break cannot say where the brought text ends: keep the first line.
        const qsizetype resume = cursor >= afterLast ? cursor : input.size();
        input = input.left(cut) + input.mid(resume);
        cursor = int(cut);
        return Acceptable;
    }
};

}   // namespace

void keepSingleLine(QLineEdit *box) { box->setValidator(new SingleLineValidator(box)); }

void keepSingleLine(QComboBox *list)
{
    if (QLineEdit *box = list->lineEdit())
        keepSingleLine(box);
}

}   // namespace platform

#pragma once
// Single-line boxes never hold a line break (a carriage return, a line feed, or any other character
// platform::isLineBreak names): a value with a break in it would end its line of a file (init.txt)
// and start a command of its own there. textBox() and
// editableList() of form_layout.h give every box this.
class QComboBox;
class QLineEdit;

namespace platform {

// From now on every change of the box keeps only the first line of the text it brings in (pasted,
// dropped, inserted or set by the program); the box's own text around it stays.
void keepSingleLine(QLineEdit *box);
// The same for the box in which an editable drop-down list is typed.
void keepSingleLine(QComboBox *list);

}   // namespace platform

#pragma once
class QWidget;

namespace shell {
// "Include MOTD": opens Form2 modally over parent.
void showForm2(QWidget *parent);
} // namespace shell

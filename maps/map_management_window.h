#pragma once
class QWidget;

namespace maps {
// Menu "Map Management": opens Form8 modally over parent.
void showForm8(QWidget *parent);
} // namespace maps

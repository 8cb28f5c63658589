#pragma once
// Window sizes and places are laid out in twips: 15 twips to a pixel at 96 dots per inch.
// Qt scales these logical pixels for the screen.
#include <QRect>
#include <QSize>

namespace platform {
constexpr int px(int twips) { return (twips + 7) / 15; }
// Back from pixels to the twips they stand for.
constexpr int twips(int pixels) { return pixels * 15; }
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}
inline QSize twipsSize(int width, int height) { return QSize(px(width), px(height)); }
}   // namespace platform

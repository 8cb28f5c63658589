#include "platform/ui/row_grid.h"

#include <QFontMetrics>
#include <QListView>
#include <algorithm>
#include <array>

namespace platform {

void fitRowGrid(QListView *list, const QStringList &newRows)
{
    const QModelIndex firstRow = list->model()->index(0, 0);
    if (!firstRow.isValid())
        return;
    const QFontMetrics metrics(list->font());
    // Each character measured once, when it first comes: a short append measures a few.
    std::array<int, 128> ascii;
    ascii.fill(-1);
    const auto advance = [&](QChar c) {
        if (c.unicode() >= ascii.size())
            return metrics.horizontalAdvance(c);
        int &known = ascii[c.unicode()];
        if (known < 0)
            known = metrics.horizontalAdvance(c);
        return known;
    };
    const auto width = [&](const QString &text) {
        int sum = 0;
        for (QChar c : text)
            sum += advance(c);
        return sum;
    };
    int widest = 0;
    for (const QString &row : newRows)
        widest = std::max(widest, width(row));
    // What the list adds around a row's text, from the first row; two pixels for kerning.
    const QSize first = list->sizeHintForIndex(firstRow);
    const int frame = first.width() - width(firstRow.data().toString()) + 2;
    const QSize grid(std::max({list->gridSize().width(), first.width(), widest + frame}), first.height());
    if (grid != list->gridSize())
        list->setGridSize(grid);
}

void resetRowGrid(QListView *list) { list->setGridSize(QSize()); }

}   // namespace platform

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
    std::array<int, 128> ascii{};
    for (std::size_t c = 0; c < ascii.size(); ++c)
        ascii[c] = metrics.horizontalAdvance(QChar(char16_t(c)));
    const auto width = [&](const QString &text) {
        int sum = 0;
        for (QChar c : text)
            sum += c.unicode() < ascii.size() ? ascii[c.unicode()] : metrics.horizontalAdvance(c);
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

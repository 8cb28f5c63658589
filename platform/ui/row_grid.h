#pragma once
// A list of text rows of one height, laid out on a grid as wide as its widest row: an append
// measures only the new rows, a layout measures none (a long list stays quick), and no row is cut
// (the scroll bar shows a long one whole, wherever it stands).
#include <QListView>
#include <QStringList>

namespace platform {

// A view over a model of such rows that can lay them out at once.
class RowGridView : public QListView {
public:
    using QListView::QListView;
    // Lays the rows out now rather than at the next paint, so that a scroll bar that new rows
    // call for is there when the window paints, not shown during that paint and painted again.
    void layOutNow() { executeDelayedItemsLayout(); }
};

// After newRows were appended to list: widens the grid to the widest of them (measured from their
// glyphs' advances) if that is wider than the grid, and gives it the rows' height.
void fitRowGrid(QListView *list, const QStringList &newRows);
// After the list was emptied: the next rows set the grid afresh.
void resetRowGrid(QListView *list);

}   // namespace platform

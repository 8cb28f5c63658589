#include "platform/ui/file_list.h"

#include "platform/ui/row_grid.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMouseEvent>

namespace platform {

FileList::FileList(const QString &pattern, QWidget *parent) : QListWidget(parent), filePattern(pattern)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Follows the selection, not the current row: focus entering the list makes a row current
    // without selecting it, and that is no click. A click or a key selects before the current
    // row moves on, so the current row is already the new one here.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this](const QItemSelection &selected) {
        if (!quiet && selected.contains(currentIndex()))
            announce(currentRow());
    });
}

void FileList::announce(int row)
{
    if (row >= 0 && row < names.size()) {
        ++announced;
        emit fileClicked(names[row]);
    }
}

bool FileList::setFolder(const QString &hostFolder)
{
    const auto listed = listFolderFiles(hostFolder, filePattern);
    if (!listed)
        return false;
    current = hostFolder;
    quiet = true;
    clear();
    resetRowGrid(this);
    names = listed->names;
    undecodable = listed->undecodable;
    addItems(names);
    // Laid out on a grid as wide as the widest name: a folder of thousands of maps is not measured
    // row by row.
    fitRowGrid(this, names);
    setCurrentRow(-1);
    quiet = false;
    return true;
}

QString FileList::selectedName() const
{
    const int row = currentRow();
    return row >= 0 && row < names.size() && currentItem() && currentItem()->isSelected() ? names[row] : QString();
}

void FileList::select(int row)
{
    if (row < 0 || row >= names.size())
        return;
    // Selected whether or not it was current already, and announced once either way.
    quiet = true;
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    quiet = false;
    announce(row);
}

void FileList::mousePressEvent(QMouseEvent *event)
{
    const int before = announced;
    QListWidget::mousePressEvent(event);
    // A click on the row that was already selected changes no selection, but is a click all the
    // same.
    const QListWidgetItem *hit = itemAt(event->position().toPoint());
    if (announced == before && hit && hit == currentItem() && hit->isSelected())
        announce(currentRow());
}

}   // namespace platform

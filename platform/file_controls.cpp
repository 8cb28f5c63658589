/*
 * Three list widgets and a small per-drive memory work together here to pick a file on the host.
 * Each widget keeps its own data beside the visible rows and uses the row number as index into it,
 * so rows and data have to be replaced together. A refill lists the folder first and touches the
 * widget only once that has succeeded. Signals are meant for choices: the refilling methods emit
 * none of the widgets' own signals, while opening, picking or selecting an entry does.
 */
#include "file_controls.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!quiet && index >= 0 && index < driveList.size())
            emit driveChanged(driveList[index]);
    });
}

void DriveList::showFolder(const QString &hostFolder)
{
    // Refilling moves the combo box's index, to 0 with the first item added for instance, and each
    // move would otherwise be emitted as a pick.
    quiet = true;
    driveList = drives();
    clear();
    for (const Drive &drive : driveList)
        addItem(drive.letter);
    // With no drive holding the folder this is -1, which leaves nothing selected and makes
    // currentDrive give an empty Drive.
    setCurrentIndex(driveOf(driveList, hostFolder));
    quiet = false;
}

Drive DriveList::currentDrive() const
{
    const int index = currentIndex();
    return index >= 0 && index < driveList.size() ? driveList[index] : Drive{};
}

void DriveList::pick(int index)
{
    // Setting the index it already has makes the combo box signal nothing, so picking the same
    // drive again is emitted by hand.
    if (index == currentIndex()) {
        if (index >= 0 && index < driveList.size())
            emit driveChanged(driveList[index]);
        return;
    }
    setCurrentIndex(index);
}

FolderList::FolderList(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { open(row(item)); });
}

bool FolderList::setFolder(const QString &hostFolder)
{
    // Copied before anything is cleared: open passes an element of entryPaths, which the clear
    // below destroys, so hostFolder must not be used after it.
    const QString folder = QDir::cleanPath(QFileInfo(hostFolder).absoluteFilePath());
    const auto subfolders = listFolders(folder);
    if (!subfolders)
        return false;
    current = folder;
    clear();
    entryPaths.clear();
    // The chain from the root down to the folder itself.
    QStringList chain;
    QDir walk(folder);
    chain.prepend(walk.absolutePath());
    while (walk.cdUp())
        chain.prepend(walk.absolutePath());
    // Two blanks per level: for C:/games/maps the rows are "C:/", "games" after 2 blanks and
    // "maps" after 4, then its subfolders after 6.
    int depth = 0;
    for (const QString &path : chain) {
        const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
        addItem(QString(depth * 2, QLatin1Char(' ')) + name);
        entryPaths.append(path);
        ++depth;
    }
    setCurrentRow(int(chain.size()) - 1);
    for (const QString &name : *subfolders) {
        addItem(QString(depth * 2, QLatin1Char(' ')) + name);
        entryPaths.append(QDir(folder).filePath(name));
    }
    return true;
}

void FolderList::open(int row)
{
    if (row < 0 || row >= entryPaths.size())
        return;
    if (setFolder(entryPaths[row]))
        emit folderChanged(current);
}

void FolderList::keyPressEvent(QKeyEvent *event)
{
    QListWidget::keyPressEvent(event);
    // Accepted after the base class has run, since that activates the entry but can leave the key
    // ignored, and an ignored key goes on to the parent widget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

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
        // Counted before emitting, so mousePressEvent can tell by comparison whether the base
        // class's handling already announced the click.
        ++announced;
        emit fileClicked(names[row]);
    }
}

bool FileList::setFolder(const QString &hostFolder)
{
    const auto listed = listFiles(hostFolder, filePattern);
    if (!listed)
        return false;
    current = hostFolder;
    quiet = true;
    clear();
    names = *listed;
    addItems(names);
    setCurrentRow(-1);
    quiet = false;
    return true;
}

QString FileList::selectedName() const
{
    const int row = currentRow();
    // A current row that isn't selected gives an empty name.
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

void DriveFolderMemory::remember(const QString &hostFolder)
{
    const QList<Drive> all = drives();
    const int drive = driveOf(all, hostFolder);
    if (drive >= 0)
        folders.insert(all[drive].letter, hostFolder);
}

QString DriveFolderMemory::folderOn(const Drive &drive) const { return folders.value(drive.letter, drive.hostRoot); }

bool DriveFolderMemory::show(FolderList &list, const Drive &drive) const
{
    // A folder equal to the root is not tried twice; setFolder emits no folderChanged, so the
    // caller has to act on the result itself.
    const QString folder = folderOn(drive);
    return driveReadable(drive) &&
           (list.setFolder(folder) || (folder != drive.hostRoot && list.setFolder(drive.hostRoot)));
}

}   // namespace platform

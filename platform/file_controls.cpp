#include "file_controls.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

namespace platform {

Drive_List::Drive_List(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!quiet && index >= 0 && index < driveList.size())
            emit driveChanged(driveList[index]);
    });
}

void Drive_List::showFolder(const QString &hostFolder)
{
    quiet = true;
    driveList = drives();
    clear();
    for (const Drive &drive : driveList)
        addItem(drive.letter);
    setCurrentIndex(driveOf(driveList, hostFolder));
    quiet = false;
}

Drive Drive_List::currentDrive() const
{
    const int index = currentIndex();
    return index >= 0 && index < driveList.size() ? driveList[index] : Drive{};
}

void Drive_List::pick(int index)
{
    if (index == currentIndex()) {
        if (index >= 0 && index < driveList.size())
            emit driveChanged(driveList[index]);
        return;
    }
    setCurrentIndex(index);
}

Dir_List::Dir_List(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { open(row(item)); });
}

bool Dir_List::setFolder(const QString &hostFolder)
{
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

void Dir_List::open(int row)
{
    if (row < 0 || row >= entryPaths.size())
        return;
    if (setFolder(entryPaths[row]))
        emit folderChanged(current);
}

File_List::File_List(const QString &pattern, QWidget *parent)
    : QListWidget(parent), filePattern(pattern)
{
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < names.size())
            emit fileClicked(names[row]);
    });
}

bool File_List::setFolder(const QString &hostFolder)
{
    const auto listed = listFiles(hostFolder, filePattern);
    if (!listed)
        return false;
    current = hostFolder;
    blockSignals(true);
    clear();
    names = *listed;
    addItems(names);
    setCurrentRow(-1);
    blockSignals(false);
    return true;
}

QString File_List::selectedName() const
{
    const int row = currentRow();
    return row >= 0 && row < names.size() && currentItem() && currentItem()->isSelected() ? names[row]
                                                                                          : QString();
}

void File_List::select(int row)
{
    if (row < 0 || row >= names.size())
        return;
    if (row == currentRow())
        emit fileClicked(names[row]);
    else
        setCurrentRow(row);
}

void File_List::mousePressEvent(QMouseEvent *event)
{
    const int before = currentRow();
    QListWidget::mousePressEvent(event);
    // A click on the row that was already selected is a click all the same.
    if (currentRow() == before && before >= 0 && before < names.size())
        emit fileClicked(names[before]);
}

void Drive_Folders::remember(const QString &hostFolder)
{
    const QList<Drive> all = drives();
    const int drive = driveOf(all, hostFolder);
    if (drive >= 0)
        folders.insert(all[drive].letter, hostFolder);
}

QString Drive_Folders::folderOn(const Drive &drive) const
{
    return folders.value(drive.letter, drive.hostRoot);
}

bool Drive_Folders::show(Dir_List &list, const Drive &drive) const
{
    const QString folder = folderOn(drive);
    return driveReadable(drive) &&
           (list.setFolder(folder) || (folder != drive.hostRoot && list.setFolder(drive.hostRoot)));
}

} // namespace platform

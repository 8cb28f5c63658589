/*
 * Shows a folder as an indented path from the root followed by its subfolders, with entryPaths
 * holding the host path of each row. Activating a row goes through open() to setFolder(), which
 * rebuilds both; only open() then emits folderChanged.
 */
#include "platform/ui/folder_list.h"

#include "platform/files/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

namespace platform {

FolderList::FolderList(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { open(row(item)); });
}

bool FolderList::setFolder(const QString &hostFolder)
{
    const QString folder = QDir::cleanPath(QFileInfo(hostFolder).absoluteFilePath());
    const auto subfolders = listFolders(folder);
    if (!subfolders)
        return false;
    current = folder;
    clear();
    // open() passes a reference into entryPaths, so hostFolder must not be used from here on;
    // folder is a separate string.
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
        // Two spaces per level: /usr/share gives "/", "usr" after two spaces and "share" after
        // four, row 2 becomes current, and its subfolders get six.
        addItem(QString(qsizetype(depth) * 2, QLatin1Char(' ')) + name);
        entryPaths.append(path);
        ++depth;
    }
    setCurrentRow(int(chain.size()) - 1);
    for (const QString &name : *subfolders) {
        addItem(QString(qsizetype(depth) * 2, QLatin1Char(' ')) + name);
        entryPaths.append(hostFileIn(folder, name));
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
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

}   // namespace platform

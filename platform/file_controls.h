#pragma once
// The drive list, folder list and file list controls that the windows use to pick a file.
#include "folder_listing.h"

#include <QComboBox>
#include <QHash>
#include <QListWidget>

namespace platform {

// A drop-down of the machine's drives. Picking one emits driveChanged; the owner decides what a
// drive that cannot be read does.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent = nullptr);
    // Re-reads the drives and selects the one holding hostFolder, without emitting driveChanged.
    void showFolder(const QString &hostFolder);
    Drive currentDrive() const;
    // Selects a drive as the user would, emitting driveChanged.
    void pick(int index);
signals:
    void driveChanged(const platform::Drive &drive);

private:
    QList<Drive> driveList;
    bool quiet = false;
};

// A folder list: the folders from the drive's root down to the current one, then its subfolders.
// Opening an entry (double click or Enter) makes it the current folder and emits folderChanged;
// Enter goes no further, so it never also presses the window's default button.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget *parent = nullptr);
    // Gives false, and changes nothing, when the folder cannot be listed.
    bool setFolder(const QString &hostFolder);
    QString folder() const { return current; }
    // Opens the entry at row as the user would.
    void open(int row);
signals:
    void folderChanged(const QString &hostFolder);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString current;
    QStringList entryPaths;
};

// A file list of one folder filtered by a pattern. Selecting an entry, by the user or by the
// program, emits fileClicked; a row that is only current (as focus entering leaves one) does not.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(const QString &pattern, QWidget *parent = nullptr);
    // Lists hostFolder afresh. Gives false, and keeps the previous folder and entries, when the
    // folder cannot be listed.
    bool setFolder(const QString &hostFolder);
    QString folder() const { return current; }
    QString pattern() const { return filePattern; }
    QStringList fileNames() const { return names; }
    // The selected file's name, empty when none is selected.
    QString selectedName() const;
    // Makes row the current and only selected one, as a click would, and emits fileClicked.
    void select(int row);
signals:
    void fileClicked(const QString &name);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void announce(int row);
    QString filePattern;
    QString current;
    QStringList names;
    bool quiet = false;   // while the program lists or selects, which announces by itself
    int announced = 0;   // fileClicked emitted so far, so that one click emits once
};

// The folder last shown on each drive, so that going back to a drive returns there; a drive not
// shown yet opens at its root.
class DriveFolderMemory {
public:
    // Notes hostFolder as the folder of the drive that holds it.
    void remember(const QString &hostFolder);
    QString folderOn(const Drive &drive) const;
    // Lists the drive's folder in list, or its root when that folder cannot be listed any more.
    // Gives false, and leaves list unchanged, when the drive cannot be read.
    bool show(FolderList &list, const Drive &drive) const;

private:
    QHash<QString, QString> folders;   // by drive letter
};

}   // namespace platform

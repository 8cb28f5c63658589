#pragma once
#include <QListWidget>
#include "platform/files/folder_listing.h"
#include <QString>
#include <QStringList>

namespace platform {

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

}   // namespace platform

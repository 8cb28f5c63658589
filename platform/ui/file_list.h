#pragma once
#include <QListWidget>
#include "platform/files/folder_listing.h"
#include <QString>
#include <QStringList>

namespace platform {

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
    // The listed names that stand for files whose names the host could not decode (FileListing).
    QStringList undecodableNames() const { return undecodable; }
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
    QStringList undecodable;
    bool quiet = false;   // while the program lists or selects, which announces by itself
    int announced = 0;   // fileClicked emitted so far, so that one click emits once
};

}   // namespace platform

#pragma once
#include "platform/files/folder_listing.h"

#include <QComboBox>
#include <QList>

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

}   // namespace platform

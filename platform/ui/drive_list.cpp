/*
 * Mirrors drives() in a combo box whose rows index driveList, and turns index changes into
 * driveChanged unless quiet is set.
 */
#include "platform/ui/drive_list.h"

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
    // Adding to an empty combo box selects its first item, so the refill changes the index by
    // itself; quiet keeps that from the owner.
    quiet = true;
    driveList = drives();
    clear();
    for (const Drive &drive : driveList)
        addItem(drive.letter);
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
    // setCurrentIndex() signals nothing for an unchanged index, so picking the same drive again
    // emits here.
    if (index == currentIndex()) {
        if (index >= 0 && index < driveList.size())
            emit driveChanged(driveList[index]);
        return;
    }
    setCurrentIndex(index);
}

}   // namespace platform

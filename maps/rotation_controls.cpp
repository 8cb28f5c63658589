#include "rotation_controls.h"

#include "name_lists.h"
#include "notice_window.h"
#include "platform/app_info.h"
#include "platform/dialogs.h"
#include "platform/file_controls.h"
#include "platform/paths.h"
#include "platform/settings_store.h"

#include <QComboBox>
#include <QListWidget>

namespace maps {
namespace {

const QString kPathKey = QStringLiteral("Path");

QString listFilePath(const QString &name)
{
    return platform::hostPath(platform::joinWindows(platform::appDir(), name));
}

// Replaces a box's items by lines, leaving no item selected and no text.
void fillBox(QComboBox *box, const QStringList &lines)
{
    box->clear();
    box->addItems(lines);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

void warnNoMaps(QWidget *parent)
{
    platform::warn(QStringLiteral("No maps are in this directory! Please check you entered the path "
                                  "correctly and included the \\maps bit on the end..."),
                   parent);
}

} // namespace

bool loadNameLists(core::Main_Controls &controls)
{
    const auto mapList = loadNameFile(listFilePath(QStringLiteral("maplist.txt")));
    const auto gameTypes = loadNameFile(listFilePath(QStringLiteral("gametypes.txt")));
    if (!mapList.ok() || !gameTypes.ok()) {
        platform::warn(QStringLiteral("One or more of the text files that are needed are missing! Please "
                                      "create a text file called maplist.txt and one called gametypes.txt "
                                      "or download them at ") +
                           platform::appInfo::makerWebAddress(),
                       controls.window);
        platform::endProgram();
        return false;
    }
    fillBox(controls.Combo2, mapList.lines);
    fillBox(controls.Combo3, gameTypes.lines);
    return true;
}

void addGame(core::Main_Controls &controls)
{
    const QString map = controls.Combo2->currentText();
    const QString gameType = controls.Combo3->currentText();
    if (gameType.isEmpty() || map.isEmpty()) {
        platform::warn(QStringLiteral("Please select a map and a gametype!"), controls.window);
        return;
    }
    controls.List1->addItem(makeRotationEntry(map, gameType));
}

void deleteGame(core::Main_Controls &controls)
{
    const QList<QListWidgetItem *> selected = controls.List1->selectedItems();
    if (selected.isEmpty()) {
        platform::warn(QStringLiteral("There is no map selected to remove!"), controls.window);
        return;
    }
    delete controls.List1->takeItem(controls.List1->row(selected.first()));
    // The list would otherwise move the selection to the next row.
    controls.List1->clearSelection();
    controls.List1->setCurrentRow(-1);
}

void updateMapList(core::Main_Controls &controls)
{
    QWidget *parent = controls.window;
    QString proposed = platform::settingsStore::read(kPathKey);
    if (proposed.isEmpty())
        proposed = platform::mapsDir();

    const QString answer = platform::inputBox(
        QStringLiteral("Halo CE Path"),
        QStringLiteral("If halo was installed to a different path then please enter the correct path "
                       "here, including the maps extention (e.g. c:\\program files\\a good game\\maps)"),
        proposed, parent);
    // A cancelled box gives no text: nothing to do.
    if (answer.isEmpty())
        return;

    // A folder that cannot be listed is treated as one without maps, whether typed or proposed.
    if (!controls.File1->setFolder(platform::hostPath(answer))) {
        warnNoMaps(parent);
        return;
    }
    const QStringList listing = controls.File1->fileNames();

    bool keepPath = false;
    if (answer != proposed) {
        if (listing.isEmpty()) {
            warnNoMaps(parent);
            return;
        }
        keepPath = platform::askYesNo(QStringLiteral("Would you like to save the new path so that you "
                                                     "don't have to type this out again in future?"),
                                      parent);
    }

    MapListNoticeDialog notice(parent);
    notice.showNotice();
    const QString mapListPath = listFilePath(QStringLiteral("maplist.txt"));
    const RebuiltList rebuilt = rebuildMapList(listing, mapListPath);
    bool updated = rebuilt.failure.number == 0;
    if (updated) {
        const auto reloaded = loadNameFile(mapListPath);
        updated = reloaded.ok();
        if (updated)
            fillBox(controls.Combo2, reloaded.lines);
    }
    notice.close();

    if (!updated) {
        platform::warn(QStringLiteral("Your map list could not be updated! Please check that maplist.txt "
                                      "in the program's folder can be written to."),
                       parent);
        return;
    }
    // Kept only once the list was rebuilt from it, so a failed update leaves the old folder proposed.
    if (keepPath)
        platform::settingsStore::write(kPathKey, answer);
    platform::inform(QStringLiteral("Your maps have been updated!"), parent);
}

} // namespace maps

/*
 * Keeps the main window's boxes in step with two text files in the program's folder and with a
 * folder of maps. Loading reads both files and hands their lines to the form, while adding and
 * removing change the form's rotation from what is chosen there. Updating asks for a folder, lists
 * its *.map files, rebuilds maplist.txt from them and fills the map names again from that file.
 * Nothing is remembered here between calls: state lives in the form, the files and the settings
 * store.
 */
#include "rotation_controls.h"

#include "name_lists.h"
#include "notice_window.h"
#include "platform/app_info.h"
#include "platform/dialogs.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "platform/settings_store.h"


namespace maps {
namespace {

const QString kPathKey = QStringLiteral("Path");

// Joined in Windows form first and converted as a whole, so the result can go straight to the file
// functions.
QString listFilePath(const QString &name)
{
    return platform::hostPath(platform::joinWindows(platform::appDir(), name));
}

void warnNoMaps(QWidget *parent)
{
    platform::warn(QStringLiteral("No maps are in this directory! Please check you entered the path "
                                  "correctly and included the \\maps bit on the end..."),
                   parent);
}

} // namespace

bool loadNameLists(core::MainForm &form)
{
    const auto mapList = loadNameFile(listFilePath(QStringLiteral("maplist.txt")));
    const auto gameTypes = loadNameFile(listFilePath(QStringLiteral("gametypes.txt")));
    // Both files are read before either list is handed over, so the form is never given one list
    // without the other.
    if (!mapList.ok() || !gameTypes.ok()) {
        platform::warn(QStringLiteral("One or more of the text files that are needed are missing! Please "
                                      "create a text file called maplist.txt and one called gametypes.txt "
                                      "or download them at ") +
                           platform::appInfo::makerWebAddress(),
                       form.boxParent());
        // Should this call come back, the false below tells the caller that the form has no lists.
        platform::endProgram();
        return false;
    }
    form.setMapNames(mapList.lines);
    form.setGameTypeNames(gameTypes.lines);
    return true;
}

void addGame(core::MainForm &form)
{
    const QString map = form.chosenMap();
    const QString gameType = form.chosenGameType();
    if (gameType.isEmpty() || map.isEmpty()) {
        platform::warn(QStringLiteral("Please select a map and a gametype!"), form.boxParent());
        return;
    }
    form.appendRotationEntries({makeRotationEntry(map, gameType)});
}

void deleteGame(core::MainForm &form)
{
    if (!form.removeSelectedRotationEntry())
        platform::warn(QStringLiteral("There is no map selected to remove!"), form.boxParent());
}

void updateMapList(core::MainForm &form)
{
    QWidget *parent = form.boxParent();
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
    const std::optional<QStringList> listed = platform::listFiles(platform::hostPath(answer), QStringLiteral("*.map"));
    if (!listed) {
        warnNoMaps(parent);
        return;
    }
    const QStringList listing = *listed;

    bool keepPath = false;
    // The comparison is by exact text: with C:\maps proposed, c:\maps counts as a new path and
    // brings the question about saving. An unchanged answer has nothing to save and goes straight
    // to the rebuild.
    if (answer != proposed) {
        if (listing.isEmpty()) {
            warnNoMaps(parent);
            return;
        }
        keepPath = platform::askYesNo(QStringLiteral("Would you like to save the new path so that you "
                                                     "don't have to type this out again in future?"),
                                      parent);
    }

    // Not modal, so the rebuild runs on in this function while the notice is up.
    MapListNoticeDialog notice(parent);
    notice.showNotice();
    const QString mapListPath = listFilePath(QStringLiteral("maplist.txt"));
    const RebuiltList rebuilt = rebuildMapList(listing, mapListPath);
    // Two steps must succeed: the rebuild, where failure number 0 means none, and reading the file
    // back. The form gets the lines as read from the file, so the two agree; if either step fails
    // it keeps its earlier names.
    bool updated = rebuilt.failure.number == 0;
    if (updated) {
        const auto reloaded = loadNameFile(mapListPath);
        updated = reloaded.ok();
        if (updated)
            form.setMapNames(reloaded.lines);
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

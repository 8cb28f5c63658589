#include "maps/ui/rotation_actions.h"

#include "maps/name_lists.h"
#include "maps/ui/map_list_notice_dialog.h"
#include "platform/app_info.h"
#include "platform/dialogs.h"
#include "platform/elevation/elevated_file_step_offer.h"
#include "platform/files/folder_listing.h"
#include "platform/files/paths.h"
#include "platform/settings/settings_store.h"
#include "platform/files/text_file.h"

#include <cerrno>
#include <memory>

namespace maps {
namespace {

const QString kPathKey = QStringLiteral("Path");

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

QString limitText() { return QString::number(kNameFileLimit / 1024) + QStringLiteral(" KB"); }

// The names of files left out of maplist.txt, one a line. A line break in a name is shown as a mark,
// so that each name keeps to its own line.
QString nameLines(const QStringList &files)
{
    QStringList shown;
    for (QString file : files) {
        file.replace(QLatin1String("\r\n"), QStringLiteral("\u21B5"));
        for (QChar &c : file)
            if (platform::isLineBreak(c))
                c = QChar(0x21B5);
        shown.append(file);
    }
    return shown.join(QStringLiteral("\r\n"));
}

QString listFileName(bool mapList) { return mapList ? QStringLiteral("maplist.txt") : QStringLiteral("gametypes.txt"); }

}   // namespace

bool loadNameLists(core::MainForm &form)
{
    const auto mapList = loadNameFile(listFilePath(QStringLiteral("maplist.txt")));
    const auto gameTypes = loadNameFile(listFilePath(QStringLiteral("gametypes.txt")));
    if (!mapList.ok() || !gameTypes.ok()) {
        // The first file that failed decides the message, as the lists are loaded in this order.
        const bool mapListFailed = !mapList.ok();
        const platform::Failure &failure = mapListFailed ? mapList.failure : gameTypes.failure;
        if (failure.number == EFBIG) {
            platform::warn(QStringLiteral("The text file %1 in the program's folder is too large to be read! "
                                          "It may hold at most %2; please replace it with a list of names, "
                                          "or download it at ")
                                   .arg(listFileName(mapListFailed), limitText()) +
                               platform::appInfo::makerWebAddress(),
                           form.boxParent());
        } else if (failure.number == platform::kNotTextNumber) {
            // The description names the file and says why it is not text.
            platform::warn(failure.description +
                               QStringLiteral("\r\n\r\nYou may also download %1 at ").arg(listFileName(mapListFailed)) +
                               platform::appInfo::makerWebAddress(),
                           form.boxParent());
        } else {
            platform::warn(QStringLiteral("One or more of the text files that are needed are missing! Please "
                                          "create a text file called maplist.txt and one called gametypes.txt "
                                          "or download them at ") +
                               platform::appInfo::makerWebAddress(),
                           form.boxParent());
        }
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

    // A folder pasted from Explorer's "Copy as path" comes in quotes.
    const QString answer = platform::typedPath(platform::inputBox(
        QStringLiteral("Halo CE Path"),
        QStringLiteral("If halo was installed to a different path then please enter the correct path "
                       "here, including the maps extention (e.g. c:\\program files\\a good game\\maps)"),
        proposed, parent));
    // A cancelled box gives no text: nothing to do.
    if (answer.isEmpty())
        return;

    // A folder that cannot be listed is treated as one without maps, whether typed or proposed.
    const std::optional<platform::FileListing> listed =
        platform::listFolderFiles(platform::hostPath(answer), QStringLiteral("*.map"));
    if (!listed) {
        warnNoMaps(parent);
        return;
    }
    const QStringList &listing = listed->names;

    // Neither a typed nor the proposed folder may empty the map list: with no map to write (none
    // there, or only files the list never holds) the file and the box stay as they are.
    const MapListNames found = mapListNames(listing, listed->undecodable);
    if (found.names.isEmpty()) {
        if (found.leftOut.isEmpty())
            warnNoMaps(parent);
        else
            platform::warn(QStringLiteral("Your map list has not been changed: these maps could not be added to "
                                          "maplist.txt because their names hold characters it cannot store:\r\n") +
                               nameLines(found.leftOut),
                           parent);
        return;
    }

    bool keepPath = false;
    if (answer != proposed) {
        keepPath = platform::askYesNo(QStringLiteral("Would you like to save the new path so that you "
                                                     "don't have to type this out again in future?"),
                                      parent);
    }

    // The main window keeps its notice between showings.
    std::unique_ptr<MapListNoticeDialog> ownNotice;
    MapListNoticeDialog &notice = parent != nullptr ? MapListNoticeDialog::keptBy(*parent)
                                                    : *(ownNotice = std::make_unique<MapListNoticeDialog>());
    notice.showNotice();
    const QString mapListPath = listFilePath(QStringLiteral("maplist.txt"));
    RebuiltList rebuilt;
    // An App_Dir inside the game folder may need administrator rights: they are offered.
    const platform::GameFolderResult written = platform::doInGameFolder(
        {platform::FileStepKind::Write, mapListPath, {}}, platform::textFileBytes(found.names).value_or(QByteArray()),
        [&] {
            rebuilt = rebuildMapList(found, mapListPath);
            return rebuilt.failure;
        },
        parent);
    if (written.told) {
        notice.close();
        return;
    }
    platform::Failure failure = written.failure;
    if (failure.number == 0) {
        const auto reloaded = loadNameFile(mapListPath);
        failure = reloaded.failure;
        if (reloaded.ok())
            form.setMapNames(reloaded.lines);
    }
    notice.close();

    if (failure.number != 0) {
        const QString why =
            failure.number == EFBIG
                ? QStringLiteral("Your map list could not be updated! The maps in this directory would make "
                                 "maplist.txt larger than %1, more than the program reads.")
                      .arg(limitText())
                : QStringLiteral("Your map list could not be updated! Please check that maplist.txt in the "
                                 "program's folder can be written to.\r\n\r\nError Description: ") +
                      failure.description;
        // Whether the old list survived, so that the user knows what the next start reads.
        const QString note = platform::oldFileNote(failure, QStringLiteral("maplist.txt"));
        platform::warn(note.isEmpty() ? why : why + QStringLiteral("\r\n") + note, parent);
        return;
    }
    // Kept only once the list was rebuilt from it, so a failed update leaves the old folder proposed.
    const bool pathKept = !keepPath || platform::settingsStore::write(kPathKey, answer);
    QString done = rebuilt.leftOut.isEmpty()
                       ? QStringLiteral("Your maps have been updated!")
                       : QStringLiteral("Your maps have been updated, but these maps could not be added to "
                                        "maplist.txt because their names hold characters it cannot store:\r\n") +
                             nameLines(rebuilt.leftOut);
    if (!pathKept)
        done += QStringLiteral("\r\n\r\nThe new path could not be saved: the program's settings could not be "
                               "written. You will be asked for it again next time.");
    if (rebuilt.leftOut.isEmpty() && pathKept)
        platform::inform(done, parent);
    else
        platform::warn(done, parent);
}

}   // namespace maps

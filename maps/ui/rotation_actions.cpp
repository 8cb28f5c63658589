#include "maps/ui/rotation_actions.h"

#include "maps/name_lists.h"
#include "maps/ui/map_list_notice_dialog.h"
#include "platform/app_info.h"
#include "platform/dialogs.h"
#include "platform/elevated_file_step_offer.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "platform/settings_store.h"

#include <QRegularExpression>
#include <cerrno>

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
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList shown;
    for (QString file : files)
        shown.append(file.replace(lineBreak, QStringLiteral("\u21B5")));
    return shown.join(QStringLiteral("\r\n"));
}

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
                                   .arg(mapListFailed ? QStringLiteral("maplist.txt") : QStringLiteral("gametypes.txt"),
                                        limitText()) +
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

    // Neither a typed nor the proposed folder may empty the map list: with no map to write (none
    // there, or only files the list never holds) the file and the box stay as they are.
    const MapListNames found = mapListNames(listing);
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

    MapListNoticeDialog notice(parent);
    notice.showNotice();
    const QString mapListPath = listFilePath(QStringLiteral("maplist.txt"));
    RebuiltList rebuilt;
    rebuilt.leftOut = found.leftOut;
    // An App_Dir inside the game folder may need administrator rights: they are offered.
    const platform::GameFolderResult written = platform::doInGameFolder(
        {platform::FileStepKind::Write, mapListPath, {}}, platform::textFileBytes(found.names).value_or(QByteArray()),
        [&] {
            rebuilt = rebuildMapList(listing, mapListPath);
            return rebuilt.failure;
        },
        parent);
    if (written.told) {
        notice.close();
        return;
    }
    rebuilt.failure = written.failure;
    const bool tooLarge = rebuilt.failure.number == EFBIG;
    bool updated = rebuilt.failure.number == 0;
    if (updated) {
        const auto reloaded = loadNameFile(mapListPath);
        updated = reloaded.ok();
        if (updated)
            form.setMapNames(reloaded.lines);
    }
    notice.close();

    if (!updated) {
        if (tooLarge)
            platform::warn(QStringLiteral("Your map list could not be updated! The maps in this directory would "
                                          "make maplist.txt larger than %1, more than the program reads.")
                               .arg(limitText()),
                           parent);
        else
            platform::warn(QStringLiteral("Your map list could not be updated! Please check that maplist.txt "
                                          "in the program's folder can be written to."),
                           parent);
        return;
    }
    // Kept only once the list was rebuilt from it, so a failed update leaves the old folder proposed.
    if (keepPath)
        platform::settingsStore::write(kPathKey, answer);
    if (rebuilt.leftOut.isEmpty())
        platform::inform(QStringLiteral("Your maps have been updated!"), parent);
    else
        platform::warn(QStringLiteral("Your maps have been updated, but these maps could not be added to "
                                      "maplist.txt because their names hold characters it cannot store:\r\n") +
                           nameLines(rebuilt.leftOut),
                       parent);
}

}   // namespace maps

/*
 * Lists the map files of the maps folder, shows the size of one and the totals of all, and adds or
 * deletes files there. The folder is listed once the window is up, and a click shows one file.
 * Returning from the add window, or finishing a deletion attempt, leads to showFolderAsItIs, which
 * lists again, finds the shown map by name and renews the totals if they were asked for. The shown
 * name, the totals flag and a record of warnings already given carry over between these calls.
 */
#include "maps/ui/map_management_dialog.h"

#include "maps/ui/add_map_dialog.h"
#include "maps/map_files.h"
#include "maps/map_sizes.h"

#include "platform/dialogs.h"
#include "platform/elevation/elevated_file_step_offer.h"
#include "platform/files/folder_listing.h"
#include "platform/ui/file_list.h"
#include "platform/ui/form_layout.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "platform/ui/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <cerrno>

namespace maps {
namespace {

using platform::button;
using platform::tahoma;

// Labels take the window's plain font, not the bold one of the frame they sit in.
QLabel *label(QWidget *parent, const char *name, const QString &caption, QRect where)
{
    // The platform:: prefix is needed: a plain label here would call this function again.
    QLabel *control = platform::label(parent, name, caption, where);
    control->setFont(tahoma(8.25));
    return control;
}

// The font is a parameter because the two frames differ in size, 9.75 and 8.25 points, though both
// are bold.
QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, const QFont &font, QRect where)
{
    QGroupBox *control = platform::frame(parent, name, caption, where);
    control->setFont(font);
    return control;
}

// The total is taken as whole megabytes already; nothing is converted or grouped, so 1234 gives
// "1234 MB".
QString megabytes(qint64 total) { return QString::number(total) + QStringLiteral(" MB"); }

// The description is added as it stands, so a caller with a better reason must put it into the
// failure first, as deleteMap does for undecodable names.
QString withReason(const QString &text, const platform::Failure &failure)
{
    return text + QStringLiteral("\r\n\r\nError Description: ") + failure.description;
}

// The captions without a value, used at the start and again once the shown map has gone.
const QString kNameCaption = QStringLiteral("Map Name:");
const QString kSizeCaption = QStringLiteral("Map Size:");

}   // namespace

// Builds the controls without reading the folder; that waits for showEvent, so the totals begin as
// "Unknown".
MapManagementDialog::MapManagementDialog(QWidget *parent) : QDialog(parent)
{
    using platform::twipsRect;
    platform::setUpFixedDialog(this, "MapManagementDialog", QStringLiteral("Map Managment"),
                               platform::OuterTwips{6975, 4590});
    setFont(tahoma(8.25));

    TOLVANE_CONTROL(headingLabel, label, this,
                    QStringLiteral("The following are maps currently installed on your machine."),
                    twipsRect(120, 120, 6645, 255));
    headingLabel->setAlignment(Qt::AlignCenter);

    TOLVANE_CONTROL(mapList, platform::place, new platform::FileList(QStringLiteral("*.map"), this),
                    twipsRect(120, 480, 3255, 3060));

    TOLVANE_CONTROL(informationFrame, frame, this, QStringLiteral("Information:"), tahoma(9.75, true),
                    twipsRect(3495, 420, 3270, 3120));
    TOLVANE_CONTROL(mapNameLabel, label, informationFrame, kNameCaption, twipsRect(120, 330, 3030, 255));
    TOLVANE_CONTROL(mapSizeLabel, label, informationFrame, kSizeCaption, twipsRect(120, 630, 3030, 255));

    // A child's position counts from its parent, so each frame must exist before what it holds.
    // This one, at 120, 1005 inside a frame at 3495, 420, lies at 3615, 1425 twips in the window.
    TOLVANE_CONTROL(overallFrame, frame, informationFrame, QStringLiteral("Overall Information"), tahoma(8.25, true),
                    twipsRect(120, 1005, 3030, 1995));
    TOLVANE_CONTROL(allMapsCaptionLabel, label, overallFrame, QStringLiteral("Total Size Of All Maps:"),
                    twipsRect(120, 330, 1860, 255));
    TOLVANE_CONTROL(allMapsSizeLabel, label, overallFrame, QStringLiteral("Unknown"), twipsRect(2040, 330, 870, 255));
    TOLVANE_CONTROL(moddedMapsCaptionLabel, label, overallFrame, QStringLiteral("Size Of Modded Maps:"),
                    twipsRect(120, 690, 1860, 255));
    TOLVANE_CONTROL(moddedMapsSizeLabel, label, overallFrame, QStringLiteral("Unknown"),
                    twipsRect(2040, 690, 870, 255));
    TOLVANE_CONTROL(originalMapsCaptionLabel, label, overallFrame, QStringLiteral("Size Of Original Maps:"),
                    twipsRect(120, 1050, 1860, 255));
    TOLVANE_CONTROL(originalMapsSizeLabel, label, overallFrame, QStringLiteral("Unknown"),
                    twipsRect(2040, 1050, 870, 255));
    TOLVANE_CONTROL(mapCountLabel, label, overallFrame, QStringLiteral("Total Maps:"), twipsRect(120, 1500, 2790, 255));

    TOLVANE_CONTROL(addMapsButton, button, this, QStringLiteral("Add Maps"), twipsRect(120, 3660, 1575, 420));
    TOLVANE_CONTROL(deleteMapsButton, button, this, QStringLiteral("Delete Maps"), twipsRect(1815, 3660, 1575, 420));
    TOLVANE_CONTROL(getInformationButton, button, this, QStringLiteral("Get Information"),
                    twipsRect(3495, 3660, 1575, 420));
    TOLVANE_CONTROL(closeButton, button, this, QStringLiteral("Close"), twipsRect(5190, 3660, 1575, 420));

    // Enter in the list presses no button: each of them deletes a map or opens a window.
    for (QPushButton *b : {addMapsButton, deleteMapsButton, getInformationButton, closeButton})
        b->setAutoDefault(false);

    connect(mapList, &platform::FileList::fileClicked, this, &MapManagementDialog::onMapClicked);
    connect(addMapsButton, &QPushButton::clicked, this, &MapManagementDialog::onAddMapsClicked);
    connect(deleteMapsButton, &QPushButton::clicked, this, &MapManagementDialog::onDeleteMapsClicked);
    connect(getInformationButton, &QPushButton::clicked, this, &MapManagementDialog::onGetInformationClicked);
    connect(closeButton, &QPushButton::clicked, this, &MapManagementDialog::onCloseClicked);

    platform::centreOnScreen(this);
}

// The host's form of the path, for file access; the missing-folder warning shows the Windows form
// from mapsDir() instead.
QString MapManagementDialog::mapsFolder() const { return platform::hostPath(platform::mapsDir()); }

// A spontaneous event comes from the window system, as when a minimized window is restored, and
// does not list the folder again. The zero timer runs the listing on a later turn of the event
// loop and, being tied to this window, is dropped if the window is destroyed first.
void MapManagementDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // After the window is up, so that a box about a missing folder has a window to sit on.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, &MapManagementDialog::listMapsFolder);
}

void MapManagementDialog::listMapsFolder()
{
    if (mapList->setFolder(mapsFolder())) {
        // Listed, not hidden, but told: such a map's size is unknown, and it cannot be deleted here.
        const QStringList odd = mapList->undecodableNames();
        // This runs after every add or delete too, so the same names are not told twice. After a
        // warning about A, a list of A alone stays quiet, while A and B warns again and names
        // both.
        if (!odd.isEmpty() && odd != undecodableTold) {
            undecodableTold = odd;
            platform::warn(QStringLiteral("These maps have names that are not valid text on this system (they are "
                                          "not UTF-8), so their sizes cannot be read and they cannot be deleted "
                                          "here; please rename them:\r\n") +
                               odd.join(QStringLiteral("\r\n")),
                           this);
        }
        return;
    }
    // Nothing clears this flag while the window lives; showMapManagementDialog makes a new window
    // each time, so the next opening can warn again.
    if (missingFolderTold)
        return;
    // Told once per opening: the list then stays empty and every later step says what it can.
    missingFolderTold = true;
    platform::warn(QStringLiteral("The maps folder could not be found! Halo is expected to be installed "
                                  "at its usual place:") +
                       QStringLiteral("\r\n") + platform::mapsDir(),
                   this);
}

// Empty when the name does not give a path in the listed folder or when the length cannot be read.
// showMap then writes "Unknown", while showTotals counts zero.
std::optional<qint64> MapManagementDialog::lengthOf(const QString &name) const
{
    const std::optional<QString> path = fileInFolder(mapList->folder(), name);
    return path ? fileLength(*path) : std::nullopt;
}

// The size is read from disk at the click, not kept from the listing.
void MapManagementDialog::onMapClicked(const QString &name) { showMap(name, lengthOf(name)); }

void MapManagementDialog::showMap(const QString &name, std::optional<qint64> bytes)
{
    // Remembered by name, not by row, because rows shift when files are added or removed.
    shownMap = name;
    mapNameLabel->setText(QStringLiteral("Map Name: ") + name);
    // A file that has gone since the list was taken has no size to show.
    mapSizeLabel->setText(
        QStringLiteral("Map Size: ") +
        (bytes ? mapSizeText(mapSizeMb(*bytes), QLocale()) + QStringLiteral("MB") : QStringLiteral("Unknown")));
}

void MapManagementDialog::onAddMapsClicked()
{
    {
        // The inner block destroys the add window before the folder is listed again. The result of
        // exec() is not used, as it does not say whether a map was copied; the list is renewed
        // either way.
        AddMapDialog addMap(this);
        addMap.exec();
    }
    showFolderAsItIs();
}

void MapManagementDialog::showFolderAsItIs()
{
    // Must come first: the search for the shown map and the totals below both read the new list.
    listMapsFolder();
    // The map shown: selected and shown again as it now is, or the captions alone once it has gone.
    if (const int row = int(mapList->fileNames().indexOf(shownMap)); !shownMap.isEmpty() && row >= 0) {
        mapList->select(row);
    } else {
        // Forgotten for good, so a file of the same name added later is not taken for the map
        // shown.
        shownMap.clear();
        mapNameLabel->setText(kNameCaption);
        mapSizeLabel->setText(kSizeCaption);
    }
    // Before the first "Get Information" the totals stay "Unknown"; after it, each change to the
    // folder brings them up to date.
    if (totalsShown)
        showTotals();
}

void MapManagementDialog::onDeleteMapsClicked()
{
    // Both deletion questions default to No: Enter never removes a map for good.
    if (!platform::askYesNo(QStringLiteral("Warning: This will permently remove the map from your computer! "
                                           "Are you sure you want to remove this map?"),
                            this, platform::Icon::Exclamation, platform::Answer::No))
        return;
    // Read after the answer, so it is the selection as it stands then; with none, the deletion
    // ends quietly.
    const QString name = mapList->selectedName();
    if (name.isEmpty())
        return;
    deleteUnlessProtected(name);
}

// The caller has already had one Yes. An ordinary map needs no more, an original one needs a
// second, and a required file is refused whatever the answer. There is no default branch, so a
// class added to MapClass without a case here would delete nothing.
void MapManagementDialog::deleteUnlessProtected(const QString &name)
{
    switch (classOf(name)) {
    case MapClass::GameMap:
        if (platform::askYesNo(QStringLiteral("WARNING: This is one of the original maps for halo!\r\n"
                                              "Are you sure you want to continue?"),
                               this, platform::Icon::Exclamation, platform::Answer::No))
            deleteMap(name);
        return;
    case MapClass::RequiredFile:
        platform::warn(QStringLiteral("ERROR: This file won't be deleted as it is needed to run halo!"), this);
        return;
    case MapClass::Ordinary: deleteMap(name); return;
    }
}

void MapManagementDialog::deleteMap(const QString &name)
{
    // The file listed, in the folder listed: the name is not parsed again as a path.
    const std::optional<QString> path = fileInFolder(mapList->folder(), name);
    // Refused until the deletion, by this user or by the elevated step, says otherwise.
    DeleteOutcome outcome = path ? DeleteOutcome{DeleteResult::Refused, {}}
                                 : DeleteOutcome{DeleteResult::Missing, platform::fileFailure(ENOENT, 0, QString())};
    // Without a path the file step is skipped and the Missing result goes straight to its message.
    // With one, the step counts Missing as well as Deleted as success, since administrator rights
    // cannot help with a file that has gone; outcome keeps which of the two it was.
    if (path) {
        // A maps folder that needs administrator rights is offered them; after a No the user was told.
        const platform::GameFolderResult deleted = platform::doInGameFolder(
            {platform::FileStepKind::Delete, *path, {}},
            [&] { return (outcome = deleteMapFile(*path)).result != DeleteResult::Refused; }, this);
        if (deleted.told)
            return;
        // Only the step above writes outcome. Done while it still says Refused therefore means
        // that this user's attempt failed and the elevated one succeeded, so without this line a
        // deleted map would be reported as refused.
        if (deleted.done() && outcome.result == DeleteResult::Refused)
            outcome = DeleteOutcome{DeleteResult::Deleted, {}};   // by the elevated step
    }
    // Replaces the system's reason, whatever the result, and must come before the switch, whose
    // Missing and Refused branches print it.
    if (mapList->undecodableNames().contains(name))
        outcome.failure.description = platform::undecodableNameDescription();
    switch (outcome.result) {
    case DeleteResult::Deleted: break;
    case DeleteResult::Missing:
        platform::warn(withReason(QStringLiteral("The map could not be found! It may have been moved or deleted "
                                                 "already."),
                                  outcome.failure),
                       this);
        break;
    case DeleteResult::Refused:
        platform::warn(withReason(QStringLiteral("The map could not be deleted! It may be in use, or you may not "
                                                 "have permission to remove it."),
                                  outcome.failure),
                       this);
        break;
    }
    // Deleted or not, the window shows the folder as it now is.
    showFolderAsItIs();
}

void MapManagementDialog::onGetInformationClicked()
{
    showTotals();
    // An empty list has no row 0 to select.
    if (!mapList->fileNames().isEmpty())
        mapList->select(0);
}

void MapManagementDialog::showTotals()
{
    const QStringList names = mapList->fileNames();
    // Each file's size is read once for the totals.
    QList<ListedMap> listed;
    listed.reserve(names.size());
    // A file whose length cannot be read adds 0 to the sizes but still counts as a map: with three
    // files, one unreadable, the sizes cover two and the count says 3.
    for (const QString &name : names)
        listed.append({name, lengthOf(name).value_or(0)});
    const MapTotals totals = informationTotals(listed);

    allMapsSizeLabel->setText(megabytes(totals.allMaps));
    // With no files these two labels are left as they are, so a first press on an empty folder
    // leaves them at "Unknown" while the count reads 0.
    if (!names.isEmpty()) {
        originalMapsSizeLabel->setText(megabytes(totals.originalMaps));
        moddedMapsSizeLabel->setText(megabytes(totals.moddedMaps));
    }
    mapCountLabel->setText(QStringLiteral("Total Maps: ") + QString::number(names.size()));
    // From here on showFolderAsItIs renews the totals itself.
    totalsShown = true;
}

void MapManagementDialog::onCloseClicked() { close(); }

// Blocks until the window is closed; the window and all it remembers end with this call.
void showMapManagementDialog(QWidget *parent)
{
    MapManagementDialog window(parent);
    window.exec();
}

}   // namespace maps

/*
 * Lets the user edit the message of the day and writes it to motd.txt in the game folder. The
 * saved message is loaded at the first display, and each change of the text recomputes the caption
 * of what remains. Widening the window uncovers a drive, folder and file picker, from which the
 * first line of another text file can be put in the box; the game's file changes only when Save
 * MOTD is clicked. A folder change, whether from the start folder, the folder list or a drive,
 * ends in onFolderChanged, which keeps the three lists in step.
 */
#include "shell/ui/motd_dialog.h"

#include "shell/motd_rules.h"
#include "platform/dialogs.h"
#include "platform/elevation/elevated_file_step_offer.h"
#include "platform/ui/form_layout.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "platform/ui/twips.h"

#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

namespace shell {
namespace {

using platform::fixedFrameWidthTwips;
using platform::twipsRect;

// The two widths are outer ones, window frame included, while the height is the client area's
// alone; so fixedFrameWidthTwips is taken off a width before it is set, and nothing is taken off
// the height.
constexpr int kNarrowTwips = 4905;
constexpr int kWideTwips = 8505;
constexpr int kClientHeightTwips = 3855;

// Built anew at each call, so loading and saving both follow what haloDir() gives at that moment.
QString motdPath()
{
    return platform::hostPath(platform::joinWindows(platform::haloDir(), QStringLiteral("motd.txt")));
}

using platform::place;

// Whether a failed save left the old message file whole, as a line of its own; none when there was
// no old file.
QString oldFileLine(const platform::Failure &failure)
{
    const QString note = platform::oldFileNote(failure, QStringLiteral("motd.txt"));
    // An empty note goes back without the line break, or the error box would end in a blank line.
    return note.isEmpty() ? note : QStringLiteral("\r\n") + note;
}

// In a QDialog push buttons are auto-default, so Enter pressed in another control could click one;
// turning that off leaves a save or a load to a deliberate click.
QPushButton *button(QWidget *parent, const char *name, const QString &text, QRect rect)
{
    QPushButton *b = platform::button(parent, name, text, rect);
    b->setAutoDefault(false);
    return b;
}

}   // namespace

MotdDialog::MotdDialog(QWidget *parent) : QDialog(parent)
{
    platform::setUpFixedDialog(this, "MotdDialog", QStringLiteral("MOTD"),
                               platform::twipsSize(kNarrowTwips - fixedFrameWidthTwips, kClientHeightTwips),
                               platform::TitleBar::CloseBoxOnly);
    setFont(platform::tahoma(8.25));

    TOLVANE_CONTROL(instructionsLabel, platform::label, this,
                    QStringLiteral("If you would like a message of the day included when you server "
                                   "starts, or when f1 is held down type the message you want people "
                                   "to see. Please keep the message within 255 charters (including "
                                   "spaces)."),
                    twipsRect(120, 120, 4575, 855));
    instructionsLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    instructionsLabel->setWordWrap(true);
    TOLVANE_CONTROL(messageEdit, place, new MotdEdit(this), twipsRect(120, 1080, 4575, 1335));
    TOLVANE_CONTROL(remainingLabel, platform::label, this, QString(), twipsRect(120, 2520, 4575, 255));
    TOLVANE_CONTROL(saveButton, button, this, QStringLiteral("Save MOTD"), twipsRect(120, 2880, 2175, 375));
    TOLVANE_CONTROL(saveToButton, button, this, QStringLiteral("Save To..."), twipsRect(2520, 2880, 2175, 375));
    TOLVANE_CONTROL(cancelButton, button, this, QStringLiteral("Cancel"), twipsRect(120, 3360, 4575, 375));

    // The picker is always built and never hidden: its left edge at 4920 twips lies beyond the
    // narrow outer width of 4905, so only the width of the window decides whether it is seen. Its
    // right edge, 4920 + 3375 = 8295, fits within the wide 8505.
    TOLVANE_CONTROL(pickerFrame, platform::frame, this, QStringLiteral("Advanced Options"),
                    twipsRect(4920, 120, 3375, 3615));
    pickerFrame->setFont(platform::tahoma(8.25, true));
    TOLVANE_CONTROL(driveList, place, new platform::DriveList(pickerFrame), twipsRect(120, 240, 3135, 315));
    TOLVANE_CONTROL(folderList, place, new platform::FolderList(pickerFrame), twipsRect(120, 720, 1575, 2340));
    TOLVANE_CONTROL(fileList, place, new platform::FileList(QStringLiteral("*.txt"), pickerFrame),
                    twipsRect(1800, 720, 1455, 2235));
    TOLVANE_CONTROL(loadFileButton, button, pickerFrame, QStringLiteral("Load File"), twipsRect(120, 3120, 1455, 375));
    TOLVANE_CONTROL(pickerCancelButton, button, pickerFrame, QStringLiteral("Cancel"),
                    twipsRect(1800, 3120, 1455, 375));
    // Only the frame's caption is bold; set plainly so that the controls inside do not inherit it.
    for (QWidget *inside :
         std::initializer_list<QWidget *>{driveList, folderList, fileList, loadFileButton, pickerCancelButton})
        inside->setFont(platform::tahoma(8.25));

    const QString start = QDir::currentPath();
    driveList->showFolder(start);
    // The signals are connected further down, so the file list must be filled by a direct call
    // here. If the folder cannot be set, the file list is given no folder.
    if (folderList->setFolder(start))
        onFolderChanged(folderList->folder());

    connect(messageEdit, &QPlainTextEdit::textChanged, this, &MotdDialog::onMessageChanged);
    connect(saveButton, &QPushButton::clicked, this, &MotdDialog::onSaveClicked);
    connect(saveToButton, &QPushButton::clicked, this, &MotdDialog::onSaveToClicked);
    connect(cancelButton, &QPushButton::clicked, this, &MotdDialog::reject);
    connect(loadFileButton, &QPushButton::clicked, this, &MotdDialog::onLoadFileClicked);
    connect(pickerCancelButton, &QPushButton::clicked, this, &MotdDialog::onPickerCancelClicked);
    connect(driveList, &platform::DriveList::driveChanged, this, &MotdDialog::onDriveChanged);
    connect(folderList, &platform::FolderList::folderChanged, this, &MotdDialog::onFolderChanged);
    // The caption was created empty and no change of text has reached the slot yet, so the first
    // count is set by hand.
    onMessageChanged();
}

// QWidget::width() leaves out the window frame, so the frame is added back to make the result
// comparable with kNarrowTwips and kWideTwips.
int MotdDialog::outerWidthTwips() const { return platform::twips(width()) + fixedFrameWidthTwips; }

// Takes an outer width. The fixed size sets minimum and maximum together, so the user cannot drag
// the window to a width between the two.
void MotdDialog::setOuterWidth(int twips)
{
    setFixedSize(platform::twipsSize(twips - fixedFrameWidthTwips, kClientHeightTwips));
}

void MotdDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (activated)
        return;   // boxes shown over the window do not load the message again
    // Set before the load, which may put up a warning box while this call is still running.
    activated = true;
    platform::centreOnScreen(this);
    loadSavedMessage();
}

void MotdDialog::loadSavedMessage()
{
    // A missing, empty or unreadable file shows nothing. One that is there but no text (NUL bytes,
    // Unicode without its mark) is told, naming it: shown as nothing, it would be replaced unseen.
    const platform::LinesRead read = platform::readStart(motdPath(), kMotdReadLimit);
    if (read.ok() && !read.lines.isEmpty()) {
        // Only the first of the lines read goes into the box.
        messageEdit->setFileText(read.lines.first());
        // Saved, the message would lose what the box cannot hold: said before it can happen.
        const bool whole = QFileInfo(motdPath()).size() <= kMotdReadLimit;
        if (const QString notice = motdOverflowNotice(read.lines.first(), whole); !notice.isEmpty())
            platform::warn(notice, this);
    } else if (read.failure.number == platform::kNotTextNumber)
        platform::warn(read.failure.description, this);
}

void MotdDialog::onMessageChanged() { remainingLabel->setText(remainingCaption(messageEdit->message())); }

// Every early return leaves the window open with the text still in the box, so a failed save loses
// nothing typed; only a finished write clears the box and accepts the dialog.
void MotdDialog::onSaveClicked()
{
    // Written as "?", such characters would change the message without a word: nothing is saved.
    if (const QString warning = motdCodePageWarning(messageEdit->message()); !warning.isEmpty()) {
        platform::warn(warning, this);
        messageEdit->setFocus();
        return;
    }
    // A game folder that needs administrator rights is offered them; after a No the user was told.
    const platform::GameFolderResult saved =
        platform::writeLinesInGameFolder(motdPath(), motdFileLine(messageEdit->message()).split(QStringLiteral("\r\n")),
                                         this, platform::LoneLineFeed::PartOfLine);
    // Looked at before the failure itself, or the user would get a second box about the same
    // refusal.
    if (saved.told)
        return;
    const platform::Failure &failure = saved.failure;
    if (failure.number != 0) {
        platform::warn(QStringLiteral("There was an error in saving the motd.txt file to the halo ce "
                                      "directory, please verify you have the correct access rights. If you "
                                      "are running vista you may have to save this file to your documents, "
                                      "then manually cut orcopy the file manually to your halo ce "
                                      "directory.Error Description: ") +
                           failure.description + QStringLiteral("\r\nError Number") + QString::number(failure.number) +
                           oldFileLine(failure),
                       this);
        return;
    }
    platform::inform(QStringLiteral("Message of the day has been set! To remove message of the day broswe to "
                                    "your halo ce directory and remove the motd.txt file..."),
                     this);
    messageEdit->clear();
    accept();
}

// Writes no file: it opens and closes the picker. At 4905 the width is below 8505, so a click
// widens the window; at 8505 it is not, so the next click narrows it again.
void MotdDialog::onSaveToClicked() { setOuterWidth(outerWidthTwips() < kWideTwips ? kWideTwips : kNarrowTwips); }

// The text in the box is replaced only after a file is chosen, the question is answered yes and a
// line is read; each other way out leaves the message as it was.
void MotdDialog::onLoadFileClicked()
{
    const QString name = fileList->selectedName();
    if (name.isEmpty()) {
        platform::warn(QStringLiteral("Please select the text file you want to load first!"), this);
        return;
    }
    // Opened by the host path itself; the question shows it with the system's separators.
    const QString hostFile = platform::hostFileIn(fileList->folder(), name);
    // For display only; the file is opened through hostFile.
    const QString shown = QDir::toNativeSeparators(hostFile);
    if (!platform::askYesNo(QStringLiteral("Are you sure you want to load the following file?\r\n") + shown, this))
        return;
    const platform::LinesRead read = platform::readFirstLine(hostFile, kMotdReadLimit);
    if (!read.ok()) {
        platform::warn(QStringLiteral("The following file could not be loaded:\r\n") + shown +
                           QStringLiteral("\r\nError Description: ") + read.failure.description,
                       this);
        return;
    }
    // A read can succeed and still give no line, and first() must not be called on an empty list.
    if (read.lines.isEmpty()) {
        platform::warn(QStringLiteral("The following file is empty, there is no message to load:\r\n") + shown, this);
        return;
    }
    messageEdit->setMessage(read.lines.first());
}

// Only narrows the window: the folder shown in the picker and a message already loaded from it
// both stay.
void MotdDialog::onPickerCancelClicked() { setOuterWidth(kNarrowTwips); }

// A drive that cannot be shown must not reach onFolderChanged: the file list then keeps its files,
// and the drive list is set back from the folder list's folder.
void MotdDialog::onDriveChanged(const platform::Drive &drive)
{
    if (!driveFolders.show(*folderList, drive)) {
        platform::warn(QStringLiteral("The drive ") + drive.letter.toUpper() +
                           QStringLiteral(" cannot be read! Please check there is a disk in the drive."),
                       this);
        // Back to the drive the lists still show, once the drive list has finished announcing
        // this change: refilling it from inside its own signal is not safe.
        QTimer::singleShot(0, this, [this] { driveList->showFolder(folderList->folder()); });
        return;
    }
    onFolderChanged(folderList->folder());
}

// Also called directly, by the constructor and onDriveChanged, so whatever must follow the folder
// belongs here. Each folder that arrives is remembered in driveFolders, which onDriveChanged uses
// when a drive is picked.
void MotdDialog::onFolderChanged(const QString &hostFolder)
{
    fileList->setFolder(hostFolder);
    driveList->showFolder(hostFolder);
    driveFolders.remember(hostFolder);
}

// Blocks until the window is closed. The result of exec() is dropped, so the caller does not learn
// whether a message was saved.
void showMotdDialog(QWidget *parent)
{
    MotdDialog window(parent);
    window.exec();
}

}   // namespace shell

/*
 * Runs a modal dialog that loads the first line of motd.txt into an edit box held to the character
 * budget, and writes the box back on saving. File text enters the box through setMessage and
 * leaves through message, while typed or pasted input is fitted against the text outside the
 * selection before it lands. Text changes also refresh the remaining count. A second panel, beyond
 * the right edge until the dialog is widened, picks another text file through linked drive, folder
 * and file lists; loading one just fills the box, and motd.txt changes only on Save MOTD.
 */
#include "motd_window.h"

#include "motd_rules.h"
#include "platform/dialogs.h"
#include "platform/form_layout.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/twips.h"

#include <QTimer>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

namespace shell {
namespace {

using platform::fixedFrameWidthTwips;
using platform::twipsRect;

// The two widths are outer widths, frame included, while the height is that of the client area.
// Frame1 starts at 4920 twips, past the narrow width of 4905, so the narrow window hides it
// without any call to hide().
constexpr int kNarrowTwips = 4905;
constexpr int kWideTwips = 8505;
constexpr int kClientHeightTwips = 3855;

// Worked out afresh on each call, so loading and saving both follow the folder that haloDir()
// gives at that moment.
QString motdPath() { return platform::hostPath(platform::joinWindows(platform::haloDir(), QStringLiteral("motd.txt"))); }

using platform::place;

// Push buttons in a QDialog are auto-default unless told otherwise; switching that off keeps Enter
// pressed elsewhere in the dialog from clicking one of them.
QPushButton *button(QWidget *parent, const char *name, const QString &text, QRect rect)
{
    QPushButton *b = platform::button(parent, name, text, rect);
    b->setAutoDefault(false);
    return b;
}

} // namespace

Motd_Box::Motd_Box(QWidget *parent) : QPlainTextEdit(parent)
{
    // Tab moves on to the next control instead of putting a tab character into the message.
    setTabChangesFocus(true);
    // Anything that slips past the checks below (an input method, say) is cut afterwards.
    connect(this, &QPlainTextEdit::textChanged, this, &Motd_Box::enforceBudget);
}

// Expects text as read from a file: its line feeds become the box's lone line feed marks, and what
// passes the budget is cut, so a 300-character line without breaks keeps its first 255.
void Motd_Box::setMessage(const QString &text)
{
    setPlainText(Motd_Box_Text(text));
    moveCursor(QTextCursor::End);
}

QString Motd_Box::message() const
{
    // The raw text is needed because toPlainText() would turn the U+2028 marks into "\n" as well,
    // and a lone line feed would then count two and be saved as CR LF. Replacing one separator by
    // one character also keeps string offsets equal to cursor positions, which
    // textOutsideSelection and enforceBudget rely on.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// What would remain if the selection were deleted. Typing and pasting replace the selection, so
// its characters must not count against the new text: with a full box and 10 plain characters
// selected, there is room for 10.
QString Motd_Box::textOutsideSelection() const
{
    const QString text = message();
    const QTextCursor cursor = textCursor();
    return text.left(cursor.selectionStart()) + text.mid(cursor.selectionEnd());
}

void Motd_Box::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = enter ? QStringLiteral("\n") : event->text();
    // Control characters, such as the text of many Ctrl shortcuts, are not printable and go to the
    // base class unchecked, as do arrows and deletions, so editing still works when the box is
    // full.
    const bool inserts = enter || (!typed.isEmpty() && typed.at(0).isPrint());
    if (!inserts) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    // A result shorter than the input means it does not fit whole. With 254 used, a letter costs 1
    // and goes in, but Enter costs 2 and is refused.
    if (Fit_Insertion(textOutsideSelection(), typed).size() < typed.size())
        return;   // at the limit: the key does nothing
    // The base class would turn Shift+Enter into a U+2028 line separator, which this box reserves
    // for a lone line feed from a file.
    if (enter)
        insertPlainText(typed);   // one plain break, whatever the modifiers
    else
        QPlainTextEdit::keyPressEvent(event);
}

bool Motd_Box::canInsertFromMimeData(const QMimeData *source) const { return source->hasText(); }

void Motd_Box::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    // Unlike a key press, a paste that is too long goes in partly: with room for 4, the first 4
    // plain characters of 10 are inserted.
    const QString fitted = Fit_Insertion(textOutsideSelection(), source->text());
    if (fitted.isEmpty())
        return;
    insertPlainText(fitted);
    ensureCursorVisible();
}

// The setPlainText call below emits textChanged and so re-enters this method once; the cut text
// fits, so the inner call returns at the check. The box connects this slot in its constructor,
// ahead of Form2's own, so the count is taken from text already cut.
void Motd_Box::enforceBudget()
{
    const QString text = message();
    if (Motd_Budget_Used(text) <= kMotdBudget)
        return;
    const int position = textCursor().position();
    setPlainText(Cut_To_Budget(text));
    QTextCursor cursor = textCursor();
    // The cut may have removed the place where the cursor stood, and setPosition needs a position
    // inside the document: 260 in a text cut to 255 characters becomes 255.
    cursor.setPosition(qMin(position, int(message().size())));
    setTextCursor(cursor);
}

Form2::Form2(QWidget *parent) : QDialog(parent)
{
    platform::setUpFixedDialog(this, "Form2", QStringLiteral("MOTD"),
                               platform::twipsSize(kNarrowTwips - fixedFrameWidthTwips, kClientHeightTwips),
                               platform::Title_Bar::Close_Box_Only);
    setFont(platform::tahoma(8.25));

    Label1 = platform::label(this, "Label1",
                             QStringLiteral("If you would like a message of the day included when you server "
                                            "starts, or when f1 is held down type the message you want people "
                                            "to see. Please keep the message within 255 charters (including "
                                            "spaces)."),
                             twipsRect(120, 120, 4575, 855));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Text1 = place(new Motd_Box(this), "Text1", twipsRect(120, 1080, 4575, 1335));
    Label2 = platform::label(this, "Label2", QString(), twipsRect(120, 2520, 4575, 255));
    Command1 = button(this, "Command1", QStringLiteral("Save MOTD"), twipsRect(120, 2880, 2175, 375));
    Command2 = button(this, "Command2", QStringLiteral("Save To..."), twipsRect(2520, 2880, 2175, 375));
    Command3 = button(this, "Command3", QStringLiteral("Cancel"), twipsRect(120, 3360, 4575, 375));

    Frame1 = platform::frame(this, "Frame1", QStringLiteral("Advanced Options"),
                             twipsRect(4920, 120, 3375, 3615));
    Frame1->setFont(platform::tahoma(8.25, true));
    Drive1 = place(new platform::Drive_List(Frame1), "Drive1", twipsRect(120, 240, 3135, 315));
    Dir1 = place(new platform::Dir_List(Frame1), "Dir1", twipsRect(120, 720, 1575, 2340));
    File1 = place(new platform::File_List(QStringLiteral("*.txt"), Frame1), "File1",
                  twipsRect(1800, 720, 1455, 2235));
    Command4 = button(Frame1, "Command4", QStringLiteral("Load File"), twipsRect(120, 3120, 1455, 375));
    Command5 = button(Frame1, "Command5", QStringLiteral("Cancel"), twipsRect(1800, 3120, 1455, 375));
    // Only the frame's caption is bold; set plainly so that the controls inside do not inherit it.
    for (QWidget *inside : std::initializer_list<QWidget *>{Drive1, Dir1, File1, Command4, Command5})
        inside->setFont(platform::tahoma(8.25));

    // The lists are filled before their signals are connected, so Dir1_Change is called by hand to
    // bring the file list and the remembered folder into line.
    const QString start = QDir::currentPath();
    Drive1->showFolder(start);
    if (Dir1->setFolder(start))
        Dir1_Change(Dir1->folder());

    connect(Text1, &QPlainTextEdit::textChanged, this, &Form2::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form2::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form2::Command5_Click);
    connect(Drive1, &platform::Drive_List::driveChanged, this, &Form2::Drive1_Change);
    connect(Dir1, &platform::Dir_List::folderChanged, this, &Form2::Dir1_Change);
    // Nothing has changed the text since the connection was made, so this first call gives Label2
    // its caption.
    Text1_Change();
}

int Form2::outerWidthTwips() const { return platform::twips(width()) + fixedFrameWidthTwips; }

// The inverse of outerWidthTwips: the frame is taken off before the client size is set. The size
// is fixed, so the width changes through this method and not by dragging the border.
void Form2::setOuterWidth(int twips)
{
    setFixedSize(platform::twipsSize(twips - fixedFrameWidthTwips, kClientHeightTwips));
}

void Form2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (activated)
        return;   // boxes shown over the window do not load the message again
    activated = true;
    platform::centreOnScreen(this);
    Form_Activate();
}

void Form2::Form_Activate()
{
    // A missing, empty or unreadable file shows nothing.
    const platform::Lines_Read read = platform::readFirstLine(motdPath());
    if (read.ok() && !read.lines.isEmpty())
        Text1->setMessage(read.lines.first());
}

void Form2::Text1_Change() { Label2->setText(Remaining_Caption(Text1->message())); }

void Form2::Command1_Click()
{
    // The message goes out as a single entry whose inner breaks are already CR LF. On failure the
    // dialog stays open with the text untouched, so the user can try again.
    const platform::Failure failure =
        platform::writeLines(motdPath(), {Motd_File_Line(Text1->message())});
    if (failure.number != 0) {
        platform::warn(QStringLiteral("There was an error in saving the motd.txt file to the halo ce "
                                      "directory, please verify you have the correct access rights. If you "
                                      "are running vista you may have to save this file to your documents, "
                                      "then manually cut orcopy the file manually to your halo ce "
                                      "directory.Error Description: ")
                           + failure.description + QStringLiteral("\r\nError Number")
                           + QString::number(failure.number),
                       this);
        return;
    }
    platform::inform(QStringLiteral("Message of the day has been set! To remove message of the day broswe to "
                                    "your halo ce directory and remove the motd.txt file..."),
                     this);
    Text1->clear();
    accept();
}

void Form2::Command2_Click()
{
    // Works as a toggle and saves nothing: from 4905 the window goes to 8505, and from there back
    // to 4905.
    setOuterWidth(outerWidthTwips() < kWideTwips ? kWideTwips : kNarrowTwips);
}

void Form2::Command3_Click() { reject(); }

// The box is replaced only at the last line; with no file selected, a "no" to the question, a
// failed read or an empty file, the current message stays.
void Form2::Command4_Click()
{
    const QString name = File1->selectedName();
    if (name.isEmpty()) {
        platform::warn(QStringLiteral("Please select the text file you want to load first!"), this);
        return;
    }
    // Opened by the host path itself; the question shows it with the system's separators.
    const QString hostFile = QDir(File1->folder()).filePath(name);
    const QString shown = QDir::toNativeSeparators(hostFile);
    if (!platform::askYesNo(QStringLiteral("Are you sure you want to load the following file?\r\n") + shown,
                            this))
        return;
    const platform::Lines_Read read = platform::readFirstLine(hostFile);
    if (!read.ok()) {
        platform::warn(QStringLiteral("The following file could not be loaded:\r\n") + shown
                           + QStringLiteral("\r\nError Description: ") + read.failure.description,
                       this);
        return;
    }
    if (read.lines.isEmpty()) {
        platform::warn(QStringLiteral("The following file is empty, there is no message to load:\r\n") + shown,
                       this);
        return;
    }
    Text1->setMessage(read.lines.first());
}

void Form2::Command5_Click() { setOuterWidth(kNarrowTwips); }

// On failure the drive list is set back by a zero timer, which has this dialog as its context and
// so is dropped if the dialog is destroyed first. On success Dir1_Change is run so that the file
// list follows the new folder.
void Form2::Drive1_Change(const platform::Drive &drive)
{
    if (!driveFolders.show(*Dir1, drive)) {
        platform::warn(QStringLiteral("The drive ") + drive.letter.toUpper()
                           + QStringLiteral(" cannot be read! Please check there is a disk in the drive."),
                       this);
        // Back to the drive the lists still show, once the drive list has finished announcing
        // this change: refilling it from inside its own signal is not safe.
        QTimer::singleShot(0, this, [this] { Drive1->showFolder(Dir1->folder()); });
        return;
    }
    Dir1_Change(Dir1->folder());
}

// The one place that keeps the lists in step: the constructor, the folder list's signal and
// Drive1_Change all come through here. The folder is also handed to driveFolders, which
// Drive1_Change asks when a drive is chosen.
void Form2::Dir1_Change(const QString &hostFolder)
{
    File1->setFolder(hostFolder);
    Drive1->showFolder(hostFolder);
    driveFolders.remember(hostFolder);
}

// Blocks until the dialog is closed and ignores how it ended. Each call builds a new window, so
// unsaved text is not carried over and motd.txt is read again.
void showForm2(QWidget *parent)
{
    Form2 window(parent);
    window.exec();
}

} // namespace shell

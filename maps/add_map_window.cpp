#include "add_map_window.h"

#include "map_files.h"

#include "platform/dialogs.h"
#include "platform/file_controls.h"
#include "platform/paths.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace maps {
namespace {

template <typename Control> Control *named(Control *control, const QString &name, QRect place)
{
    control->setObjectName(name);
    control->setGeometry(place);
    return control;
}

QLabel *label(const QString &name, const QString &caption, QRect place, QWidget *parent)
{
    auto *control = named(new QLabel(caption, parent), name, place);
    control->setTextFormat(Qt::PlainText);
    return control;
}

} // namespace

Form9::Form9(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    using platform::twipsRect;
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Add New Map"));
    setFixedSize(platform::twipsSize(7575, 5175));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);

    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Drive:"), twipsRect(120, 120, 3375, 255), this);
    Drive1 = named(new platform::Drive_List(this), QStringLiteral("Drive1"), twipsRect(120, 405, 3375, 315));
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Map Is Located In:"),
                   twipsRect(120, 840, 3375, 255), this);
    Dir1 = named(new platform::Dir_List(this), QStringLiteral("Dir1"), twipsRect(120, 1125, 3375, 3375));
    File1 = named(new platform::File_List(QStringLiteral("*.map"), this), QStringLiteral("File1"),
                  twipsRect(3615, 405, 3840, 4095));
    Command1 = named(new QPushButton(QStringLiteral("Move To Maps (Cut)"), this), QStringLiteral("Command1"),
                     twipsRect(120, 4620, 2295, 420));
    Command2 = named(new QPushButton(QStringLiteral("Copy To Maps (Copy)"), this),
                     QStringLiteral("Command2"), twipsRect(2535, 4620, 2295, 420));
    Command3 = named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("Command3"),
                     twipsRect(5160, 4620, 2295, 420));

    // The program's current folder; the home folder when that cannot be listed.
    if (!Dir1->setFolder(QDir::currentPath()))
        Dir1->setFolder(QDir::homePath());
    Drive1->showFolder(Dir1->folder());
    File1->setFolder(Dir1->folder());
    rememberFolder(Dir1->folder());

    connect(Drive1, &platform::Drive_List::driveChanged, this, &Form9::Drive1_Change);
    connect(Dir1, &platform::Dir_List::folderChanged, this, &Form9::Dir1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form9::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form9::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form9::Command3_Click);

    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Form9::rememberFolder(const QString &hostFolder)
{
    const QList<platform::Drive> all = platform::drives();
    const int drive = platform::driveOf(all, hostFolder);
    if (drive >= 0)
        driveFolders.insert(all[drive].letter, hostFolder);
}

void Form9::Drive1_Change(const platform::Drive &drive)
{
    // The drive's current folder is the last one shown on it here, else its root.
    const QString folder = driveFolders.value(drive.letter, drive.hostRoot);
    const bool shown = platform::driveReadable(drive) &&
                       (Dir1->setFolder(folder) || (folder != drive.hostRoot && Dir1->setFolder(drive.hostRoot)));
    if (!shown) {
        platform::warn(QStringLiteral("This drive was unable to be accessed!"), this);
        // The lists stay where they were, so the drive list goes back to their drive; later, as
        // the drive list is still busy announcing the change.
        QTimer::singleShot(0, this, [this] { Drive1->showFolder(Dir1->folder()); });
        return;
    }
    File1->setFolder(Dir1->folder());
    rememberFolder(Dir1->folder());
}

void Form9::Dir1_Change(const QString &hostFolder)
{
    File1->setFolder(hostFolder);
    Drive1->showFolder(hostFolder);
    rememberFolder(hostFolder);
}

bool Form9::chosenFile(QString &source, QString &target)
{
    const QString name = File1->selectedName();
    if (name.isEmpty()) {
        copyFailed();
        return false;
    }
    source = File1->folder() + QLatin1Char('/') + name;
    target = platform::hostPath(platform::joinWindows(platform::mapsDir(), name));
    return true;
}

void Form9::copyFailed()
{
    platform::warn(QStringLiteral("The file maybe in use, or you do not have permission to move this file "
                                  "to the program file location!"),
                   this);
}

void Form9::Command1_Click()
{
    QString source, target;
    if (chosenFile(source, target) && moveMapFile(source, target) != Move_Result::Moved)
        copyFailed();
}

void Form9::Command2_Click()
{
    QString source, target;
    if (chosenFile(source, target) && !copyMapFile(source, target))
        copyFailed();
}

void Form9::Command3_Click()
{
    closing = true;
    QDialog::reject();
}

void Form9::reject()
{
    if (closing)
        QDialog::reject();
}

void Form9::closeEvent(QCloseEvent *event)
{
    if (closing)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

} // namespace maps

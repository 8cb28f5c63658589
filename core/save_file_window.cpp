#include "save_file_window.h"

#include "init_writer.h"
#include "server_launch.h"
#include "settings_from_controls.h"

#include "platform/dialogs.h"
#include "platform/file_controls.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/twips.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace core {
namespace {

QLabel *boldLabel(const QString &name, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

template <typename Control> Control *named(Control *control, const QString &name, QRect place)
{
    control->setObjectName(name);
    control->setGeometry(place);
    return control;
}

} // namespace

Form6::Form6(Main_Controls &controls_, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      controls(controls_)
{
    using platform::twipsRect;
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Save File"));
    setFixedSize(platform::twipsSize(4680, 6135));

    Label1 = boldLabel(QStringLiteral("Label1"),
                       QStringLiteral("Please choose where you would like to save the server "
                                      "configuration file..."),
                       this);
    Label1->setWordWrap(true);
    Label1->setGeometry(twipsRect(120, 120, 4440, 615));
    Drive1 = named(new platform::Drive_List(this), QStringLiteral("Drive1"), twipsRect(120, 800, 4440, 315));
    Dir1 = named(new platform::Dir_List(this), QStringLiteral("Dir1"), twipsRect(120, 1200, 4440, 2895));
    Label2 = boldLabel(QStringLiteral("Label2"), QStringLiteral("Save Path:"), this);
    Label2->setGeometry(twipsRect(120, 4200, 4440, 255));
    Text1 = named(new QLineEdit(this), QStringLiteral("Text1"), twipsRect(120, 4470, 4440, 315));
    Label3 = boldLabel(QStringLiteral("Label3"), QStringLiteral("File Name:"), this);
    Label3->setGeometry(twipsRect(120, 4890, 4440, 255));
    Text2 = named(new QLineEdit(QStringLiteral("init.txt"), this), QStringLiteral("Text2"),
                  twipsRect(120, 5160, 4440, 315));
    Command1 = named(new QPushButton(QStringLiteral("Save Here"), this), QStringLiteral("Command1"),
                     twipsRect(120, 5640, 2160, 375));
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("Command2"),
                     twipsRect(2400, 5640, 2160, 375));
    Command1->setDefault(true);

    // The program's current folder, shown even when it cannot be listed.
    const QString start = QDir::currentPath();
    Drive1->showFolder(start);
    Dir1->setFolder(start);
    showFolder(Dir1->folder().isEmpty() ? start : Dir1->folder());

    connect(Drive1, &platform::Drive_List::driveChanged, this, &Form6::Drive1_Change);
    connect(Dir1, &platform::Dir_List::folderChanged, this, &Form6::Dir1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form6::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form6::Command2_Click);

    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Form6::showFolder(const QString &hostFolder)
{
    Text1->setText(QDir::toNativeSeparators(hostFolder));
    const QList<platform::Drive> all = platform::drives();
    const int drive = platform::driveOf(all, hostFolder);
    if (drive >= 0)
        driveFolders.insert(all[drive].letter, hostFolder);
}

void Form6::Drive1_Change(const platform::Drive &drive)
{
    // The drive's current folder is the last one shown on it, else its root.
    const QString folder = driveFolders.value(drive.letter, drive.hostRoot);
    const bool shown = platform::driveReadable(drive) &&
                       (Dir1->setFolder(folder) || (folder != drive.hostRoot && Dir1->setFolder(drive.hostRoot)));
    if (!shown) {
        platform::warn(QStringLiteral("This drive was unable to be accessed!"), this);
        return;
    }
    showFolder(Dir1->folder());
}

void Form6::Dir1_Change(const QString &hostFolder)
{
    Drive1->showFolder(hostFolder);
    showFolder(hostFolder);
}

void Form6::Command1_Click()
{
    const QString file = platform::hostPath(Text1->text() + QLatin1Char('\\') + Text2->text());
    if (reportedWriterFailure(platform::writeLines(file, chosenFolderLines(settingsFromControls(controls))),
                              this))
        return;
    platform::inform(QStringLiteral("Server Setup File Created Successfully!"), this);
    Start_Server();
}

void Form6::Start_Server()
{
    if (!reportedWriterFailure(startServerDirectly(this), this))
        accept();
}

void Form6::Command2_Click()
{
    if (platform::askYesNo(QStringLiteral("Are you sure you don't want to save your settings?"), this))
        reject();
}

} // namespace core

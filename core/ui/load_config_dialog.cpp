#include "core/ui/load_config_dialog.h"

#include "core/loaded_init_file.h"
#include "core/rotation_maps.h"

#include "platform/dialogs.h"
#include "platform/ui/form_layout.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <utility>

namespace core {
namespace {

// Where the file chooser opens: the folder of the path in the box, else the game folder, else the
// home folder.
QString browseStartFolder(const QString &typed)
{
    if (!typed.isEmpty()) {
        const QFileInfo named(platform::hostPath(typed));
        if (named.isDir())
            return named.absoluteFilePath();
        if (named.absoluteDir().exists())
            return named.absolutePath();
    }
    const QString game = platform::hostPath(platform::haloDir());
    return QFileInfo(game).isDir() ? game : QDir::homePath();
}

// The chosen file as the box shows a path: in Windows form where that form leads back to the same
// file, as the user would type it (its first three characters name its drive in the failure
// message); the host path otherwise.
QString pathForTheBox(const QString &host)
{
    const QString windows = platform::windowsPath(host);
    const QString back = QFileInfo(platform::hostPath(windows)).canonicalFilePath();
    return !back.isEmpty() && back == QFileInfo(host).canonicalFilePath() ? windows : host;
}

}   // namespace

LoadConfigDialog::LoadConfigDialog(MainForm &mainForm, QWidget *parent) : QDialog(parent), form(mainForm)
{
    using platform::button;
    using platform::label;
    using platform::twipsRect;
    platform::setUpFixedDialog(this, "LoadConfigDialog", QStringLiteral("Load Tolvane"),
                               platform::OuterTwips{4695, 2655});
    setFont(platform::tahoma(8.25));

    TOLVANE_CONTROL(introLabel, label, this,
                    QStringLiteral("Use this utility to load a server configuration file from either the "
                                   "halo directory, or from a specified place..."),
                    twipsRect(120, 120, 4365, 615));
    introLabel->setWordWrap(true);

    TOLVANE_CONTROL(loadFromLabel, platform::boldLabel, this, QStringLiteral("Load File From:"),
                    twipsRect(120, 900, 1455, 255));

    TOLVANE_CONTROL(loadFromCombo, platform::place, new QComboBox(this), twipsRect(1680, 855, 2805, 315));
    loadFromCombo->addItems({QStringLiteral("Halo CE Directory"), QStringLiteral("A Specified Path")});
    loadFromCombo->setCurrentIndex(0);

    TOLVANE_CONTROL(specifiedPathLabel, label, this, QStringLiteral("Specified Path:"),
                    twipsRect(120, 1320, 1455, 255));
    TOLVANE_CONTROL(specifiedPathEdit, platform::textBox, this, twipsRect(1680, 1290, 1785, 285));
    TOLVANE_CONTROL(browseButton, button, this, QStringLiteral("Browse..."), twipsRect(3570, 1275, 915, 315));

    TOLVANE_CONTROL(loadFileButton, button, this, QStringLiteral("Load File"), twipsRect(1680, 1740, 1335, 375));
    loadFileButton->setDefault(true);
    TOLVANE_CONTROL(cancelButton, button, this, QStringLiteral("Cancel"), twipsRect(3150, 1740, 1335, 375));
    // A path typed or pasted is a path to load from: the choice follows it, so that Load File never
    // reads the game folder's file while the box shows another.
    connect(specifiedPathEdit, &QLineEdit::textEdited, this, [this] { loadFromCombo->setCurrentIndex(1); });
    connect(browseButton, &QPushButton::clicked, this, &LoadConfigDialog::onBrowseClicked);
    connect(loadFileButton, &QPushButton::clicked, this, &LoadConfigDialog::onLoadFileClicked);
    connect(cancelButton, &QPushButton::clicked, this, &LoadConfigDialog::onCancelClicked);

    platform::centreOnScreen(this);
}

void LoadConfigDialog::onCancelClicked() { reject(); }

void LoadConfigDialog::onBrowseClicked()
{
    const QString chosen = platform::chooseOpenFile(
        {QStringLiteral("Load A Configuration File"), browseStartFolder(platform::typedPath(specifiedPathEdit->text())),
         QStringLiteral("Server Configuration Files (*.txt);;All Files (*)")},
        this);
    if (chosen.isEmpty())
        return;
    // As a typed path does: the box names the file and the choice follows it. Loading stays with
    // "Load File", its question included, so that Enter now loads the file chosen.
    specifiedPathEdit->setText(pathForTheBox(chosen));
    loadFromCombo->setCurrentIndex(1);
    loadFileButton->setFocus();
}

void LoadConfigDialog::onLoadFileClicked()
{
    if (!platform::askYesNo(QStringLiteral("If you have any information currently in the main server "
                                           "configuration window, it will be replaced with the loaded "
                                           "files information. Are you sure you want to do this?"),
                            this)) {
        platform::inform(QStringLiteral("No information has been loaded"), this);
        return;
    }
    LoadSource source;
    QString path;
    switch (loadFromCombo->currentIndex()) {
    case 0:
        source = LoadSource::GameFolder;
        path = platform::joinWindows(platform::haloDir(), QStringLiteral("init.txt"));
        break;
    case 1:
        source = LoadSource::SpecifiedPath;
        path = platform::typedPath(specifiedPathEdit->text());
        break;
    default: platform::warn(QStringLiteral("Choose a valid item from the list!"), this); return;
    }

    const auto fail = [&](LoadFailure failure, const QString &description) {
        platform::warn(loadFailureMessage(failure, source, platform::typedPath(specifiedPathEdit->text()), description),
                       this);
    };
    const QString host = platform::hostPath(path);
    platform::LinesRead read = host.isEmpty()
                                   ? platform::LinesRead{{}, {ENOENT, QString::fromLocal8Bit(std::strerror(ENOENT))}}
                                   : platform::readLines(host, kInitFileLimit);
    if (!read.ok()) {
        fail(classifyReadFailure(host, read.failure.number), read.failure.description);
        return;
    }
    // The whole file is read and scanned before anything changes: a file that fails leaves the
    // windows as they were. Each control is set once, with the value the file leaves in it: a file
    // may name a key thousands of times.
    const LoadedInitFile loaded = LoadedInitFile::read(std::move(read.lines));
    if (loaded.failure) {
        fail(LoadFailure::Other, scanFailureDescription(*loaded.failure));
        return;
    }
    // The rotation and the other commands come from the file alone.
    form.clearRotation();
    form.setOtherCommands(loaded.otherCommands);
    if (loaded.advancedMode)
        form.enterAdvancedMode();
    for (const InitAssignment &assignment : loaded.fields)
        form.setField(assignment.field, assignment.value);
    if (!loaded.rotation.isEmpty())
        form.appendRotationEntries(loaded.rotation);
    platform::inform(loadSuccessMessage(loaded, gameMapFiles()), this);
    accept();
}

void showLoadConfigDialog(MainForm &form)
{
    LoadConfigDialog window(form, form.boxParent());
    window.exec();
}

}   // namespace core

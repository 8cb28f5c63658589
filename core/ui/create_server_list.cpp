#include "core/ui/create_server_list.h"

#include "core/init_writer.h"
#include "core/rotation_maps.h"
#include "core/ui/save_file_dialog.h"
#include "core/server_launch.h"
#include "core/server_list_checks.h"

#include "platform/dialogs.h"
#include "platform/elevation/elevated_file_step_offer.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"

#include <QFileInfo>
#include <QLocale>

namespace core {
namespace {

// The main window's offer to start the server; its failure is reported like a failed write.
void startServer(MainForm &form)
{
    reportedWriterFailure(startServerThroughScript(form.boxParent()), form.boxParent(),
                          QStringLiteral("Start-Halo-Server.bat"));
}

// The file names only the game folder's writer writes it: the rest was checked for both writers.
std::optional<CheckFailure> motdNameCheck(const ServerSettings &settings)
{
    ServerSettings motdOnly;
    motdOnly.motdName = settings.motdName;
    return writableCheck(motdOnly, WrittenBy::DefaultFolder);
}

bool writeChecked(const ServerSettings &settings, Writer writer, const QString &hostPath, MainForm &form,
                  QWidget *parent, bool checkedForBoth);
void writeInitFile(MainForm &form, const ServerSettings *checkedForBoth);

}   // namespace

void createServerList(MainForm &form)
{
    const ServerSettings settings = form.settings();
    auto failed = firstFailedCheck(settings.serverName, settings.maxPlayers, int(settings.rotation.size()),
                                   QLocale().decimalPoint());
    if (!failed)
        failed = publicServerCheck(settings.publicServer);
    if (!failed)
        failed = writableCheck(settings, WrittenBy::Both);
    if (failed) {
        platform::warn(failed->message, form.boxParent());
        form.focusField(failed->focus);
        return;
    }
    // The server stops on a map its Maps folder lacks; the user may still want the file (maps
    // copied in later). Without a Maps folder there is nothing to compare with.
    if (const std::optional<QStringList> mapFiles = gameMapFiles()) {
        const QList<qsizetype> missing = rowsWithoutMapFile(settings.rotation, *mapFiles);
        if (!missing.isEmpty() && !platform::askYesNo(missingMapsQuestion(settings.rotation, missing), form.boxParent(),
                                                      platform::Icon::Exclamation, platform::Answer::No)) {
            platform::inform(notSetNotice(), form.boxParent());
            return;
        }
    }
    if (platform::askYesNo(overwriteQuestion(), form.boxParent()))
        writeInitFile(form, &settings);
    else
        platform::inform(notSetNotice(), form.boxParent());
}

bool writeInitFileTo(const ServerSettings &settings, Writer writer, const QString &hostPath, MainForm &form,
                     QWidget *parent)
{
    return writeChecked(settings, writer, hostPath, form, parent, false);
}

void writeInitFile(MainForm &form) { writeInitFile(form, nullptr); }

namespace {

bool writeChecked(const ServerSettings &settings, Writer writer, const QString &hostPath, MainForm &form,
                  QWidget *parent, bool checkedForBoth)
{
    // What only this writer writes (the message of the day, the public listing's text) is checked
    // here, and the rest again unless it was checked before the question: the values of a long
    // rotation are made once for a write.
    const WrittenBy writers = writer == Writer::DefaultFolder ? WrittenBy::DefaultFolder : WrittenBy::ChosenFolder;
    if (const auto failed = checkedForBoth && writer == Writer::DefaultFolder ? motdNameCheck(settings)
                                                                              : writableCheck(settings, writers)) {
        platform::warn(failed->message, parent);
        form.focusField(failed->focus);
        return false;
    }
    const QByteArray bytes = initFileBytes(settings, writer);
    if (const auto refusal = tooLargeToReadBack(bytes.size())) {
        platform::warn(*refusal, parent);
        return false;
    }
    // A game folder that needs administrator rights is offered them; after a No the user was told.
    const platform::GameFolderResult written = platform::doInGameFolder(
        {platform::FileStepKind::Write, hostPath, {}}, bytes, [&] { return platform::writeBytes(hostPath, bytes); },
        parent);
    return !written.told && !reportedWriterFailure(written.failure, parent, QFileInfo(hostPath).fileName());
}

// checkedForBoth: the settings Create Server List took and checked before its question, if it did.
void writeInitFile(MainForm &form, const ServerSettings *checkedForBoth)
{
    QWidget *parent = form.boxParent();
    if (!platform::askYesNo(QStringLiteral("Would you like to put the init.txt in the default HaloCE directory?"),
                            parent)) {
        bool offered = false;
        {
            SaveFileDialog window(form, parent);
            window.exec();
            offered = window.offeredStart();
        }
        // The start is offered once: the window offers it after it saved the file.
        if (!offered)
            startServer(form);
        return;
    }
    if (!gameInstalled()) {
        platform::warn(QStringLiteral("Warning: The default halo ce directory does not appear to exist! "
                                      "Please select the option to manually set where to put the server "
                                      "configuration file"),
                       parent);
        return;
    }
    const QString file = platform::hostPath(platform::joinWindows(platform::haloDir(), QStringLiteral("init.txt")));
    const bool written = checkedForBoth
                             ? writeChecked(*checkedForBoth, Writer::DefaultFolder, file, form, parent, true)
                             : writeChecked(form.settings(), Writer::DefaultFolder, file, form, parent, false);
    if (!written)
        return;
    platform::inform(QStringLiteral("Server Setup Created Successfully!"), parent);
    startServer(form);
}

}   // namespace

}   // namespace core

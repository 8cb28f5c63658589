/*
 * Takes the entries of the main window from a click to a written init.txt and a server start.
 * createServerList() stops at the first failed check, and otherwise calls writeInitFile() once the
 * user agrees to overwrite. That function either writes into the default game folder itself or
 * leaves the place to SaveFileDialog, then goes on to Start_Server().
 */
#include "create_server_list.h"

#include "init_writer.h"
#include "save_file_window.h"
#include "server_launch.h"
#include "server_list_checks.h"
#include "settings_from_controls.h"

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text_file.h"

#include <QLocale>
#include <QLineEdit>
#include <QListWidget>

namespace core {
namespace {

// Start_Server of the main window; its failure is reported like a failed write.
void Start_Server(Main_Controls &controls)
{
    // The returned flag is dropped because nothing follows that a failure would have to stop.
    reportedWriterFailure(startServerThroughScript(controls.window), controls.window);
}

} // namespace

void createServerList(Main_Controls &controls)
{
    // A control that is null counts as empty text or as a list of no rows.
    const auto failed = firstFailedCheck(controls.Text1 ? controls.Text1->text() : QString(),
                                         controls.Text2 ? controls.Text2->text() : QString(),
                                         controls.List1 ? controls.List1->count() : 0,
                                         QLocale().decimalPoint());
    if (failed) {
        platform::warn(failed->message, controls.window);
        // A failed check on neither the name nor the player count leaves the focus where it is.
        QLineEdit *focus = failed->focus == CheckFocus::ServerName   ? controls.Text1
                           : failed->focus == CheckFocus::MaxPlayers ? controls.Text2
                                                                 : nullptr;
        if (focus)
            focus->setFocus();
        return;
    }
    if (platform::askYesNo(overwriteQuestion(), controls.window))
        writeInitFile(controls);
    else
        platform::inform(notSetNotice(), controls.window);
}

void writeInitFile(Main_Controls &controls)
{
    QWidget *parent = controls.window;
    if (!platform::askYesNo(
            QStringLiteral("Would you like to put the init.txt in the default HaloCE directory?"), parent)) {
        {
            // The inner block destroys the dialog before the server is started.
            SaveFileDialog window(controls, parent);
            window.exec();
        }
        Start_Server(controls);
        return;
    }
    // Tested after the question, so a user without the default folder can still choose another
    // place.
    if (!gameInstalled()) {
        platform::warn(QStringLiteral("Warning: The default halo ce directory does not appear to exist! "
                                      "Please select the option to manually set where to put the server "
                                      "configuration file"),
                       parent);
        return;
    }
    const QString file = platform::hostPath(platform::joinWindows(platform::haloDir(), QStringLiteral("init.txt")));
    // True means the failure has already been shown, so neither the success notice nor the start
    // may follow.
    if (reportedWriterFailure(platform::writeLines(file, defaultFolderLines(settingsFromControls(controls))),
                              parent))
        return;
    platform::inform(QStringLiteral("Server Setup Created Successfully!"), parent);
    Start_Server(controls);
}

} // namespace core

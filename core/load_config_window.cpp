/*
 * Shows a modal window that loads an init.txt into the main form. The constructor lays out the
 * controls and wires the two buttons; the load runs in one go in Command1_Click(), which confirms,
 * clears the rotation, turns the chosen source into a path, reads, scans, and hands the
 * assignments to the form in the scan's order. A failed load leaves the window open for another
 * try, and a completed one closes it.
 */
#include "load_config_window.h"

#include "advanced_options_window.h"
#include "platform/dialogs.h"
#include "platform/form_layout.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace core {

using platform::setComboText;

LoadConfigDialog::LoadConfigDialog(MainForm &form_, QWidget *parent) : QDialog(parent), form(form_)
{
    using platform::button;
    using platform::label;
    using platform::twipsRect;
    // Measures are in twips, 1440 to the inch: at 96 dpi 15 make a pixel, so 4695 by 2655 is 313
    // by 177.
    platform::setUpFixedDialog(this, "LoadConfigDialog", QStringLiteral("Load Tolvane"), platform::OuterTwips{4695, 2655});
    setFont(platform::tahoma(8.25));

    Label1 = label(this, "Label1",
                   QStringLiteral("Use this utility to load a server configuration file from either the "
                                  "halo directory, or from a specified place..."),
                   twipsRect(120, 120, 4365, 615));
    Label1->setWordWrap(true);

    Label2 = platform::boldLabel(this, "Label2", QStringLiteral("Load File From:"), twipsRect(120, 900, 1455, 255));

    Combo1 = platform::place(new QComboBox(this), "Combo1", twipsRect(1680, 855, 2805, 315));
    // Command1_Click() switches on the index of these items, so their order has to match its
    // cases.
    Combo1->addItems({QStringLiteral("Halo CE Directory"), QStringLiteral("A Specified Path")});
    Combo1->setCurrentIndex(0);

    Label3 = label(this, "Label3", QStringLiteral("Specified Path:"), twipsRect(120, 1320, 1455, 255));
    Text1 = platform::textBox(this, "Text1", twipsRect(1680, 1290, 2805, 285));

    Command1 = button(this, "Command1", QStringLiteral("Load File"), twipsRect(1680, 1740, 1335, 375));
    Command1->setDefault(true);
    Command2 = button(this, "Command2", QStringLiteral("Cancel"), twipsRect(3150, 1740, 1335, 375));
    connect(Command1, &QPushButton::clicked, this, &LoadConfigDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &LoadConfigDialog::Command2_Click);

    platform::centreOnScreen(this);
}

void LoadConfigDialog::Command2_Click() { reject(); }

void LoadConfigDialog::Activate_Advanced()
{
    form.enterAdvancedMode();
}

void LoadConfigDialog::Command1_Click()
{
    if (!platform::askYesNo(QStringLiteral("If you have any information currently in the main server "
                                           "configuration window, it will be replaced with the loaded "
                                           "files information. Are you sure you want to do this?"),
                            this)) {
        platform::inform(QStringLiteral("No information has been loaded"), this);
        return;
    }
    // Loaded rotation entries are appended one by one, so without this they would follow the old
    // ones.
    form.clearRotation();

    LoadSource source;
    QString path;
    switch (Combo1->currentIndex()) {
    case 0:
        source = LoadSource::GameFolder;
        path = platform::joinWindows(platform::haloDir(), QStringLiteral("init.txt"));
        break;
    case 1:
        source = LoadSource::SpecifiedPath;
        path = Text1->text();
        break;
    // currentIndex() is -1 when nothing is selected; returning here keeps source and path from
    // being used unset.
    default:
        platform::warn(QStringLiteral("Choose a valid item from the list!"), this);
        return;
    }

    const auto fail = [&](LoadFailure failure) {
        const QString message = loadFailureMessage(failure, source, Text1->text());
        if (!message.isEmpty())
            platform::warn(message, this);
    };
    // An empty host path is made into a failed read, so it leaves by the same way as a file that
    // cannot be read.
    const QString host = platform::hostPath(path);
    const platform::LinesRead read = host.isEmpty() ? platform::LinesRead{{}, {1, QString()}}
                                                     : platform::readLines(host);
    if (!read.ok()) {
        fail(classifyOpenFailure(host));
        return;
    }
    const ScanResult scan = scanInitLines(read.lines);
    // The window can outlive a failed load, so the flag has to start afresh with each one.
    advancedDone = false;
    for (const InitAssignment &assignment : scan.assignments) {
        if (assignment.field != InitField::AdvancedMode) {
            form.setField(assignment.field, assignment.value);
            continue;
        }
        // Switching on again would change nothing, and a file may name advanced keys many times.
        if (!advancedDone)
            Activate_Advanced();
        advancedDone = true;
    }
    // Tested after the loop, so the assignments the scan did give are already in the form when the
    // failure is shown.
    if (scan.failure) {
        fail(LoadFailure::Other);
        return;
    }
    platform::inform(QStringLiteral("Import Has Been Completed Successfully!"), this);
    accept();
}

void showLoadConfigDialog(MainForm &form)
{
    // The window holds form by reference, and exec() returns only once it has closed, so form has
    // to live that long.
    LoadConfigDialog window(form, form.boxParent());
    window.exec();
}

} // namespace core

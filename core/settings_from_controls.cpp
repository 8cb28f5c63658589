/*
 * Copies the main window's controls into one ServerSettings, with the text neither trimmed nor
 * tested.
 */
#include "settings_from_controls.h"

#include "advanced_options_host.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace core {
namespace {
QString textOf(const QLineEdit *box) { return box ? box->text() : QString(); }
} // namespace

ServerSettings settingsFromControls(Main_Controls &controls)
{
    ServerSettings settings;
    settings.serverName = textOf(controls.Text1);
    // Without the combo box, publicServer keeps the "True" it starts with.
    if (controls.Combo1)
        settings.publicServer = controls.Combo1->currentText();
    settings.maxPlayers = textOf(controls.Text2);
    settings.serverPassword = textOf(controls.Text3);
    settings.rconPassword = textOf(controls.Text4);
    settings.motdName = textOf(controls.Text5);
    if (QListWidget *list = controls.List1) {
        for (int row = 0; row < list->count(); ++row) {
            // Moves the user's selection, so handlers tied to the current row run during this loop
            // and must not change the list.
            list->setCurrentRow(row);
            settings.rotation.append(list->item(row)->text());
        }
    }
    if (controls.form7)
        settings.advanced = controls.form7->options();
    return settings;
}

} // namespace core

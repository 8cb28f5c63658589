#include "settings_from_controls.h"

#include "advanced_options_host.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace core {
namespace {
QString textOf(const QLineEdit *box) { return box ? box->text() : QString(); }
} // namespace

Server_Settings settingsFromControls(Main_Controls &controls)
{
    Server_Settings settings;
    settings.Server_Name = textOf(controls.Text1);
    if (controls.Combo1)
        settings.Public_Server = controls.Combo1->currentText();
    settings.Max_Players = textOf(controls.Text2);
    settings.Server_Password = textOf(controls.Text3);
    settings.Rcon_Password = textOf(controls.Text4);
    settings.Motd_Name = textOf(controls.Text5);
    if (QListWidget *list = controls.List1) {
        for (int row = 0; row < list->count(); ++row) {
            list->setCurrentRow(row);
            settings.Rotation.append(list->item(row)->text());
        }
    }
    if (controls.form7)
        settings.Advanced = controls.form7->options();
    return settings;
}

} // namespace core

/*
 * Creates the options window when it is first needed and keeps it between showings, so that its
 * controls store the values. Reading, setting and showing all go through form(), so even options()
 * can create the window. After unload() the next such call starts from a new window with initial
 * values, so a reference from form() must not be kept across it.
 */
#include "core/ui/advanced_options_host.h"

#include "core/ui/advanced_options_dialog.h"

#include "platform/ui/form_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace core {

using platform::centreOnScreen;

AdvancedOptionsHost::AdvancedOptionsHost(QWidget *ownerWindow) : owner(ownerWindow) {}

// If the owner has already destroyed the window, the guarded pointer is null and delete does
// nothing.
AdvancedOptionsHost::~AdvancedOptionsHost() { delete window.data(); }

bool AdvancedOptionsHost::loaded() const { return !window.isNull(); }

AdvancedOptionsDialog &AdvancedOptionsHost::form()
{
    if (!window) {
        auto *created = new AdvancedOptionsDialog(owner);
        QObject::connect(created, &AdvancedOptionsDialog::unloadRequested, created, [this, created] {
            // A dropped window lives on until its deferred deletion; a late signal from it must
            // not unload its successor.
            if (window == created)
                unload();
        });
        window = created;
    }
    return *window;
}

void AdvancedOptionsHost::showModal()
{
    AdvancedOptionsDialog &shown = form();
    centreOnScreen(&shown);
    // Cancel or the close box unloads the window during this call, so shown must not be used after
    // it.
    shown.exec();
}

AdvancedOptions AdvancedOptionsHost::options() { return form().options(); }

void AdvancedOptionsHost::setOptions(const AdvancedOptions &values) { form().setOptions(values); }

void AdvancedOptionsHost::setField(InitField field, const QString &value)
{
    // Only the control of the field: a loaded file may name advanced keys thousands of times.
    AdvancedOptionsDialog &w = form();
    // Exactly "1" ticks a box; "0", "true" and "01" all clear it.
    const bool ticked = value == QLatin1String("1");
    switch (field) {
    case InitField::LogEnabled: w.logEnabledCheck->setChecked(ticked); return;
    case InitField::BanCount: w.banCountEdit->setText(value); return;
    case InitField::BanEnabled: w.banEnabledCheck->setChecked(ticked); return;
    case InitField::CooldownSeconds: w.cooldownSecondsEdit->setText(value); return;
    case InitField::CooldownEnabled: w.cooldownEnabledCheck->setChecked(ticked); return;
    case InitField::GraceLimit: w.graceLimitEdit->setText(value); return;
    case InitField::GraceEnabled: w.graceEnabledCheck->setChecked(ticked); return;
    case InitField::PenaltyEnabled: w.penaltyEnabledCheck->setChecked(ticked); return;
    case InitField::FirstPenalty: platform::setComboText(w.firstPenaltyCombo, value); return;
    case InitField::SecondPenalty: platform::setComboText(w.secondPenaltyCombo, value); return;
    case InitField::ThirdPenalty: platform::setComboText(w.thirdPenaltyCombo, value); return;
    case InitField::FourthPenalty: platform::setComboText(w.fourthPenaltyCombo, value); return;
    // A field with no control here is ignored, though the window has been loaded by then.
    default: return;
    }
}

void AdvancedOptionsHost::includeInInitFile() { form().includeAdvancedCheck->setChecked(true); }

void AdvancedOptionsHost::unload()
{
    if (!window)
        return;
    AdvancedOptionsDialog *dropped = window;
    // Cleared before the window is hidden, so loaded() is already false and form() can make a new
    // one while the old awaits deletion.
    window = nullptr;
    dropped->hide();
    // Later: this may run inside a handler of the window itself.
    dropped->deleteLater();
}

}   // namespace core

#include "core/ui/advanced_options_host.h"

#include "core/ui/advanced_options_dialog.h"

#include "platform/ui/form_layout.h"

#include <QCheckBox>

namespace core {

using platform::centreOnScreen;

AdvancedOptionsHost::AdvancedOptionsHost(QWidget *ownerWindow) : owner(ownerWindow) {}

AdvancedOptionsHost::~AdvancedOptionsHost() { delete window.data(); }

bool AdvancedOptionsHost::loaded() const { return !window.isNull(); }

AdvancedOptionsDialog &AdvancedOptionsHost::form()
{
    if (!window) {
        auto *created = new AdvancedOptionsDialog(owner);
        QObject::connect(created, &AdvancedOptionsDialog::unloadRequested, created, [this, created] {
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
    shown.exec();
}

AdvancedOptions AdvancedOptionsHost::options() { return form().options(); }

void AdvancedOptionsHost::setOptions(const AdvancedOptions &values) { form().setOptions(values); }

void AdvancedOptionsHost::setField(InitField field, const QString &value)
{
    AdvancedOptions values = options();
    assign(values, field, value);
    setOptions(values);
}

void AdvancedOptionsHost::includeInInitFile() { form().includeAdvancedCheck->setChecked(true); }

void AdvancedOptionsHost::unload()
{
    if (!window)
        return;
    AdvancedOptionsDialog *dropped = window;
    window = nullptr;
    dropped->hide();
    // Later: this may run inside a handler of the window itself.
    dropped->deleteLater();
}

}   // namespace core

#pragma once
// The live ServerSettings: read from the main window's controls, and from the advanced options
// window, at the moment a writer needs them.
#include "main_controls.h"
#include "server_settings.h"

namespace core {

// Reads every field from its control. The rotation is taken by selecting each row of List1 in
// turn, so the last entry stays selected afterwards. The advanced options come from AdvancedOptionsDialog, which
// is loaded unseen with its initial values when it is not loaded; without a AdvancedOptionsDialog host they are
// the initial values. A control that is not there reads as its initial value.
ServerSettings settingsFromControls(Main_Controls &controls);

} // namespace core

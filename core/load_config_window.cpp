#include "load_config_window.h"

namespace core {
void showForm5(Main_Controls &) {}
} // namespace core

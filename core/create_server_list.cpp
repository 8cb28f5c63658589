#include "create_server_list.h"

namespace core {
void Command3_Click(Main_Controls &) {}
} // namespace core

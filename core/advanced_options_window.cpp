#include "advanced_options_window.h"

namespace core {

Form7::Form7(QWidget *parent) : QDialog(parent) {}

Form7_Host::Form7_Host(QWidget *owner_) : owner(owner_) {}
Form7_Host::~Form7_Host() = default;
bool Form7_Host::loaded() const { return window != nullptr; }
Form7 &Form7_Host::form()
{
    if (!window)
        window = std::make_unique<Form7>(owner);
    return *window;
}
void Form7_Host::showModal() { form().exec(); }
Advanced_Options Form7_Host::options()
{
    form();
    return {};
}
void Form7_Host::unload() { window.reset(); }

} // namespace core

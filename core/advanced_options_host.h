#pragma once
// The advanced options window Form7 in its three states: not loaded, loaded and hidden (values
// kept), shown modally. Writers and the reader load it unseen, with its initial values, when it
// is not loaded.
#include "server_settings.h"

#include <memory>

class QWidget;

namespace core {

class Form7;

class Form7_Host {
public:
    explicit Form7_Host(QWidget *owner);
    ~Form7_Host();
    Form7_Host(const Form7_Host &) = delete;
    Form7_Host &operator=(const Form7_Host &) = delete;

    bool loaded() const;
    // The window, loaded unseen with its initial values when it is not loaded.
    Form7 &form();
    // Command7 of the main window: shows the window modally, loading it first when needed.
    void showModal();
    // The values of its controls now, loading it unseen when it is not loaded.
    Advanced_Options options();
    // Drops the window and its values (confirmed Cancel, close box).
    void unload();

private:
    QWidget *owner;
    std::unique_ptr<Form7> window;
};

} // namespace core

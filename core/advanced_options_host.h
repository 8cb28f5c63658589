#pragma once
// The advanced options window Form7 in its three states: not loaded, loaded and hidden (values
// kept), shown modally. Writers and the reader load it unseen, with its initial values, when it
// is not loaded.
#include "server_settings.h"

#include <QPointer>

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
    // The window, loaded unseen with its initial values when it is not loaded. Its controls are
    // public members, so that the reader can set each one.
    Form7 &form();
    // Command7 of the main window: shows the window modally, loading it first when needed.
    void showModal();
    // The values of its controls now, loading it unseen when it is not loaded.
    Advanced_Options options();
    // Puts the values into its controls, loading it unseen when it is not loaded.
    void setOptions(const Advanced_Options &values);
    // Drops the window and its values (confirmed Cancel, close box).
    void unload();

private:
    QWidget *owner;
    // Guarded: the window is a child of the owner and may go with it.
    QPointer<Form7> window;
};

} // namespace core

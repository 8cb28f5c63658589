#pragma once
// The advanced options window in its three states: not loaded, loaded and hidden (values kept),
// shown modally. Writers and the reader load it unseen, with its initial values, when it is not
// loaded.
#include "core/init_reader.h"
#include "core/server_settings.h"

#include <QPointer>

class QWidget;

namespace core {

class AdvancedOptionsDialog;

class AdvancedOptionsHost {
public:
    explicit AdvancedOptionsHost(QWidget *owner);
    ~AdvancedOptionsHost();
    AdvancedOptionsHost(const AdvancedOptionsHost &) = delete;
    AdvancedOptionsHost &operator=(const AdvancedOptionsHost &) = delete;

    bool loaded() const;
    // The window, loaded unseen with its initial values when it is not loaded. Its controls are
    // public members, so that the reader can set each one.
    AdvancedOptionsDialog &form();
    // The main window's "Advanced Options" button: shows the window modally, loading it first when
    // needed.
    void showModal();
    // The values of its controls now, loading it unseen when it is not loaded.
    AdvancedOptions options();
    // Puts the values into its controls, loading it unseen when it is not loaded.
    void setOptions(const AdvancedOptions &values);
    // Sets one option as a loaded file names it, loading the window unseen when it is not loaded.
    void setField(InitField field, const QString &value);
    // Ticks "include the advanced options", loading the window unseen when it is not loaded.
    void includeInInitFile();
    // Drops the window and its values (a confirmed Cancel, the close box).
    void unload();

private:
    QWidget *owner;
    // Guarded: the window is a child of the owner and may go with it.
    QPointer<AdvancedOptionsDialog> window;
};

}   // namespace core

#pragma once
// What the rest of the program may do with the main window: read the settings it shows, set them
// one by one, edit the rotation and the other commands, and fill the map and game type boxes. The main window
// implements it over its own controls; tests use an in-memory form.
#include "core/init_reader.h"
#include "core/server_list_checks.h"
#include "core/server_settings.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace core {

class MainForm {
public:
    virtual ~MainForm() = default;

    // The window that boxes and windows opened from here belong to; may be null.
    virtual QWidget *boxParent() = 0;

    // Every setting as shown, the advanced options included (at their initial values when they were
    // never opened). Afterwards the last rotation entry is the selected one.
    virtual ServerSettings settings() = 0;
    // Sets one setting as a loaded file names it; a rotation entry is appended after the others.
    virtual void setField(InitField field, const QString &value) = 0;
    // Switches the window to advanced mode and ticks "include the advanced options".
    virtual void enterAdvancedMode() = 0;
    // Puts the focus in the box that a failed check names.
    virtual void focusField(CheckFocus field) = 0;

    // The commands of init.txt that no box shows, one a line in file order; replaced whole.
    virtual QStringList otherCommands() const = 0;
    virtual void setOtherCommands(const QStringList &commands) = 0;

    virtual int rotationCount() const = 0;
    virtual void clearRotation() = 0;
    virtual void appendRotationEntries(const QStringList &entries) = 0;
    // Removes the selected entry and leaves none selected; false when none was selected.
    virtual bool removeSelectedRotationEntry() = 0;

    // The map and game type boxes: their items, the text chosen or typed in each, and filling them.
    virtual QStringList mapNames() const = 0;
    virtual QStringList gameTypeNames() const = 0;
    virtual QString chosenMap() const = 0;
    virtual QString chosenGameType() const = 0;
    // Replaces the items of a box, leaving nothing chosen and no text.
    virtual void setMapNames(const QStringList &names) = 0;
    virtual void setGameTypeNames(const QStringList &names) = 0;
    virtual void chooseMap(int index) = 0;
    // Leaves nothing chosen and no text in both boxes.
    virtual void clearChoices() = 0;
};

}   // namespace core

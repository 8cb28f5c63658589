#pragma once
// A main window held in memory: the settings, the rotation with its selection, the map and game
// type boxes, and what was asked of it. For the windows and handlers that act on a MainForm.
#include "core/main_form.h"

#include <QStringList>

namespace test {

class MemoryMainForm : public core::MainForm {
public:
    core::ServerSettings values;
    int selectedRow = -1;   // the rotation entry selected, -1 for none
    QStringList maps, gameTypes;
    QString mapText, gameTypeText;   // the text chosen or typed in each box
    bool advancedMode = false;
    int advancedModeEntries = 0;   // how often advanced mode was entered
    core::CheckFocus focused = core::CheckFocus::None;
    QWidget *parent = nullptr;

    // Settings that pass every check: a name, 8 players and two rotation entries.
    void fillValid()
    {
        values.serverName = QStringLiteral("Lan");
        values.maxPlayers = QStringLiteral("8");
        values.rotation = {QStringLiteral("bloodgulch \"ctf\""), QStringLiteral("sidewinder \"slayer\"")};
    }

    QWidget *boxParent() override { return parent; }
    core::ServerSettings settings() override
    {
        if (!values.rotation.isEmpty())
            selectedRow = int(values.rotation.size()) - 1;
        return values;
    }
    void setField(core::InitField field, const QString &value) override { core::assign(values, field, value); }
    void enterAdvancedMode() override
    {
        advancedMode = true;
        ++advancedModeEntries;
        values.advanced.includeAdvanced = 1;
    }
    void focusField(core::CheckFocus field) override { focused = field; }
    QStringList otherCommands() const override { return values.otherCommands; }
    void setOtherCommands(const QStringList &commands) override { values.otherCommands = commands; }
    int rotationCount() const override { return int(values.rotation.size()); }
    void clearRotation() override
    {
        values.rotation.clear();
        selectedRow = -1;
    }
    void appendRotationEntries(const QStringList &entries) override { values.rotation.append(entries); }
    bool removeSelectedRotationEntry() override
    {
        if (selectedRow < 0 || selectedRow >= values.rotation.size())
            return false;
        values.rotation.removeAt(selectedRow);
        selectedRow = -1;
        return true;
    }
    QStringList mapNames() const override { return maps; }
    QStringList gameTypeNames() const override { return gameTypes; }
    QString chosenMap() const override { return mapText; }
    QString chosenGameType() const override { return gameTypeText; }
    void setMapNames(const QStringList &names) override
    {
        maps = names;
        mapText.clear();
    }
    void setGameTypeNames(const QStringList &names) override
    {
        gameTypes = names;
        gameTypeText.clear();
    }
    void chooseMap(int index) override { mapText = maps.value(index); }
    void clearChoices() override
    {
        mapText.clear();
        gameTypeText.clear();
    }
};

}   // namespace test

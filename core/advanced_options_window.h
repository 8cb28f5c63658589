#pragma once
// AdvancedOptionsDialog, "Advanced Options": the logging switch, the team-kill rules and penalty, and whether any
// of them reach init.txt. Its values live only while it is loaded (see AdvancedOptionsHost).
#include "advanced_options_host.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class AdvancedOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit AdvancedOptionsDialog(QWidget *parent = nullptr);

    // "Ok": tests the three text boxes in order; hides the window when they pass.
    void Command1_Click();
    // "Cancel": asks, then unticks includeAdvanced and unloads.
    void Command2_Click();
    // The close box: unloads without a question.
    void reject() override;

    AdvancedOptions options() const;
    void setOptions(const AdvancedOptions &values);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QCheckBox *Check1;   // logEnabled
    QCheckBox *Check2;   // banEnabled
    QLineEdit *Text1;    // banCount
    QCheckBox *Check3;   // cooldownEnabled
    QLineEdit *Text2;    // cooldownSeconds
    QCheckBox *Check4;   // graceEnabled
    QLineEdit *Text3;    // graceLimit
    QCheckBox *Check5;   // penaltyEnabled
    QComboBox *Combo1;   // FirstPenalty
    QComboBox *Combo2;   // SecondPenalty
    QComboBox *Combo3;   // ThirdPenalty
    QComboBox *Combo4;   // FourthPenalty
    QCheckBox *Check7;   // includeAdvanced
    QPushButton *Command1;
    QPushButton *Command2;

signals:
    // The window wants to be dropped with its values; its host does so once the handler is over.
    void unloadRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
};

} // namespace core

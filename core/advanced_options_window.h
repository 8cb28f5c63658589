#pragma once
// Form7, "Advanced Options": the logging switch, the team-kill rules and penalty, and whether any
// of them reach init.txt. Its values live only while it is loaded (see Form7_Host).
#include "advanced_options_host.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class Form7 : public QDialog {
    Q_OBJECT
public:
    explicit Form7(QWidget *parent = nullptr);

    // "Ok": tests the three text boxes in order; hides the window when they pass.
    void Command1_Click();
    // "Cancel": asks, then unticks Include_Advanced and unloads.
    void Command2_Click();
    // The close box: unloads without a question.
    void reject() override;

    Advanced_Options options() const;
    void setOptions(const Advanced_Options &values);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QCheckBox *Check1;   // Log_Enabled
    QCheckBox *Check2;   // Ban_Enabled
    QLineEdit *Text1;    // Ban_Count
    QCheckBox *Check3;   // Cooldown_Enabled
    QLineEdit *Text2;    // Cooldown_Seconds
    QCheckBox *Check4;   // Grace_Enabled
    QLineEdit *Text3;    // Grace_Limit
    QCheckBox *Check5;   // Penalty_Enabled
    QComboBox *Combo1;   // Penalty_1st
    QComboBox *Combo2;   // Penalty_2nd
    QComboBox *Combo3;   // Penalty_3rd
    QComboBox *Combo4;   // Penalty_4th
    QCheckBox *Check7;   // Include_Advanced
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

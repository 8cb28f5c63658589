#pragma once
// "Advanced Options": the logging switch, the team-kill rules and penalty, and whether any of them
// reach init.txt. Its values live only while it is loaded (see AdvancedOptionsHost).
#include "core/ui/advanced_options_host.h"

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

    // The close box: unloads without a question.
    void reject() override;

    AdvancedOptions options() const;
    void setOptions(const AdvancedOptions &values);

    QLabel *loggingHeadingLabel;
    QCheckBox *logEnabledCheck;
    QLabel *teamKillingHeadingLabel;
    QCheckBox *banEnabledCheck;
    QLineEdit *banCountEdit;
    QLabel *banCountLabel;
    QCheckBox *cooldownEnabledCheck;
    QLineEdit *cooldownSecondsEdit;
    QLabel *cooldownSecondsLabel;
    QCheckBox *graceEnabledCheck;
    QLineEdit *graceLimitEdit;
    QCheckBox *penaltyEnabledCheck;
    QLabel *firstPenaltyLabel;
    QComboBox *firstPenaltyCombo;
    QLabel *secondPenaltyLabel;
    QComboBox *secondPenaltyCombo;
    QLabel *thirdPenaltyLabel;
    QComboBox *thirdPenaltyCombo;
    QLabel *fourthPenaltyLabel;
    QComboBox *fourthPenaltyCombo;
    QCheckBox *includeAdvancedCheck;
    QPushButton *okButton;
    QPushButton *cancelButton;

signals:
    // The window wants to be dropped with its values; its host does so once the handler is over.
    void unloadRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    // "Ok": tests the three text boxes in order; hides the window when they pass.
    void onOkClicked();
    // "Cancel" and Escape: asks, then unloads the window, its "include" tick with it.
    void onCancelClicked();

private:
    void fillPenaltyLists();
};

}   // namespace core

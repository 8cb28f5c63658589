/*
 * Builds a fixed-size window of tick boxes, text boxes and penalty lists, and moves their contents
 * to and from an AdvancedOptions value. The controls are the only store: options() reads them when
 * called and setOptions() overwrites them, with no copy kept in between. Ok ends the dialog with
 * its values kept, once its test passes. Cancel, Escape and the close box end it as rejected and
 * emit unloadRequested, which asks the host to drop the window; the first two put a question
 * before that.
 */
#include "core/ui/advanced_options_dialog.h"

#include "core/init_reader.h"
#include "core/server_list_checks.h"

#include "platform/dialogs.h"
#include "platform/ui/form_layout.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace core {
namespace {

using platform::centreOnScreen;
using platform::setComboText;
using platform::twipsRect;

// Positions and sizes are in twips, 1440 to the inch; the height of 255 is 17 pixels at 96 dpi.
QLabel *label(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
              bool bold = false)
{
    const QRect where = twipsRect(left, top, width, 255);
    return bold ? platform::boldLabel(parent, name, caption, where) : platform::label(parent, name, caption, where);
}

// The client area's width: 4680 twips outside, less the frame.
constexpr int clientWidth = 4680 - platform::fixedFrameWidthTwips;

// Each tick box reaches to the window's right margin.
QCheckBox *check(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    // With left at 240 the width is clientWidth - 360, which leaves 120 twips free at the right
    // edge.
    auto *box = platform::place(new QCheckBox(parent), name, twipsRect(left, top, clientWidth - 120 - left, 255));
    box->setText(caption);
    return box;
}

// A text box holds what the field's box holds (boxLength).
QLineEdit *text(QWidget *parent, const char *name, InitField field, int top, int width)
{
    QLineEdit *box = platform::textBox(parent, name, twipsRect(480, top, width, 285));
    // The limit holds for setText as well as for typing, so a longer value put in by setOptions()
    // is cut and options() gives back the shortened text.
    box->setMaxLength(int(boxLength(field)));
    return box;
}

// The list is editable, so it can hold text that is none of its entries; options() therefore reads
// its current text and not an index.
QComboBox *penaltyList(QWidget *parent, const char *name, int left, int top)
{
    return platform::editableList(parent, name, twipsRect(left, top, 1200, 315));
}

// Gives the 0 or 1 that AdvancedOptions holds for a tick box; setOptions() is the way back.
int state(const QCheckBox *box) { return box->isChecked() ? 1 : 0; }

}   // namespace

// The control pointers have no value until the lines below set them, so fillPenaltyLists() and the
// connections have to come after the controls they use. Qt's default Tab order follows the
// creation of the child widgets, so moving these lines also changes the path of the keyboard
// focus.
AdvancedOptionsDialog::AdvancedOptionsDialog(QWidget *parent) : QDialog(parent)
{
    platform::setUpFixedDialog(this, "AdvancedOptionsDialog", QStringLiteral("Advanced Options"),
                               platform::OuterTwips{4680, 5280});
    setFont(platform::tahoma(8.25));

    TOLVANE_CONTROL(loggingHeadingLabel, label, this, QStringLiteral("Logging Options:"), 120, 120, 4350, true);
    TOLVANE_CONTROL(logEnabledCheck, check, this, QStringLiteral("Log options"), 240, 390);
    TOLVANE_CONTROL(teamKillingHeadingLabel, label, this, QStringLiteral("Team Killing Options:"), 120, 720, 4350,
                    true);
    TOLVANE_CONTROL(banEnabledCheck, check, this, QStringLiteral("Ban players if they team kill"), 240, 990);
    TOLVANE_CONTROL(banCountEdit, text, this, InitField::BanCount, 1275, 375);
    TOLVANE_CONTROL(banCountLabel, label, this, QStringLiteral("times"), 960, 1290, 1215);
    TOLVANE_CONTROL(cooldownEnabledCheck, check, this, QStringLiteral("Cooldown period of"), 240, 1620);
    TOLVANE_CONTROL(cooldownSecondsEdit, text, this, InitField::CooldownSeconds, 1905, 615);
    TOLVANE_CONTROL(cooldownSecondsLabel, label, this, QStringLiteral("seconds"), 1200, 1920, 1215);
    TOLVANE_CONTROL(graceEnabledCheck, check, this, QStringLiteral("Grace limit"), 240, 2250);
    TOLVANE_CONTROL(graceLimitEdit, text, this, InitField::GraceLimit, 2535, 375);
    TOLVANE_CONTROL(penaltyEnabledCheck, check, this, QStringLiteral("Team Kill Penalty"), 240, 2880);
    TOLVANE_CONTROL(firstPenaltyLabel, label, this, QStringLiteral("1st Time:"), 240, 3195, 900);
    TOLVANE_CONTROL(firstPenaltyCombo, penaltyList, this, 1140, 3165);
    TOLVANE_CONTROL(secondPenaltyLabel, label, this, QStringLiteral("2nd Time:"), 2400, 3195, 900);
    TOLVANE_CONTROL(secondPenaltyCombo, penaltyList, this, 3300, 3165);
    TOLVANE_CONTROL(thirdPenaltyLabel, label, this, QStringLiteral("3rd Time:"), 240, 3615, 900);
    TOLVANE_CONTROL(thirdPenaltyCombo, penaltyList, this, 1140, 3585);
    TOLVANE_CONTROL(fourthPenaltyLabel, label, this, QStringLiteral("4th Time:"), 2400, 3615, 900);
    TOLVANE_CONTROL(fourthPenaltyCombo, penaltyList, this, 3300, 3585);
    TOLVANE_CONTROL(includeAdvancedCheck, check, this,
                    QStringLiteral("Add advanced information to server configuration"), 120, 3990);
    TOLVANE_CONTROL(okButton, platform::button, this, QStringLiteral("Ok"), twipsRect(720, 4365, 1455, 375));
    // Enter in a text box presses this button through QDialog's key handling, which
    // keyPressEvent() passes other keys on to.
    okButton->setDefault(true);
    TOLVANE_CONTROL(cancelButton, platform::button, this, QStringLiteral("Cancel"), twipsRect(2520, 4365, 1455, 375));
    connect(okButton, &QPushButton::clicked, this, &AdvancedOptionsDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &AdvancedOptionsDialog::onCancelClicked);

    fillPenaltyLists();
    centreOnScreen(this);
}

// Each penalty list offers 1 to 59 of its unit, with nothing chosen.
void AdvancedOptionsDialog::fillPenaltyLists()
{
    const struct {
        QComboBox *combo;
        char unit;
    } lists[] = {
        {firstPenaltyCombo, 's'}, {secondPenaltyCombo, 'm'}, {thirdPenaltyCombo, 'h'}, {fourthPenaltyCombo, 'd'}};
    for (const auto &list : lists) {
        // The first list gets "1s" to "59s", the fourth "1d" to "59d".
        for (int n = 1; n <= 59; ++n)
            list.combo->addItem(QString::number(n) + QLatin1Char(list.unit));
        // A combo box makes the first item added to it current. Without this reset a list nobody
        // touched would read as "1s", "1m", "1h" or "1d" instead of empty.
        list.combo->setCurrentIndex(-1);
    }
}

void AdvancedOptionsDialog::onOkClicked()
{
    // The separator is asked for at each click, so "1,5" passes where the user's number format has
    // a decimal comma. An empty ban count ends the test early, so a window closed with Ok may
    // still hold a cooldown or grace text that is no number.
    if (const std::optional<QString> warning = advancedOkWarning(banCountEdit->text(), cooldownSecondsEdit->text(),
                                                                 graceLimitEdit->text(), QLocale().decimalPoint())) {
        platform::warn(*warning, this);
        return;
    }
    // No unloadRequested goes out here, so the host keeps the window and its values for later
    // reading.
    done(QDialog::Accepted);
}

void AdvancedOptionsDialog::onCancelClicked()
{
    // After a No nothing has changed: the dialog is still open with all its values.
    if (!platform::askYesNo(QStringLiteral("If you do this the advanced features won't be included in the "
                                           "init.txt file! Are you sure you want to continue?"),
                            this))
        return;
    // The host drops the window on unloadRequested, the "include" tick with it.
    QDialog::done(QDialog::Rejected);
    // Comes after done(), so the modal loop has already been told to end when the host lets go of
    // the window.
    emit unloadRequested();
}

// QDialog's close handling calls this for a visible dialog. It replaces the base version because
// hiding alone would leave the values loaded in the host.
void AdvancedOptionsDialog::reject()
{
    QDialog::done(QDialog::Rejected);
    emit unloadRequested();
}

void AdvancedOptionsDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is the Cancel button here, question included, rather than a silent close.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        onCancelClicked();
        // Without this return the base class would handle Escape as well and call reject(),
        // dropping the values even after a No to the question.
        return;
    }
    QDialog::keyPressEvent(event);
}

// Takes the contents as they stand, including text that Ok has not tested.
AdvancedOptions AdvancedOptionsDialog::options() const
{
    AdvancedOptions o;
    o.includeAdvanced = state(includeAdvancedCheck);
    o.logEnabled = state(logEnabledCheck);
    o.banEnabled = state(banEnabledCheck);
    o.banCount = banCountEdit->text();
    o.cooldownEnabled = state(cooldownEnabledCheck);
    o.cooldownSeconds = cooldownSecondsEdit->text();
    o.graceEnabled = state(graceEnabledCheck);
    o.graceLimit = graceLimitEdit->text();
    o.penaltyEnabled = state(penaltyEnabledCheck);
    o.firstPenalty = firstPenaltyCombo->currentText();
    o.secondPenalty = secondPenaltyCombo->currentText();
    o.thirdPenalty = thirdPenaltyCombo->currentText();
    o.fourthPenalty = fourthPenaltyCombo->currentText();
    return o;
}

// Only 1 ticks a box. Any other number, such as 2 or -1, clears it, and options() then gives back
// 0.
void AdvancedOptionsDialog::setOptions(const AdvancedOptions &o)
{
    includeAdvancedCheck->setChecked(o.includeAdvanced == 1);
    logEnabledCheck->setChecked(o.logEnabled == 1);
    banEnabledCheck->setChecked(o.banEnabled == 1);
    banCountEdit->setText(o.banCount);
    cooldownEnabledCheck->setChecked(o.cooldownEnabled == 1);
    cooldownSecondsEdit->setText(o.cooldownSeconds);
    graceEnabledCheck->setChecked(o.graceEnabled == 1);
    graceLimitEdit->setText(o.graceLimit);
    penaltyEnabledCheck->setChecked(o.penaltyEnabled == 1);
    setComboText(firstPenaltyCombo, o.firstPenalty);
    setComboText(secondPenaltyCombo, o.secondPenalty);
    setComboText(thirdPenaltyCombo, o.thirdPenalty);
    setComboText(fourthPenaltyCombo, o.fourthPenalty);
}

}   // namespace core

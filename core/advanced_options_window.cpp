/*
 * Shows the modal form for logging and team-kill settings and manages its lifetime. The form's
 * controls are the single store of the values: options() reads them out and setOptions() writes
 * them in. Ok hides the form but leaves it loaded, so the values survive until the next showing.
 * Cancel, Escape and the close box emit unloadRequested, on which the host forgets the form and
 * has it deleted later. The host creates the form on first need, so a read or write through the
 * host may bring a fresh one into being.
 */
#include "advanced_options_window.h"

#include "server_list_checks.h"

#include "platform/dialogs.h"
#include "platform/form_layout.h"
#include "platform/twips.h"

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
    // The width shrinks as left grows, so boxes at 120 and 240 both end 120 twips short of the
    // client edge.
    auto *box = platform::place(new QCheckBox(parent), name, twipsRect(left, top, clientWidth - 120 - left, 255));
    box->setText(caption);
    return box;
}

QLineEdit *text(QWidget *parent, const char *name, int maxLength, int top, int width)
{
    QLineEdit *box = platform::textBox(parent, name, twipsRect(480, top, width, 285));
    box->setMaxLength(maxLength);
    return box;
}

// The list is editable, so its text need not be one of the entries Form_Load() adds.
QComboBox *penaltyList(QWidget *parent, const char *name, int left, int top)
{
    return platform::editableList(parent, name, twipsRect(left, top, 1200, 315));
}

int state(const QCheckBox *box) { return box->isChecked() ? 1 : 0; }

} // namespace

AdvancedOptionsDialog::AdvancedOptionsDialog(QWidget *parent) : QDialog(parent)
{
    platform::setUpFixedDialog(this, "AdvancedOptionsDialog", QStringLiteral("Advanced Options"),
                               platform::OuterTwips{4680, 5280});
    setFont(platform::tahoma(8.25));

    Label1 = label(this, "Label1", QStringLiteral("Logging Options:"), 120, 120, 4350, true);
    Check1 = check(this, "Check1", QStringLiteral("Log options"), 240, 390);
    Label2 = label(this, "Label2", QStringLiteral("Team Killing Options:"), 120, 720, 4350, true);
    Check2 = check(this, "Check2", QStringLiteral("Ban players if they team kill"), 240, 990);
    // The limits 2, 4 and 2 of the three text boxes match the box lengths of the same fields in
    // the settings table. Change both together, or a value from a file is cut at another length
    // than the box holds.
    Text1 = text(this, "Text1", 2, 1275, 375);
    Label3 = label(this, "Label3", QStringLiteral("times"), 960, 1290, 1215);
    Check3 = check(this, "Check3", QStringLiteral("Cooldown period of"), 240, 1620);
    Text2 = text(this, "Text2", 4, 1905, 615);
    Label4 = label(this, "Label4", QStringLiteral("seconds"), 1200, 1920, 1215);
    Check4 = check(this, "Check4", QStringLiteral("Grace limit"), 240, 2250);
    Text3 = text(this, "Text3", 2, 2535, 375);
    Check5 = check(this, "Check5", QStringLiteral("Team Kill Penalty"), 240, 2880);
    Label5 = label(this, "Label5", QStringLiteral("1st Time:"), 240, 3195, 900);
    Combo1 = penaltyList(this, "Combo1", 1140, 3165);
    Label6 = label(this, "Label6", QStringLiteral("2nd Time:"), 2400, 3195, 900);
    Combo2 = penaltyList(this, "Combo2", 3300, 3165);
    Label7 = label(this, "Label7", QStringLiteral("3rd Time:"), 240, 3615, 900);
    Combo3 = penaltyList(this, "Combo3", 1140, 3585);
    Label8 = label(this, "Label8", QStringLiteral("4th Time:"), 2400, 3615, 900);
    Combo4 = penaltyList(this, "Combo4", 3300, 3585);
    Check7 = check(this, "Check7", QStringLiteral("Add advanced information to server configuration"), 120,
                   3990);
    Command1 = platform::button(this, "Command1", QStringLiteral("Ok"), twipsRect(720, 4365, 1455, 375));
    // The default button is the one QDialog presses on Enter.
    Command1->setDefault(true);
    Command2 = platform::button(this, "Command2", QStringLiteral("Cancel"), twipsRect(2520, 4365, 1455, 375));
    connect(Command1, &QPushButton::clicked, this, &AdvancedOptionsDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &AdvancedOptionsDialog::Command2_Click);

    // Must come after the combo boxes are created, because it fills them.
    Form_Load();
}

void AdvancedOptionsDialog::Form_Load()
{
    // Each list offers 1 to 59 of a single unit: Combo1 runs from 1s to 59s, Combo2 from 1m to
    // 59m, Combo3 in h and Combo4 in d.
    const struct {
        QComboBox *combo;
        char unit;
    } lists[] = {{Combo1, 's'}, {Combo2, 'm'}, {Combo3, 'h'}, {Combo4, 'd'}};
    for (const auto &list : lists) {
        for (int n = 1; n <= 59; ++n)
            list.combo->addItem(QString::number(n) + QLatin1Char(list.unit));
        // Adding the first item to an empty combo box selects it. Index -1 undoes that, so a new
        // form shows no penalty instead of "1s".
        list.combo->setCurrentIndex(-1);
    }
    centreOnScreen(this);
}

void AdvancedOptionsDialog::Command1_Click()
{
    // The tick boxes are not passed on, so the test of the three texts does not depend on them. A
    // warning leaves the form open with its entries untouched.
    if (const std::optional<QString> warning =
            advancedOkWarning(Text1->text(), Text2->text(), Text3->text(), QLocale().decimalPoint())) {
        platform::warn(*warning, this);
        return;
    }
    // Ends exec() without emitting unloadRequested, which is why the host still has the values
    // afterwards.
    done(QDialog::Accepted);
}

void AdvancedOptionsDialog::Command2_Click()
{
    if (!platform::askYesNo(QStringLiteral("If you do this the advanced features won't be included in the "
                                           "init.txt file! Are you sure you want to continue?"),
                            this))
        return;
    // The host drops the window on unloadRequested, includeAdvanced with it.
    QDialog::done(QDialog::Rejected);
    // The host's handler runs inside this emit. It merely schedules the deletion, so the form
    // still exists when control comes back here.
    emit unloadRequested();
}

void AdvancedOptionsDialog::reject()
{
    // QDialog calls reject() when a visible dialog is closed. The emit below is what makes the
    // host drop the values; the base class would just hide the form.
    QDialog::done(QDialog::Rejected);
    emit unloadRequested();
}

void AdvancedOptionsDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is the Cancel button here, question included, rather than a silent close.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command2_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Reads the controls as they stand, including text that Command1_Click() has not tested yet.
AdvancedOptions AdvancedOptionsDialog::options() const
{
    AdvancedOptions o;
    o.includeAdvanced = state(Check7);
    o.logEnabled = state(Check1);
    o.banEnabled = state(Check2);
    o.banCount = Text1->text();
    o.cooldownEnabled = state(Check3);
    o.cooldownSeconds = Text2->text();
    o.graceEnabled = state(Check4);
    o.graceLimit = Text3->text();
    o.penaltyEnabled = state(Check5);
    o.firstPenalty = Combo1->currentText();
    o.secondPenalty = Combo2->currentText();
    o.thirdPenalty = Combo3->currentText();
    o.fourthPenalty = Combo4->currentText();
    return o;
}

// A state other than 1 clears its box. QLineEdit cuts a text longer than its limit, so a ban count
// of "120" would arrive in Text1 as "12".
void AdvancedOptionsDialog::setOptions(const AdvancedOptions &o)
{
    Check7->setChecked(o.includeAdvanced == 1);
    Check1->setChecked(o.logEnabled == 1);
    Check2->setChecked(o.banEnabled == 1);
    Text1->setText(o.banCount);
    Check3->setChecked(o.cooldownEnabled == 1);
    Text2->setText(o.cooldownSeconds);
    Check4->setChecked(o.graceEnabled == 1);
    Text3->setText(o.graceLimit);
    Check5->setChecked(o.penaltyEnabled == 1);
    setComboText(Combo1, o.firstPenalty);
    setComboText(Combo2, o.secondPenalty);
    setComboText(Combo3, o.thirdPenalty);
    setComboText(Combo4, o.fourthPenalty);
}

AdvancedOptionsHost::AdvancedOptionsHost(QWidget *owner_) : owner(owner_) {}

// Deletes the form at once. A form already given up by unload() is no longer in window, so it is
// not deleted a second time here.
AdvancedOptionsHost::~AdvancedOptionsHost() { delete window.data(); }

bool AdvancedOptionsHost::loaded() const { return !window.isNull(); }

AdvancedOptionsDialog &AdvancedOptionsHost::form()
{
    if (!window) {
        auto *created = new AdvancedOptionsDialog(owner);
        // The comparison ties the signal to the form that sent it: one that has been unloaded and
        // replaced cannot drop its successor.
        QObject::connect(created, &AdvancedOptionsDialog::unloadRequested, created, [this, created] {
            if (window == created)
                unload();
        });
        window = created;
    }
    return *window;
}

void AdvancedOptionsHost::showModal()
{
    AdvancedOptionsDialog &shown = form();
    // The same form may be shown again after Ok, so it is centred anew for each showing.
    centreOnScreen(&shown);
    shown.exec();
}

// Loads a form with its initial values when there is none. Ask loaded() first where that side
// effect is unwanted.
AdvancedOptions AdvancedOptionsHost::options() { return form().options(); }

void AdvancedOptionsHost::setOptions(const AdvancedOptions &values) { form().setOptions(values); }

void AdvancedOptionsHost::setField(InitField field, const QString &value)
{
    // Changes one field by a round trip through all the controls. For BanEnabled and "1", assign()
    // sets banEnabled to 1 and setOptions() then ticks Check2. A field outside AdvancedOptions
    // leaves the values as they were.
    AdvancedOptions values = options();
    assign(values, field, value);
    setOptions(values);
}

void AdvancedOptionsHost::includeInInitFile() { form().Check7->setChecked(true); }

void AdvancedOptionsHost::unload()
{
    if (!window)
        return;
    AdvancedOptionsDialog *dropped = window;
    // Cleared before hide(), so loaded() is already false and a further unloadRequested from this
    // form is ignored. The next form() call builds a new one.
    window = nullptr;
    dropped->hide();
    // Later: this may run inside a handler of the window itself.
    dropped->deleteLater();
}

} // namespace core

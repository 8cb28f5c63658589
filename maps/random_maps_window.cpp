#include "random_maps_window.h"

#include "platform/dialogs.h"
#include "platform/form_layout.h"
#include "platform/twips.h"

#include <QLocale>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <chrono>

namespace maps {
namespace {

using platform::twipsRect;

// Empty text and nothing selected, as the main window's boxes show after a draw is taken.
void blank(QComboBox *box)
{
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(QString());
}

RandomSource clockSource()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return seededSource(std::uint64_t(ticks));
}

} // namespace

RandomMapsDialog::RandomMapsDialog(core::MainForm &form, QWidget *parent)
    : QDialog(parent), makeSource(clockSource), main(form)
{
    using platform::button;
    using platform::editableList;
    using platform::label;
    platform::setUpFixedDialog(this, "RandomMapsDialog", QStringLiteral("Random Map Select:"),
                               platform::OuterTwips{5055, 5040},
                               platform::TitleBar::CaptionOnly);
    setFont(platform::tahoma(8.25));

    Label1 = label(this, "Label1",
                   QStringLiteral("Please enter a few options before the generater will select some "
                                  "random maps..."),
                   twipsRect(120, 120, 4725, 435));
    Label1->setWordWrap(true);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setFont(platform::tahoma(8.25, true));

    Label2 = label(this, "Label2", QStringLiteral("Pick a gametype:"), twipsRect(120, 630, 4725, 255));
    Combo1 = editableList(this, "Combo1", twipsRect(120, 870, 4725, 315));
    Label4 = label(this, "Label4", QStringLiteral("Choose how many times to choose a map: (10 max)"),
                   twipsRect(120, 1290, 4725, 255));
    Combo2 = editableList(this, "Combo2", twipsRect(120, 1530, 975, 315));
    Label3 = label(this, "Label3", QStringLiteral("Maps Chosen:"), twipsRect(120, 1950, 4725, 255));
    List1 = platform::place(new QListWidget(this), "List1", twipsRect(120, 2190, 4725, 1230));
    Command1 = button(this, "Command1", QStringLiteral("Randomize"), twipsRect(120, 3540, 1485, 375));
    Command2 = button(this, "Command2", QStringLiteral("Add To Collection"),
                      twipsRect(1740, 3540, 1485, 375));
    Command3 = button(this, "Command3", QStringLiteral("Del Gametype"), twipsRect(3360, 3540, 1485, 375));
    Command4 = button(this, "Command4", QStringLiteral("Close"), twipsRect(120, 4035, 4725, 375));
    charLabel = label(this, "char", QStringLiteral("\""), twipsRect(0, 0, 0, 0));
    charLabel->hide();

    // Enter in a box does not press a button by surprise.
    for (QPushButton *b : {Command1, Command2, Command3, Command4})
        b->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &RandomMapsDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &RandomMapsDialog::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &RandomMapsDialog::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &RandomMapsDialog::Command4_Click);

    Form_Load();
}

void RandomMapsDialog::Form_Load()
{
    for (int n = 2; n <= 10; ++n)
        Combo2->addItem(QString::number(n));
    blank(Combo2);
}

void RandomMapsDialog::Form_Activate()
{
    Combo1->clear();
    const QStringList gameTypes = main.gameTypeNames();
    Combo1->addItems(gameTypes);
    // Walking the main window's game types leaves both of its boxes blank.
    if (!gameTypes.isEmpty())
        main.clearChoices();
    blank(Combo1);
}

void RandomMapsDialog::Command1_Click()
{
    const QStringList maps = main.mapNames();
    const RandomizeCheck check = checkRandomize(Combo1->currentText(), Combo2->currentText(), maps.size(),
                                                       QLocale().decimalPoint());
    switch (check.refusal) {
    case RandomizeRefusal::InvalidGameType:
        platform::warn(QStringLiteral("Please select a valid gametype!"), this);
        return;
    case RandomizeRefusal::CountOutOfRange:
        platform::warn(QStringLiteral("Please enter the amount of random maps you want between 2 and 10!"),
                       this);
        return;
    case RandomizeRefusal::TooFewMaps:
        platform::warn(QStringLiteral("There are not enough maps in your map list to choose from! You need "
                                      "at least 2 maps, please update your map list."),
                       this);
        return;
    case RandomizeRefusal::None:
        break;
    }
    // A fresh source at every press, from makeSource (the clock in the program).
    const DrawnEntries drawn = drawRandomEntries(maps, Combo1->currentText(), check.count, makeSource());
    List1->addItems(drawn.entries);
    if (!drawn.indices.isEmpty())
        main.chooseMap(int(drawn.indices.last()));
}

void RandomMapsDialog::Command2_Click()
{
    QStringList drawnEntries;
    for (int i = 0; i < List1->count(); ++i)
        drawnEntries.append(List1->item(i)->text());
    main.appendRotationEntries(drawnEntries);
    List1->clear();
    if (platform::askYesNo(QStringLiteral("Maps Sucessfully Imported!\r\n"
                                          "Would you like to select more random maps to add?"),
                           this)) {
        Combo1->setFocus();
        return;
    }
    QDialog::accept();
}

void RandomMapsDialog::Command3_Click()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (!selected.isEmpty()) {
        delete List1->takeItem(List1->row(selected.first()));
        List1->clearSelection();
        List1->setCurrentRow(-1);
        return;
    }
    if (List1->count() > 0)
        platform::warn(QStringLiteral("No map selected to remove!"), this);
    else
        platform::warn(QStringLiteral("No maps are currently in the list!"), this);
}

void RandomMapsDialog::Command4_Click()
{
    main.clearChoices();
    QDialog::reject();
}

void RandomMapsDialog::reject() { Command4_Click(); }

void RandomMapsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (activated)
        return;
    activated = true;
    platform::centreOnScreen(this);
    Form_Activate();
}

void showRandomMapsDialog(core::MainForm &form)
{
    RandomMapsDialog window(form, form.boxParent());
    window.exec();
}

} // namespace maps

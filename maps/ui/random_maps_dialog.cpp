#include "maps/ui/random_maps_dialog.h"

#include "platform/dialogs.h"
#include "platform/ui/form_layout.h"
#include "platform/ui/twips.h"

#include <QLocale>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <chrono>

namespace maps {
namespace {

using platform::twipsRect;

RandomSource clockSource()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return seededSource(std::uint64_t(ticks));
}

}   // namespace

RandomMapsDialog::RandomMapsDialog(core::MainForm &form, QWidget *parent)
    : QDialog(parent), makeSource(clockSource), main(form)
{
    using platform::button;
    using platform::editableList;
    using platform::label;
    platform::setUpFixedDialog(this, "RandomMapsDialog", QStringLiteral("Random Map Select:"),
                               platform::OuterTwips{5055, 5040}, platform::TitleBar::CaptionOnly);
    setFont(platform::tahoma(8.25));

    TOLVANE_CONTROL(instructionsLabel, label, this,
                    QStringLiteral("Please enter a few options before the generater will select some "
                                   "random maps..."),
                    twipsRect(120, 120, 4725, 435));
    instructionsLabel->setWordWrap(true);
    instructionsLabel->setAttribute(Qt::WA_TranslucentBackground);
    instructionsLabel->setFont(platform::tahoma(8.25, true));

    TOLVANE_CONTROL(gameTypeLabel, label, this, QStringLiteral("Pick a gametype:"), twipsRect(120, 630, 4725, 255));
    TOLVANE_CONTROL(gameTypeCombo, editableList, this, twipsRect(120, 870, 4725, 315));
    TOLVANE_CONTROL(mapCountLabel, label, this, QStringLiteral("Choose how many times to choose a map: (10 max)"),
                    twipsRect(120, 1290, 4725, 255));
    TOLVANE_CONTROL(mapCountCombo, editableList, this, twipsRect(120, 1530, 975, 315));
    TOLVANE_CONTROL(drawnLabel, label, this, QStringLiteral("Maps Chosen:"), twipsRect(120, 1950, 4725, 255));
    TOLVANE_CONTROL(drawnList, platform::place, new QListWidget(this), twipsRect(120, 2190, 4725, 1230));
    TOLVANE_CONTROL(randomizeButton, button, this, QStringLiteral("Randomize"), twipsRect(120, 3540, 1485, 375));
    TOLVANE_CONTROL(addToRotationButton, button, this, QStringLiteral("Add To Collection"),
                    twipsRect(1740, 3540, 1485, 375));
    TOLVANE_CONTROL(removeButton, button, this, QStringLiteral("Del Gametype"), twipsRect(3360, 3540, 1485, 375));
    TOLVANE_CONTROL(closeButton, button, this, QStringLiteral("Close"), twipsRect(120, 4035, 4725, 375));
    TOLVANE_CONTROL(quoteLabel, label, this, QStringLiteral("\""), twipsRect(0, 0, 0, 0));
    quoteLabel->hide();

    // Enter in a box does not press a button by surprise.
    for (QPushButton *b : {randomizeButton, addToRotationButton, removeButton, closeButton})
        b->setAutoDefault(false);

    connect(randomizeButton, &QPushButton::clicked, this, &RandomMapsDialog::onRandomizeClicked);
    connect(addToRotationButton, &QPushButton::clicked, this, &RandomMapsDialog::onAddToRotationClicked);
    connect(removeButton, &QPushButton::clicked, this, &RandomMapsDialog::onRemoveClicked);
    connect(closeButton, &QPushButton::clicked, this, &RandomMapsDialog::onCloseClicked);

    fillMapCounts();
}

void RandomMapsDialog::fillMapCounts()
{
    for (int n = 2; n <= 10; ++n)
        mapCountCombo->addItem(QString::number(n));
    platform::clearComboChoice(mapCountCombo);
}

void RandomMapsDialog::loadGameTypes()
{
    gameTypeCombo->clear();
    const QStringList gameTypes = main.gameTypeNames();
    gameTypeCombo->addItems(gameTypes);
    // Walking the main window's game types leaves both of its boxes blank.
    if (!gameTypes.isEmpty())
        main.clearChoices();
    platform::clearComboChoice(gameTypeCombo);
}

void RandomMapsDialog::onRandomizeClicked()
{
    const QStringList maps = main.mapNames();
    const RandomizeCheck check = checkRandomize(gameTypeCombo->currentText(), mapCountCombo->currentText(), maps.size(),
                                                QLocale().decimalPoint());
    switch (check.refusal) {
    case RandomizeRefusal::InvalidGameType:
        platform::warn(QStringLiteral("Please select a valid gametype!"), this);
        return;
    case RandomizeRefusal::CountOutOfRange:
        platform::warn(QStringLiteral("Please enter the amount of random maps you want between 2 and 10!"), this);
        return;
    case RandomizeRefusal::TooFewMaps:
        platform::warn(QStringLiteral("There are not enough maps in your map list to choose from! You need "
                                      "at least 2 maps, please update your map list."),
                       this);
        return;
    case RandomizeRefusal::None: break;
    }
    // A fresh source at every press, from makeSource (the clock in the program).
    const DrawnEntries drawn = drawRandomEntries(maps, gameTypeCombo->currentText(), check.count, makeSource());
    drawnList->addItems(drawn.entries);
    if (!drawn.indices.isEmpty())
        main.chooseMap(int(drawn.indices.last()));
}

void RandomMapsDialog::onAddToRotationClicked()
{
    QStringList drawnEntries;
    for (int i = 0; i < drawnList->count(); ++i)
        drawnEntries.append(drawnList->item(i)->text());
    main.appendRotationEntries(drawnEntries);
    drawnList->clear();
    if (platform::askYesNo(QStringLiteral("Maps Sucessfully Imported!\r\n"
                                          "Would you like to select more random maps to add?"),
                           this)) {
        gameTypeCombo->setFocus();
        return;
    }
    QDialog::accept();
}

void RandomMapsDialog::onRemoveClicked()
{
    const QList<QListWidgetItem *> selected = drawnList->selectedItems();
    if (!selected.isEmpty()) {
        delete drawnList->takeItem(drawnList->row(selected.first()));
        drawnList->clearSelection();
        drawnList->setCurrentRow(-1);
        return;
    }
    if (drawnList->count() > 0)
        platform::warn(QStringLiteral("No map selected to remove!"), this);
    else
        platform::warn(QStringLiteral("No maps are currently in the list!"), this);
}

void RandomMapsDialog::onCloseClicked()
{
    main.clearChoices();
    QDialog::reject();
}

void RandomMapsDialog::reject() { onCloseClicked(); }

void RandomMapsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (activated)
        return;
    activated = true;
    platform::centreOnScreen(this);
    loadGameTypes();
}

void showRandomMapsDialog(core::MainForm &form)
{
    RandomMapsDialog window(form, form.boxParent());
    window.exec();
}

}   // namespace maps

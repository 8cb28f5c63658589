#pragma once
// "Random Map Select:": draws maps from the main window's map box, pairs them with one game type
// and appends them to the main window's rotation on request.
#include "core/main_form.h"
#include "maps/random_draw.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace maps {

class RandomMapsDialog : public QDialog {
    Q_OBJECT
public:
    explicit RandomMapsDialog(core::MainForm &form, QWidget *parent = nullptr);

    // Where "Randomize" takes its values from; by default a clock-seeded source made at each
    // press. Tests put a seeded one here.
    std::function<RandomSource()> makeSource;

    QLabel *instructionsLabel;
    QLabel *gameTypeLabel;
    QComboBox *gameTypeCombo;   // filled from the main window's game types when first shown
    QLabel *mapCountLabel;
    QComboBox *mapCountCombo;   // how many maps to draw: 2 to 10, or typed
    QLabel *drawnLabel;
    QListWidget *drawnList;   // the entries drawn so far, not yet in the rotation
    QPushButton *randomizeButton;
    QPushButton *addToRotationButton;   // "Add To Collection"
    QPushButton *removeButton;   // "Del Gametype": removes the selected drawn entry
    QPushButton *closeButton;
    QLabel *quoteLabel;   // hidden: the quote that encloses the game type of an entry

protected:
    // The first showing fills the game type box.
    void showEvent(QShowEvent *event) override;
    // Escape and the system's close both leave as "Close" does.
    void reject() override;

private slots:
    void onRandomizeClicked();
    void onAddToRotationClicked();
    void onRemoveClicked();
    void onCloseClicked();

private:
    void fillMapCounts();
    void loadGameTypes();
    core::MainForm &main;
    bool activated = false;
};

// Opens RandomMapsDialog modally over the main window.
void showRandomMapsDialog(core::MainForm &form);

}   // namespace maps

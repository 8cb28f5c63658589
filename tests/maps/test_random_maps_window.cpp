// The random selection window against a main window held in memory, driven through its controls.
#include "maps/ui/random_maps_dialog.h"
#include "memory_main_form.h"
#include "platform/ui/twips.h"
#include "test_env.h"
#include "test_window_fit.h"
#include "window_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTest>

using maps::RandomMapsDialog;
using platform::Answer;
using platform::Icon;
using test::press;
using test::rows;

namespace {

// The main window with its map box and game type box filled.
struct FilledMainForm : test::MemoryMainForm {
    // The four default maps suit the fractions of cycling(), which pick three of them, and the
    // three game types are chosen by index 0, 1 and 2 in the tests. Tests that need a short or
    // empty list pass their own names.
    explicit FilledMainForm(const QStringList &mapNames = {"A", "B", "C", "D"},
                            const QStringList &typeNames = {"ctf", "slayer", "king"})
    {
        maps = mapNames;
        gameTypes = typeNames;
    }
};

// Values that draw A, C, D, A, C, D... from A, B, C, D.
maps::RandomSource cycling()
{
    // The position is held through a shared pointer because the lambda's call operator is const
    // and the returned source may be copied: copies then go on from one common position instead of
    // each starting over.
    auto next = std::make_shared<int>(0);
    // As shares of a list of four, 0.1 * 4 = 0.4 falls on index 0 (A), 0.5 * 4 = 2 on index 2 (C)
    // and 0.9 * 4 = 3.6 on index 3 (D). B is left out, so a row naming B would show a wrong index.
    return [next] { return QList<double>{0.1, 0.5, 0.9}[(*next)++ % 3]; };
}

// Compared character for character with the text of the box, the CR LF included, so a change of
// the window's wording has to be made here as well.
const QString kImported =
    QStringLiteral("Maps Sucessfully Imported!\r\nWould you like to select more random maps to add?");

}   // namespace

// Each slot builds its own TestEnv, main window and dialog, works the dialog by setting its combo
// boxes and pressing buttons by object name, and then reads the drawn list, the fields of the main
// window and the boxes recorded in env. An answer to a question has to be queued before the press
// that raises it. Slots ending in _data fill the table of rows for the slot of the same name.
class TestRandomMapsWindow : public QObject {
    Q_OBJECT
private slots:
    void loadAndActivation()
    {
        test::TestEnv env;
        FilledMainForm main;
        // Both texts start filled, so that the checks after show() see them being blanked and not
        // merely empty from the start.
        main.mapText = QStringLiteral("C");
        main.gameTypeText = QStringLiteral("slayer");
        // Declared before the window so that it is destroyed after it: a Qt parent that went first
        // would delete its child, which here lives on the stack.
        QWidget owner;
        RandomMapsDialog w(main, &owner);
        QCOMPARE(w.windowTitle(), QStringLiteral("Random Map Select:"));
        // 5055 x 5040 twips with the caption and borders.
        QCOMPARE(w.maximumSize(), platform::twipsSize(4965, 4650));
        QCOMPARE(test::controlsOutside(&w), QStringList());
        // With no close button in the caption, the window is left through its own Close button,
        // with Escape, or by answering No after adding.
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        // The other tests press buttons by these strings, so each object name has to agree with
        // the member it is paired with. An empty result means that no pair disagrees.
        QCOMPARE(test::misnamed(w, {{"instructionsLabel", w.instructionsLabel},
                                    {"gameTypeLabel", w.gameTypeLabel},
                                    {"gameTypeCombo", w.gameTypeCombo},
                                    {"mapCountLabel", w.mapCountLabel},
                                    {"mapCountCombo", w.mapCountCombo},
                                    {"drawnLabel", w.drawnLabel},
                                    {"drawnList", w.drawnList},
                                    {"randomizeButton", w.randomizeButton},
                                    {"addToRotationButton", w.addToRotationButton},
                                    {"removeButton", w.removeButton},
                                    {"closeButton", w.closeButton},
                                    {"quoteLabel", w.quoteLabel}}),
                 QStringList());
        QCOMPARE(rows(w.drawnList), QStringList());
        // The items start at 2, so the index is two less than the count: index 1 is "3", which
        // drawsAccumulateAndAreAdded() relies on.
        QCOMPARE(test::items(w.mapCountCombo), (QStringList{"2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QVERIFY(w.mapCountCombo->currentText().isEmpty());
        QCOMPARE(w.quoteLabel->text(), QStringLiteral("\""));
        // Nothing is taken from the main window before the window is shown.
        QCOMPARE(w.gameTypeCombo->count(), 0);
        QCOMPARE(main.mapText, QStringLiteral("C"));

        // Showing the window, not building it, copies the game types in and blanks both texts of
        // the main window. The checks before this line and after it pin down that moment.
        w.show();
        QCOMPARE(w.gameTypeCombo->count(), 3);
        QCOMPARE(w.gameTypeCombo->itemText(0), QStringLiteral("ctf"));
        QCOMPARE(w.gameTypeCombo->itemText(2), QStringLiteral("king"));
        QVERIFY(w.gameTypeCombo->currentText().isEmpty());
        QVERIFY(main.mapText.isEmpty());
        QVERIFY(main.gameTypeText.isEmpty());
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    // The counterpart of loadAndActivation(): with no game types to copy, showing the window
    // leaves the map text of the main window as it was. Maps are supplied, so the empty game type
    // list is the only thing that differs.
    void noGameTypesLeavesTheMainBoxes()
    {
        test::TestEnv env;
        FilledMainForm main({"A", "B"}, {});
        main.mapText = QStringLiteral("B");
        RandomMapsDialog w(main);
        w.show();
        QCOMPARE(w.gameTypeCombo->count(), 0);
        QCOMPARE(main.mapText, QStringLiteral("B"));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("mapNames");
        QTest::addColumn<QString>("gameType");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        const QStringList four = {"A", "B", "C", "D"};
        const QString gametype = QStringLiteral("Please select a valid gametype!");
        const QString amount = QStringLiteral("Please enter the amount of random maps you want between 2 and 10!");
        QTest::newRow("empty game type") << four << ""
                                         << "3" << gametype;
        // A count that is empty or not a number is answered with the game type message, even
        // though the game type itself is filled. The message about the amount is kept for numbers
        // out of range.
        QTest::newRow("empty count") << four << "ctf"
                                     << "" << gametype;
        QTest::newRow("count not a number") << four << "ctf"
                                            << "lots" << gametype;
        // 10.4 would round to 10 and 1.9 to 2, both allowed, yet both are refused: the range of 2
        // to 10 is applied to the number as typed, before any rounding.
        QTest::newRow("10.4") << four << "ctf"
                              << "10.4" << amount;
        QTest::newRow("1.9") << four << "ctf"
                             << "1.9" << amount;
        // Game type and count are both valid here, so the message can come only from the length of
        // the map list.
        QTest::newRow("one map") << QStringList{"A"} << "ctf"
                                 << "3"
                                 << "There are not enough maps in your map list to choose from! You need at "
                                    "least 2 maps, please update your map list.";
        QTest::newRow("no maps") << QStringList{} << "ctf"
                                 << "2"
                                 << "There are not enough maps in your map list to choose from! You need at "
                                    "least 2 maps, please update your map list.";
    }
    void refusals()
    {
        QFETCH(QStringList, mapNames);
        QFETCH(QString, gameType);
        QFETCH(QString, count);
        QFETCH(QString, message);
        test::TestEnv env;
        FilledMainForm main(mapNames);
        RandomMapsDialog w(main);
        w.show();
        // The texts are set after show(), because showing the window fills the game type box and
        // leaves its text empty.
        w.gameTypeCombo->setEditText(gameType);
        w.mapCountCombo->setEditText(count);
        press(w, "randomizeButton");
        // The whole list of texts is compared, so a second box after the first refusal would fail
        // the test too.
        QCOMPARE(env.boxes.texts(), QStringList{message});
        QCOMPARE(env.boxes.boxes.first().icon, Icon::Exclamation);
        QCOMPARE(w.drawnList->count(), 0);
    }

    void typedCountIsTakenAsTyped()
    {
        // "1" is refused; it must not be completed to the list's "10" and draw ten maps.
        test::TestEnv env;
        FilledMainForm main;
        RandomMapsDialog w(main);
        w.show();
        w.gameTypeCombo->setCurrentIndex(0);
        w.mapCountCombo->setFocus();
        // Lets the pending focus events be delivered before the key is sent.
        QCoreApplication::processEvents();
        // Real key presses go through the completer of the combo box, which setEditText() would
        // bypass. "10" is the one item beginning with 1, so it is what a completion would put in.
        QTest::keyClicks(w.mapCountCombo, QStringLiteral("1"));
        press(w, "randomizeButton");
        QCOMPARE(env.boxes.texts(), QStringList{"Please enter the amount of random maps you want between 2 and 10!"});
        QCOMPARE(w.drawnList->count(), 0);
    }

    void drawsAccumulateAndAreAdded()
    {
        test::TestEnv env;
        FilledMainForm main;
        // An entry that is already there shows that the drawn rows are appended to the rotation
        // and do not replace it.
        main.values.rotation = {QStringLiteral("old \"ctf\"")};
        RandomMapsDialog w(main);
        // Has to be set before the first press, as the draw takes its numbers from the source made
        // here.
        w.makeSource = cycling;
        w.show();
        w.gameTypeCombo->setEditText(QStringLiteral("Typed Type"));   // not one of the list, taken as typed
        w.mapCountCombo->setCurrentIndex(1);   // "3"
        press(w, "randomizeButton");
        press(w, "randomizeButton");
        const QStringList drawn = {"A \"Typed Type\"", "C \"Typed Type\"", "D \"Typed Type\"",
                                   "A \"Typed Type\"", "C \"Typed Type\"", "D \"Typed Type\""};
        QCOMPARE(rows(w.drawnList), drawn);
        // The main window's map box is left showing the last map drawn.
        QCOMPARE(main.mapText, QStringLiteral("D"));

        // The answer is queued first because the question is raised, and answered, within the
        // press.
        env.boxes.queueAnswer(Answer::No);
        press(w, "addToRotationButton");
        QCOMPARE(env.boxes.texts(), QStringList{kImported});
        QCOMPARE(env.boxes.boxes.first().icon, Icon::Question);
        QCOMPARE(main.values.rotation, QStringList{"old \"ctf\""} + drawn);
        QCOMPARE(w.drawnList->count(), 0);
        // No to "more maps" closes the window. Unlike the Close button, this way out leaves the
        // map text of the main window standing, as the next check shows.
        QVERIFY(!w.isVisible());
        QCOMPARE(main.mapText, QStringLiteral("D"));
    }

    void countIsRoundedHalfToEven_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("drawn");
        // The three halves tell the ways of rounding apart: rounding half up would make 2.5 into
        // 3, and cutting off the fraction would make 3.5 into 3. Half to even gives 2 and 4, and
        // 9.5 goes to 10, still within the limit.
        QTest::newRow("2.5") << "2.5" << 2;
        QTest::newRow("3.5") << "3.5" << 4;
        QTest::newRow("9.5") << "9.5" << 10;
        QTest::newRow("10") << "10" << 10;
    }
    void countIsRoundedHalfToEven()
    {
        QFETCH(QString, count);
        QFETCH(int, drawn);
        test::TestEnv env;
        FilledMainForm main;
        RandomMapsDialog w(main);
        w.show();
        w.gameTypeCombo->setCurrentIndex(0);
        w.mapCountCombo->setEditText(count);
        press(w, "randomizeButton");
        QCOMPARE(w.drawnList->count(), drawn);
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    void everyMapIsDrawn_data()
    {
        QTest::addColumn<QStringList>("mapNames");
        QTest::newRow("two maps") << QStringList{"first", "second"};
        QTest::newRow("four maps") << QStringList{"A", "B", "C", "D"};
    }
    void everyMapIsDrawn()
    {
        // Many presses of ten, each with its own seed as each press seeds afresh; the seeds are
        // fixed, so the counts are the same at every run.
        QFETCH(QStringList, mapNames);
        test::TestEnv env;
        FilledMainForm main(mapNames);
        RandomMapsDialog w(main);
        std::uint64_t seed = 1;
        // The seed is captured by reference and raised at each call, so with one source made per
        // press the 200 presses use the seeds 1 to 200.
        w.makeSource = [&seed] { return maps::seededSource(seed++); };
        w.show();
        // Index 1 is "slayer", the game type that the counting below expects in every row.
        w.gameTypeCombo->setCurrentIndex(1);
        w.mapCountCombo->setEditText(QStringLiteral("10"));
        const int presses = 200;
        for (int i = 0; i < presses; ++i)
            press(w, "randomizeButton");
        QVERIFY(env.boxes.boxes.isEmpty());
        QCOMPARE(w.drawnList->count(), presses * 10);
        QMap<QString, int> seen;
        for (const QString &row : rows(w.drawnList))
            ++seen[row];
        // Every map, the first of the list too, about equally often: a fair draw strays by some
        // twenty to thirty, the band allows a quarter of the share.
        const int share = presses * 10 / int(mapNames.size());
        for (const QString &map : mapNames) {
            const int count = seen.value(map + QStringLiteral(" \"slayer\""));
            // With two maps the share is 2000 / 2 = 1000 and a count has to lie from 751 to 1249.
            // With four maps the share is 500 and the count has to lie from 376 to 624.
            QVERIFY2(count > share * 3 / 4 && count < share * 5 / 4,
                     qPrintable(QStringLiteral("%1 drawn %2 times").arg(map).arg(count)));
        }
        // A row with any other text would add a key of its own, so equal sizes mean that nothing
        // but the listed maps was drawn.
        QCOMPARE(seen.size(), mapNames.size());
    }

    void addWithYesStaysOpenAndEmptyListStillAsks()
    {
        test::TestEnv env;
        FilledMainForm main;
        RandomMapsDialog w(main);
        w.makeSource = cycling;
        w.show();
        env.boxes.queueAnswer(Answer::Yes);
        // The question comes even with nothing to add. Yes keeps the window open, and the rotation
        // stays empty.
        press(w, "addToRotationButton");   // nothing drawn yet
        QCOMPARE(env.boxes.texts(), QStringList{kImported});
        QVERIFY(main.values.rotation.isEmpty());
        QVERIFY(w.isVisible());

        w.gameTypeCombo->setCurrentIndex(2);
        w.mapCountCombo->setEditText(QStringLiteral("2"));
        press(w, "randomizeButton");
        env.boxes.queueAnswer(Answer::Yes);
        press(w, "addToRotationButton");
        QCOMPARE(main.values.rotation, (QStringList{"A \"king\"", "C \"king\""}));
        QVERIFY(w.isVisible());
        // After Yes the game type and the count keep their texts, so the next draw can be started
        // at once.
        QCOMPARE(w.gameTypeCombo->currentText(), QStringLiteral("king"));
        QCOMPARE(w.mapCountCombo->currentText(), QStringLiteral("2"));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    void removeDrawnEntry()
    {
        test::TestEnv env;
        FilledMainForm main;
        RandomMapsDialog w(main);
        w.makeSource = cycling;
        w.show();
        // An empty list has a message of its own, which differs from the one for rows without a
        // selection further down.
        press(w, "removeButton");
        QCOMPARE(env.boxes.texts(), QStringList{"No maps are currently in the list!"});

        w.gameTypeCombo->setCurrentIndex(0);
        w.mapCountCombo->setEditText(QStringLiteral("3"));
        press(w, "randomizeButton");
        press(w, "removeButton");
        QCOMPARE(env.boxes.texts().last(), QStringLiteral("No map selected to remove!"));
        QCOMPARE(env.boxes.boxes.last().icon, Icon::Exclamation);
        QCOMPARE(w.drawnList->count(), 3);

        // A real click at the middle of row 1, sent to the viewport because that is the widget of
        // an item view that receives the mouse. It selects the row the way a user would.
        QTest::mouseClick(w.drawnList->viewport(), Qt::LeftButton, {},
                          w.drawnList->visualItemRect(w.drawnList->item(1)).center());
        QCOMPARE(w.drawnList->selectedItems().size(), 1);
        press(w, "removeButton");
        QCOMPARE(rows(w.drawnList), (QStringList{"A \"ctf\"", "D \"ctf\""}));
        QVERIFY(w.drawnList->selectedItems().isEmpty());
        press(w, "removeButton");   // nothing selected after a removal
        // The three boxes are those for the empty list, for rows with none selected, and for the
        // press just made after the removal.
        QCOMPARE(env.boxes.boxes.size(), 3);
        QCOMPARE(w.drawnList->count(), 2);
    }

    void closeBlanksTheMainBoxesAndDropsRows()
    {
        // Both ways of leaving have to do the same, so each round runs on a fresh environment and
        // window: first the button, then Escape.
        for (bool escape : {false, true}) {
            test::TestEnv env;
            FilledMainForm main;
            RandomMapsDialog w(main);
            w.show();
            w.gameTypeCombo->setCurrentIndex(0);
            w.mapCountCombo->setEditText(QStringLiteral("4"));
            press(w, "randomizeButton");
            // The draw put a map name into the main window, which gives the closing something to
            // blank.
            QVERIFY(!main.mapText.isEmpty());
            // Showing the window has already blanked this text, so it is filled again; otherwise
            // the check after closing would prove nothing.
            main.gameTypeText = QStringLiteral("typed");
            if (escape)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                press(w, "closeButton");
            QVERIFY(!w.isVisible());
            QVERIFY(main.mapText.isEmpty());
            QVERIFY(main.gameTypeText.isEmpty());
            // Rows that were drawn but not added are dropped with the window and do not reach the
            // rotation.
            QVERIFY(main.values.rotation.isEmpty());
            QVERIFY(env.boxes.boxes.isEmpty());
        }
    }
};

// Supplies main() with the application object that the widgets need. The moc output is included
// below it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestRandomMapsWindow)
#include "test_random_maps_window.moc"

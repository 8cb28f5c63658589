// The random selection window against bare main-window controls.
#include "bare_main_form.h"
#include "maps/random_maps_window.h"
#include "platform/twips.h"
#include "test_env.h"
#include "test_window_fit.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using platform::Answer;
using platform::Icon;
using maps::RandomMapsDialog;

namespace {

// The bare main window with its map box and game type box filled.
struct MainForm : test::BareMainForm {
    explicit MainForm(const QStringList &mapNames = {"A", "B", "C", "D"},
                         const QStringList &typeNames = {"ctf", "slayer", "king"})
    {
        Combo2->addItems(mapNames);
        Combo3->addItems(typeNames);
    }
};

using test::rows;

// Values that draw B, C, D, B, C, D... from A, B, C, D.
maps::RandomSource cycling()
{
    auto next = std::make_shared<int>(0);
    return [next] { return QList<double>{0.1, 0.5, 0.9}[(*next)++ % 3]; };
}

const QString kImported = QStringLiteral("Maps Sucessfully Imported!\r\nWould you like to select more random maps to add?");

} // namespace

class TestRandomMapsWindow : public QObject {
    Q_OBJECT
private slots:
    void loadAndActivation()
    {
        test::TestEnv env;
        MainForm main;
        main.Combo2->setCurrentIndex(2);
        RandomMapsDialog w(main.controls, &main.form);
        QCOMPARE(w.windowTitle(), QStringLiteral("Random Map Select:"));
        // 5055 x 5040 twips with the caption and borders.
        QCOMPARE(w.maximumSize(), platform::twipsSize(4965, 4650));
        QCOMPARE(test::controlsOutside(&w), QStringList());
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(rows(w.List1), QStringList());
        QCOMPARE(test::items(w.Combo2), (QStringList{"2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QVERIFY(w.Combo2->currentText().isEmpty());
        QCOMPARE(w.findChild<QLabel *>("char")->text(), QStringLiteral("\""));

        w.show();
        QCOMPARE(w.Combo1->count(), 3);
        QCOMPARE(w.Combo1->itemText(0), QStringLiteral("ctf"));
        QCOMPARE(w.Combo1->itemText(2), QStringLiteral("king"));
        QVERIFY(w.Combo1->currentText().isEmpty());
        for (QComboBox *box : {main.Combo2, main.Combo3}) {
            QVERIFY(box->currentText().isEmpty());
            QCOMPARE(box->currentIndex(), -1);
        }
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    void noGameTypesLeavesTheMainBoxes()
    {
        test::TestEnv env;
        MainForm main({"A", "B"}, {});
        main.Combo2->setCurrentIndex(1);
        RandomMapsDialog w(main.controls);
        w.Form_Activate();
        QCOMPARE(w.Combo1->count(), 0);
        QCOMPARE(main.Combo2->currentText(), QStringLiteral("B"));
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
        QTest::newRow("empty game type") << four << "" << "3" << gametype;
        QTest::newRow("empty count") << four << "ctf" << "" << gametype;
        QTest::newRow("count not a number") << four << "ctf" << "lots" << gametype;
        QTest::newRow("10.4") << four << "ctf" << "10.4" << amount;
        QTest::newRow("1.9") << four << "ctf" << "1.9" << amount;
        QTest::newRow("one map") << QStringList{"A"} << "ctf" << "3"
                                 << "There are not enough maps in your map list to choose from! You need at "
                                    "least 2 maps, please update your map list.";
        QTest::newRow("no maps") << QStringList{} << "ctf" << "2"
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
        MainForm main(mapNames);
        RandomMapsDialog w(main.controls);
        w.show();
        w.Combo1->setEditText(gameType);
        w.Combo2->setEditText(count);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(env.boxes.texts(), QStringList{message});
        QCOMPARE(env.boxes.boxes.first().icon, Icon::Exclamation);
        QCOMPARE(w.List1->count(), 0);
    }

    void typedCountIsTakenAsTyped()
    {
        // "1" is refused; it must not be completed to the list's "10" and draw ten maps.
        test::TestEnv env;
        MainForm main;
        RandomMapsDialog w(main.controls);
        w.show();
        w.Combo1->setCurrentIndex(0);
        w.Combo2->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(w.Combo2, QStringLiteral("1"));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(env.boxes.texts(),
                 QStringList{"Please enter the amount of random maps you want between 2 and 10!"});
        QCOMPARE(w.List1->count(), 0);
    }

    void drawsAccumulateAndAreAdded()
    {
        test::TestEnv env;
        MainForm main;
        main.List1->addItem(QStringLiteral("old \"ctf\""));
        RandomMapsDialog w(main.controls);
        w.makeSource = cycling;
        w.show();
        w.Combo1->setEditText(QStringLiteral("Typed Type"));   // not one of the list, taken as typed
        w.Combo2->setCurrentIndex(1);                         // "3"
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        const QStringList drawn = {"B \"Typed Type\"", "C \"Typed Type\"", "D \"Typed Type\"",
                                   "B \"Typed Type\"", "C \"Typed Type\"", "D \"Typed Type\""};
        QCOMPARE(rows(w.List1), drawn);
        QCOMPARE(main.Combo2->currentText(), QStringLiteral("D"));

        env.boxes.queueAnswer(Answer::No);
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(env.boxes.texts(), QStringList{kImported});
        QCOMPARE(env.boxes.boxes.first().icon, Icon::Question);
        QCOMPARE(rows(main.List1), QStringList{"old \"ctf\""} + drawn);
        QCOMPARE(w.List1->count(), 0);
        QVERIFY(!w.isVisible());
        QCOMPARE(main.Combo2->currentText(), QStringLiteral("D"));
    }

    void countIsRoundedHalfToEven_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("drawn");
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
        MainForm main;
        RandomMapsDialog w(main.controls);
        w.show();
        w.Combo1->setCurrentIndex(0);
        w.Combo2->setEditText(count);
        w.Command1_Click();
        QCOMPARE(w.List1->count(), drawn);
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    void twoMapsAlwaysGiveTheSecond()
    {
        // The clock-seeded source: with two maps no value can draw anything but the second.
        test::TestEnv env;
        MainForm main({"first", "second"});
        RandomMapsDialog w(main.controls);
        w.show();
        w.Combo1->setCurrentIndex(1);
        w.Combo2->setEditText(QStringLiteral("10"));
        w.Command1_Click();
        QCOMPARE(rows(w.List1), QStringList(10, QStringLiteral("second \"slayer\"")));
    }

    void addWithYesStaysOpenAndEmptyListStillAsks()
    {
        test::TestEnv env;
        MainForm main;
        RandomMapsDialog w(main.controls);
        w.makeSource = cycling;
        w.show();
        env.boxes.queueAnswer(Answer::Yes);
        w.Command2_Click();   // nothing drawn yet
        QCOMPARE(env.boxes.texts(), QStringList{kImported});
        QCOMPARE(main.List1->count(), 0);
        QVERIFY(w.isVisible());

        w.Combo1->setCurrentIndex(2);
        w.Combo2->setEditText(QStringLiteral("2"));
        w.Command1_Click();
        env.boxes.queueAnswer(Answer::Yes);
        w.Command2_Click();
        QCOMPARE(rows(main.List1), (QStringList{"B \"king\"", "C \"king\""}));
        QVERIFY(w.isVisible());
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("king"));
        QCOMPARE(w.Combo2->currentText(), QStringLiteral("2"));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    void delGametype()
    {
        test::TestEnv env;
        MainForm main;
        RandomMapsDialog w(main.controls);
        w.makeSource = cycling;
        w.show();
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(env.boxes.texts(), QStringList{"No maps are currently in the list!"});

        w.Combo1->setCurrentIndex(0);
        w.Combo2->setEditText(QStringLiteral("3"));
        w.Command1_Click();
        w.Command3_Click();
        QCOMPARE(env.boxes.texts().last(), QStringLiteral("No map selected to remove!"));
        QCOMPARE(env.boxes.boxes.last().icon, Icon::Exclamation);
        QCOMPARE(w.List1->count(), 3);

        w.List1->setCurrentRow(1);
        w.Command3_Click();
        QCOMPARE(rows(w.List1), (QStringList{"B \"ctf\"", "D \"ctf\""}));
        QVERIFY(w.List1->selectedItems().isEmpty());
        w.Command3_Click();   // nothing selected after a removal
        QCOMPARE(env.boxes.boxes.size(), 3);
        QCOMPARE(w.List1->count(), 2);
    }

    void closeBlanksTheMainBoxesAndDropsRows()
    {
        for (bool escape : {false, true}) {
            test::TestEnv env;
            MainForm main;
            RandomMapsDialog w(main.controls);
            w.show();
            w.Combo1->setCurrentIndex(0);
            w.Combo2->setEditText(QStringLiteral("4"));
            w.Command1_Click();
            QVERIFY(!main.Combo2->currentText().isEmpty());
            main.Combo3->setEditText(QStringLiteral("typed"));
            if (escape)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                QTest::mouseClick(w.Command4, Qt::LeftButton);
            QVERIFY(!w.isVisible());
            QVERIFY(main.Combo2->currentText().isEmpty());
            QVERIFY(main.Combo3->currentText().isEmpty());
            QCOMPARE(main.List1->count(), 0);
            QVERIFY(env.boxes.boxes.isEmpty());
        }
    }
};

QTEST_MAIN(TestRandomMapsWindow)
#include "test_random_maps_window.moc"

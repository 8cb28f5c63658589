// The random selection window against bare main-window controls.
#include "maps/random_maps_window.h"
#include "test_env.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using platform::Answer;
using platform::Icon;
using maps::Form4;

namespace {

// The main window's map box, game type box and rotation, as bare widgets.
struct Main_Window {
    QWidget form;
    QComboBox *maps = new QComboBox(&form);
    QComboBox *types = new QComboBox(&form);
    QListWidget *rotation = new QListWidget(&form);
    core::Main_Controls controls;

    explicit Main_Window(const QStringList &mapNames = {"A", "B", "C", "D"},
                         const QStringList &typeNames = {"ctf", "slayer", "king"})
    {
        for (QComboBox *box : {maps, types})
            box->setEditable(true);
        maps->addItems(mapNames);
        types->addItems(typeNames);
        controls.Form1 = &form;
        controls.Combo2 = maps;
        controls.Combo3 = types;
        controls.List1 = rotation;
    }
};

QStringList rows(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// Values that draw B, C, D, B, C, D... from A, B, C, D.
maps::Random_Source cycling()
{
    auto next = std::make_shared<int>(0);
    return [next] { return QList<double>{0.1, 0.5, 0.9}[(*next)++ % 3]; };
}

const QString kImported = QStringLiteral("Maps Sucessfully Imported!\r\nWould you like to select more random maps to add?");

} // namespace

class Test_Random_Maps_Window : public QObject {
    Q_OBJECT
private slots:
    void loadAndActivation()
    {
        test::Test_Env env;
        Main_Window main;
        main.maps->setCurrentIndex(2);
        Form4 w(main.controls, &main.form);
        QCOMPARE(w.windowTitle(), QStringLiteral("Random Map Select:"));
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(rows(w.List1), QStringList());
        QStringList counts;
        for (int i = 0; i < w.Combo2->count(); ++i)
            counts.append(w.Combo2->itemText(i));
        QCOMPARE(counts, (QStringList{"2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QVERIFY(w.Combo2->currentText().isEmpty());
        QCOMPARE(w.findChild<QLabel *>("char")->text(), QStringLiteral("\""));

        w.show();
        QCOMPARE(w.Combo1->count(), 3);
        QCOMPARE(w.Combo1->itemText(0), QStringLiteral("ctf"));
        QCOMPARE(w.Combo1->itemText(2), QStringLiteral("king"));
        QVERIFY(w.Combo1->currentText().isEmpty());
        for (QComboBox *box : {main.maps, main.types}) {
            QVERIFY(box->currentText().isEmpty());
            QCOMPARE(box->currentIndex(), -1);
        }
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    void noGameTypesLeavesTheMainBoxes()
    {
        test::Test_Env env;
        Main_Window main({"A", "B"}, {});
        main.maps->setCurrentIndex(1);
        Form4 w(main.controls);
        w.Form_Activate();
        QCOMPARE(w.Combo1->count(), 0);
        QCOMPARE(main.maps->currentText(), QStringLiteral("B"));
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
        test::Test_Env env;
        Main_Window main(mapNames);
        Form4 w(main.controls);
        w.show();
        w.Combo1->setEditText(gameType);
        w.Combo2->setEditText(count);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(env.boxes.texts(), QStringList{message});
        QCOMPARE(env.boxes.boxes.first().icon, Icon::Exclamation);
        QCOMPARE(w.List1->count(), 0);
    }

    void drawsAccumulateAndAreAdded()
    {
        test::Test_Env env;
        Main_Window main;
        main.rotation->addItem(QStringLiteral("old \"ctf\""));
        Form4 w(main.controls);
        w.makeSource = cycling;
        w.show();
        w.Combo1->setEditText(QStringLiteral("Typed Type"));   // not one of the list, taken as typed
        w.Combo2->setCurrentIndex(1);                         // "3"
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        const QStringList drawn = {"B \"Typed Type\"", "C \"Typed Type\"", "D \"Typed Type\"",
                                   "B \"Typed Type\"", "C \"Typed Type\"", "D \"Typed Type\""};
        QCOMPARE(rows(w.List1), drawn);
        QCOMPARE(main.maps->currentText(), QStringLiteral("D"));

        env.boxes.queueAnswer(Answer::No);
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(env.boxes.texts(), QStringList{kImported});
        QCOMPARE(env.boxes.boxes.first().icon, Icon::Question);
        QCOMPARE(rows(main.rotation), QStringList{"old \"ctf\""} + drawn);
        QCOMPARE(w.List1->count(), 0);
        QVERIFY(!w.isVisible());
        QCOMPARE(main.maps->currentText(), QStringLiteral("D"));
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
        test::Test_Env env;
        Main_Window main;
        Form4 w(main.controls);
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
        test::Test_Env env;
        Main_Window main({"first", "second"});
        Form4 w(main.controls);
        w.show();
        w.Combo1->setCurrentIndex(1);
        w.Combo2->setEditText(QStringLiteral("10"));
        w.Command1_Click();
        QCOMPARE(rows(w.List1), QStringList(10, QStringLiteral("second \"slayer\"")));
    }

    void addWithYesStaysOpenAndEmptyListStillAsks()
    {
        test::Test_Env env;
        Main_Window main;
        Form4 w(main.controls);
        w.makeSource = cycling;
        w.show();
        env.boxes.queueAnswer(Answer::Yes);
        w.Command2_Click();   // nothing drawn yet
        QCOMPARE(env.boxes.texts(), QStringList{kImported});
        QCOMPARE(main.rotation->count(), 0);
        QVERIFY(w.isVisible());

        w.Combo1->setCurrentIndex(2);
        w.Combo2->setEditText(QStringLiteral("2"));
        w.Command1_Click();
        env.boxes.queueAnswer(Answer::Yes);
        w.Command2_Click();
        QCOMPARE(rows(main.rotation), (QStringList{"B \"king\"", "C \"king\""}));
        QVERIFY(w.isVisible());
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("king"));
        QCOMPARE(w.Combo2->currentText(), QStringLiteral("2"));
        QCOMPARE(env.boxes.unexpected, 0);
    }

    void delGametype()
    {
        test::Test_Env env;
        Main_Window main;
        Form4 w(main.controls);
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
            test::Test_Env env;
            Main_Window main;
            Form4 w(main.controls);
            w.show();
            w.Combo1->setCurrentIndex(0);
            w.Combo2->setEditText(QStringLiteral("4"));
            w.Command1_Click();
            QVERIFY(!main.maps->currentText().isEmpty());
            main.types->setEditText(QStringLiteral("typed"));
            if (escape)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                QTest::mouseClick(w.Command4, Qt::LeftButton);
            QVERIFY(!w.isVisible());
            QVERIFY(main.maps->currentText().isEmpty());
            QVERIFY(main.types->currentText().isEmpty());
            QCOMPARE(main.rotation->count(), 0);
            QVERIFY(env.boxes.boxes.isEmpty());
        }
    }
};

QTEST_MAIN(Test_Random_Maps_Window)
#include "test_random_maps_window.moc"

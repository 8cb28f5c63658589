// The shared window pieces: typed text in drop-down lists, the fixed dialogs' title bars,
// setting a list's text and centring.
#include "platform/form_layout.h"

#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

using platform::TitleBar;

Q_DECLARE_METATYPE(TitleBar)

class TestFormLayout : public QObject {
    Q_OBJECT
private slots:
    void typedTextStaysAsTyped()
    {
        QWidget parent;
        QComboBox *combo = platform::editableList(&parent, "mapCombo", QRect(10, 20, 80, 21));
        QCOMPARE(combo->objectName(), QStringLiteral("mapCombo"));
        QCOMPARE(combo->geometry(), QRect(10, 20, 80, 21));
        combo->addItems({QStringLiteral("10"), QStringLiteral("2")});
        combo->setCurrentIndex(-1);
        parent.show();
        combo->setFocus();
        QCoreApplication::processEvents();
        // "1" is not "10": a completion would have read the box as an item the user never chose.
        QTest::keyClicks(combo, QStringLiteral("1"));
        QCOMPARE(combo->currentText(), QStringLiteral("1"));
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(combo->currentText(), QStringLiteral("1"));
        QCOMPARE(combo->count(), 2);
    }

    // Every window's single-line boxes: text brought in keeps its first line.
    void boxesKeepOneLine()
    {
        QWidget parent;
        QLineEdit *box = platform::textBox(&parent, "banCountEdit", QRect(0, 0, 80, 21));
        box->setText(QStringLiteral("ab"));
        box->setCursorPosition(1);
        box->insert(QStringLiteral("X\r\nsv_maxplayers 16"));
        QCOMPARE(box->text(), QStringLiteral("aXb"));
        QComboBox *combo = platform::editableList(&parent, "mapCountCombo", QRect(0, 30, 80, 21));
        combo->setEditText(QStringLiteral("3\n4"));
        QCOMPARE(combo->currentText(), QStringLiteral("3"));
    }

    void labelsShowMarkupAsText()
    {
        QWidget parent;
        QLabel *label = platform::label(&parent, "mapLabel", QStringLiteral("<b>map</b>"), QRect(0, 0, 50, 17));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), QStringLiteral("<b>map</b>"));
    }

    void fixedDialogTitleBars_data()
    {
        QTest::addColumn<TitleBar>("titleBar");
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("close box") << TitleBar::CloseBox << true;
        QTest::newRow("close box only") << TitleBar::CloseBoxOnly << true;
        QTest::newRow("caption only") << TitleBar::CaptionOnly << false;
    }
    void fixedDialogTitleBars()
    {
        QFETCH(TitleBar, titleBar);
        QFETCH(bool, closeButton);
        QDialog window;
        platform::setUpFixedDialog(&window, "AdvancedOptionsDialog", QStringLiteral("Advanced Options"),
                                   QSize(312, 352), titleBar);
        QCOMPARE(window.objectName(), QStringLiteral("AdvancedOptionsDialog"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Advanced Options"));
        QCOMPARE(window.minimumSize(), QSize(312, 352));
        QCOMPARE(window.maximumSize(), QSize(312, 352));
        const Qt::WindowFlags flags = window.windowFlags();
        QCOMPARE(window.windowType(), Qt::Dialog);
        QCOMPARE(bool(flags & Qt::WindowCloseButtonHint), closeButton);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    void designedOuterSizeLeavesTheFrameOut()
    {
        // 6975 x 4590 twips outside: 6885 x 4200 inside, 459 x 280 pixels.
        QDialog window;
        platform::setUpFixedDialog(&window, "MapManagementDialog", QStringLiteral("Map Managment"),
                                   platform::OuterTwips{6975, 4590});
        QCOMPARE(window.minimumSize(), QSize(459, 280));
        QCOMPARE(window.maximumSize(), QSize(459, 280));
        QCOMPARE(window.objectName(), QStringLiteral("MapManagementDialog"));
    }

    void comboTextPicksOnlyAnExactItem_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("item") << true << "2h" << 1 << "2h";
        QTest::newRow("other case, typed") << true << "2H" << -1 << "2H";
        QTest::newRow("no item, typed") << true << "90s" << -1 << "90s";
        QTest::newRow("fixed list, item") << false << "1h" << 0 << "1h";
        QTest::newRow("fixed list, no item") << false << "90s" << -1 << "";
    }
    void comboTextPicksOnlyAnExactItem()
    {
        QFETCH(bool, editable);
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QString, shown);
        QComboBox combo;
        combo.setEditable(editable);
        combo.addItems({QStringLiteral("1h"), QStringLiteral("2h")});
        combo.setCurrentIndex(-1);
        platform::setComboText(&combo, text);
        QCOMPARE(combo.currentIndex(), index);
        QCOMPARE(combo.currentText(), shown);
        QCOMPARE(combo.count(), 2);
    }

    void windowsOpenInTheMiddleOfTheScreen()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QDialog window;
        window.setFixedSize(300, 200);
        platform::centreOnScreen(&window);
        const QPoint middle = screen->availableGeometry().center();
        QVERIFY(qAbs(window.frameGeometry().center().x() - middle.x()) <= 1);
        QVERIFY(qAbs(window.frameGeometry().center().y() - middle.y()) <= 1);
    }
};

QTEST_MAIN(TestFormLayout)
#include "test_form_layout.moc"

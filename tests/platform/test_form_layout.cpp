// The shared window pieces: typed text in drop-down lists, the fixed dialogs' title bars,
// setting a list's text and centring.
#include "platform/ui/form_layout.h"

#include <QBackingStore>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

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

    // A label never cuts its text: one whose text needs more than its rectangle grows to the right
    // as far as the text needs, one whose text fits keeps its rectangle; the place stays.
    void labelsAreAsWideAsTheirText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("grows");
        QTest::newRow("long text") << "Server Password" << false << true;
        QTest::newRow("long text, bold") << "Server Password" << true << true;
        QTest::newRow("short text") << "Port" << false << false;
        QTest::newRow("short text, bold") << "Port" << true << false;
    }
    void labelsAreAsWideAsTheirText()
    {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(bool, grows);
        QWidget parent;
        parent.setFont(platform::tahoma(8.25));
        const QRect designed(8, 83, 40, 17);
        QLabel *label = bold ? platform::boldLabel(&parent, "serverPasswordLabel", text, designed)
                             : platform::label(&parent, "serverPasswordLabel", text, designed);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->sizeHint().width() > designed.width(), grows);
        const QRect expected(designed.topLeft(), QSize(grows ? label->sizeHint().width() : designed.width(), 17));
        QCOMPARE(label->geometry(), expected);
        parent.show();
        QCoreApplication::processEvents();
        QCOMPARE(label->geometry(), expected);
    }

    // What changes after the label is made fits as well: a new text in a shown window, a larger
    // font; a text that fits again takes the label back to its rectangle, a wrapped label breaks
    // its lines in the rectangle instead of growing, and no label grows out of its parent.
    void labelsFitLaterTextsAndFonts()
    {
        QWidget parent;
        parent.resize(400, 100);
        const QRect designed(10, 20, 60, 17);
        QLabel *label = platform::label(&parent, "mapNameLabel", QStringLiteral("Map"), designed);
        parent.show();
        QCoreApplication::processEvents();
        QCOMPARE(label->geometry(), designed);

        label->setText(QStringLiteral("Map Name: bloodgulch_remastered"));
        QCoreApplication::processEvents();
        QVERIFY(label->sizeHint().width() > designed.width());
        QCOMPARE(label->geometry(), QRect(designed.topLeft(), QSize(label->sizeHint().width(), 17)));

        const int before = label->width();
        label->setFont(platform::tahoma(14));
        QVERIFY(label->width() > before);
        QCOMPARE(label->width(), label->sizeHint().width());

        label->setText(QStringLiteral("Map"));
        label->setFont(platform::tahoma(8.25));
        QCoreApplication::processEvents();
        QCOMPARE(label->geometry(), designed);

        label->setWordWrap(true);
        label->setText(QStringLiteral("Map Name: bloodgulch_remastered"));
        QCoreApplication::processEvents();
        QCOMPARE(label->geometry(), designed);

        // Past its parent's right edge the text would be cut all the same.
        label->setWordWrap(false);
        parent.resize(100, 100);
        QCoreApplication::processEvents();
        QVERIFY(label->sizeHint().width() > 90);
        QCOMPARE(label->geometry(), QRect(designed.topLeft(), QSize(90, 17)));
    }

    // A label placed by a layout (a notice's message) is the layout's to size.
    void labelsInALayoutAreLeftToIt()
    {
        QWidget parent;
        parent.resize(300, 60);
        QLabel *label = platform::label(&parent, "messageLabel", QStringLiteral("Please wait"), QRect());
        label->setWordWrap(true);
        auto *layout = new QVBoxLayout(&parent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
        parent.show();
        QCoreApplication::processEvents();
        QCOMPARE(label->geometry(), parent.rect());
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

    // Made ready to grow, a window keeps its size and its look, its image fits it again at the next
    // paint, and a window not shown or asked to shrink is left alone.
    void growingIsPreparedWithoutAChange()
    {
        QWidget window;
        window.setFixedSize(200, 100);
        platform::prepareToGrow(&window, QSize(200, 140));   // not shown: nothing to prepare
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage before = window.grab().toImage();
        platform::prepareToGrow(&window, QSize(200, 140));
        QCOMPARE(window.backingStore()->size(), QSize(200, 140));
        QTRY_COMPARE(window.backingStore()->size(), QSize(200, 100));
        QCOMPARE(window.size(), QSize(200, 100));
        QCOMPARE(window.grab().toImage(), before);
        platform::prepareToGrow(&window, QSize(200, 60));   // smaller: left alone
        QCOMPARE(window.backingStore()->size(), QSize(200, 100));
        window.setFixedSize(200, 140);
        QTRY_COMPARE(window.backingStore()->size(), QSize(200, 140));
    }
};

QTEST_MAIN(TestFormLayout)
#include "test_form_layout.moc"

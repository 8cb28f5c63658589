#include "core/server_list_checks.h"
#include "core/server_settings.h"

#include <QLocale>
#include <QTest>

using core::Check_Focus;

class Test_Checks : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void readsAsNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("value");
        QTest::newRow("digits") << "C" << "16" << true << 16.0;
        QTest::newRow("blanks around") << "C" << " \t 8 " << true << 8.0;
        QTest::newRow("plus sign") << "C" << "+4" << true << 4.0;
        QTest::newRow("minus sign") << "C" << "-3" << true << -3.0;
        QTest::newRow("decimal point") << "C" << "2.5" << true << 2.5;
        QTest::newRow("leading point") << "C" << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "C" << "5." << true << 5.0;
        QTest::newRow("empty") << "C" << "" << false << 0.0;
        QTest::newRow("only blanks") << "C" << "   " << false << 0.0;
        QTest::newRow("word") << "C" << "ten" << false << 0.0;
        QTest::newRow("sign alone") << "C" << "-" << false << 0.0;
        QTest::newRow("point alone") << "C" << "." << false << 0.0;
        QTest::newRow("blank inside") << "C" << "1 2" << false << 0.0;
        QTest::newRow("two points") << "C" << "1.2.3" << false << 0.0;
        QTest::newRow("thousands separator") << "C" << "1,000" << false << 0.0;
        QTest::newRow("exponent") << "C" << "1e1" << false << 0.0;
        QTest::newRow("currency") << "C" << "$5" << false << 0.0;
        QTest::newRow("hex") << "C" << "0x10" << false << 0.0;
        QTest::newRow("comma decimal in German") << "de_DE" << "2,5" << true << 2.5;
        QTest::newRow("point is grouping in German") << "de_DE" << "1.000" << false << 0.0;
        QTest::newRow("point refused in German") << "de_DE" << "2.5" << false << 0.0;
        QTest::newRow("euro sign") << "de_DE" << "5 €" << false << 0.0;
    }
    void readsAsNumber()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(double, value);
        QLocale::setDefault(QLocale(locale));
        const auto read = core::readsAsNumber(text);
        QCOMPARE(read.has_value(), numeric);
        if (numeric)
            QCOMPARE(*read, value);
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("players");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("message");   // empty: every check passes
        QTest::addColumn<Check_Focus>("focus");
        const QString name = QStringLiteral("Please enter a server name!");
        const QString players = QStringLiteral("Please choose how many players can join! (2-16)");
        const QString maps = QStringLiteral("You must have at least 2 maps to rotate between!");
        QTest::newRow("empty name wins over bad players and maps") << "" << "ten" << 0 << name << Check_Focus::Text1;
        QTest::newRow("blank name is a name") << " " << "8" << 2 << "" << Check_Focus::None;
        QTest::newRow("1 player") << "S" << "1" << 2 << players << Check_Focus::Text2;
        QTest::newRow("17 players") << "S" << "17" << 2 << players << Check_Focus::Text2;
        QTest::newRow("2 players") << "S" << "2" << 2 << "" << Check_Focus::None;
        QTest::newRow("16 players") << "S" << "16" << 2 << "" << Check_Focus::None;
        QTest::newRow("16.5 players") << "S" << "16.5" << 2 << players << Check_Focus::Text2;
        QTest::newRow("2.5 players") << "S" << "2.5" << 2 << "" << Check_Focus::None;
        QTest::newRow("ten players") << "S" << "ten" << 2 << players << Check_Focus::Text2;
        QTest::newRow("no players") << "S" << "" << 2 << players << Check_Focus::Text2;
        QTest::newRow("bad players wins over maps") << "S" << "0" << 0 << players << Check_Focus::Text2;
        QTest::newRow("one map") << "S" << "8" << 1 << maps << Check_Focus::None;
        QTest::newRow("no maps") << "S" << "8" << 0 << maps << Check_Focus::None;
        QTest::newRow("60 character name") << QString(60, QLatin1Char('n')) << "8" << 3 << "" << Check_Focus::None;
    }
    void checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, players);
        QFETCH(int, entries);
        QFETCH(QString, message);
        QFETCH(Check_Focus, focus);
        const auto failed = core::firstFailedCheck(name, players, entries);
        QCOMPARE(failed.has_value(), !message.isEmpty());
        if (failed) {
            QCOMPARE(failed->message, message);
            QCOMPARE(failed->focus, focus);
        }
    }
};

QTEST_GUILESS_MAIN(Test_Checks)
#include "test_checks.moc"

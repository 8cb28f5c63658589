// The message budget: line breaks cost two, cuts never pass the limit, the file form uses CR LF and
// reads back as the box text it was written from, characters the code page lacks are named.
#include "shell/motd_rules.h"

#include <QTest>

using namespace shell;

class MotdRulesTest : public QObject {
    Q_OBJECT
private slots:
    void budgetUsed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("used");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("plain") << QStringLiteral("hello") << 5;
        QTest::newRow("one break") << QStringLiteral("a\nb") << 4;
        QTest::newRow("only breaks") << QStringLiteral("\n\n\n") << 6;
        QTest::newRow("full") << QString(255, QLatin1Char('x')) << 255;
        QTest::newRow("lone line feed counts one") << QStringLiteral("a") + kLoneLineFeed + QStringLiteral("b") << 3;
    }
    void budgetUsed()
    {
        QFETCH(QString, text);
        QFETCH(int, used);
        QCOMPARE(motdBudgetUsed(text), used);
        QCOMPARE(remainingCaption(text), QStringLiteral("Charters Remaining: ") + QString::number(255 - used));
    }

    void cut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        const QString x254(254, QLatin1Char('x'));
        QTest::newRow("short stays") << QStringLiteral("a\nb") << QStringLiteral("a\nb");
        QTest::newRow("300 to 255") << QString(300, QLatin1Char('y')) << QString(255, QLatin1Char('y'));
        // A break needs two: at 254 used it does not fit, nor anything after it.
        QTest::newRow("break at the edge") << x254 + QStringLiteral("\nz") << x254;
        QTest::newRow("break just fits") << QString(253, QLatin1Char('x')) + QStringLiteral("\nz")
                                         << QString(253, QLatin1Char('x')) + QStringLiteral("\n");
        // A character outside the basic plane is never split in two.
        QTest::newRow("lone line feed at the edge")
            << x254 + kLoneLineFeed + QStringLiteral("z") << x254 + kLoneLineFeed;
        QTest::newRow("surrogate pair") << x254 + QString::fromUtf16(u"\U0001F600") << x254;
    }
    void cut()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(cutToBudget(text), kept);
        QVERIFY(motdBudgetUsed(cutToBudget(text)) <= kMotdBudget);
    }

    void insertionFitsBudget_data()
    {
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("incoming");
        QTest::addColumn<QString>("fitted");
        QTest::newRow("room for all") << QStringLiteral("abc") << QStringLiteral("de") << QStringLiteral("de");
        QTest::newRow("full box takes nothing") << QString(255, QLatin1Char('a')) << QStringLiteral("b") << QString();
        QTest::newRow("paste cut to the room")
            << QString(250, QLatin1Char('a')) << QStringLiteral("0123456789") << QStringLiteral("01234");
        QTest::newRow("one left, no room for a break")
            << QString(254, QLatin1Char('a')) << QStringLiteral("\n") << QString();
        QTest::newRow("CR LF pasted counts as one break")
            << QString(251, QLatin1Char('a')) << QStringLiteral("x\r\ny\r\nz") << QStringLiteral("x\ny");
        QTest::newRow("lone CR is a break") << QString() << QStringLiteral("a\rb") << QStringLiteral("a\nb");
        // Pasted, every line break Unicode names is a break, never the mark of a lone line feed.
        QTest::newRow("Unicode breaks pasted")
            << QString() << QStringLiteral("a\u2028b\u2029c\u0085d\ve\ff") << QStringLiteral("a\nb\nc\nd\ne\nf");
    }
    void insertionFitsBudget()
    {
        QFETCH(QString, rest);
        QFETCH(QString, incoming);
        QFETCH(QString, fitted);
        QCOMPARE(fitInsertion(rest, incoming), fitted);
    }

    // Box text to file line and back: typed breaks are CR LF, a line feed alone in a file's line
    // stays one character and goes back to the file as it came.
    void fileForm_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("written");
        const QString lf(kLoneLineFeed);
        QTest::newRow("empty") << QString() << QString() << QString();
        QTest::newRow("plain") << QStringLiteral("hi there") << QStringLiteral("hi there")
                               << QStringLiteral("hi there");
        QTest::newRow("lone line feeds") << QStringLiteral("a\nb\n")
                                         << QStringLiteral("a") + lf + QStringLiteral("b") + lf
                                         << QStringLiteral("a\nb\n");
        QTest::newRow("300 cut to 255") << QString(300, QLatin1Char('m')) << QString(255, QLatin1Char('m'))
                                        << QString(255, QLatin1Char('m'));
        // A line separator read from a Unicode file is a break: written back as CR LF.
        QTest::newRow("line separator of a file")
            << QStringLiteral("a\u2028b\u0085c") << QStringLiteral("a\nb\nc") << QStringLiteral("a\r\nb\r\nc");
        // 255 characters, one of them a lone line feed: all of them fit.
        const QString full = QString(100, QLatin1Char('m')) + QStringLiteral("\n") + QString(154, QLatin1Char('n'));
        QTest::newRow("255 with a lone line feed")
            << full << QString(full).replace(QLatin1Char('\n'), kLoneLineFeed) << full;
    }
    void fileForm()
    {
        QFETCH(QString, line);
        QFETCH(QString, box);
        QFETCH(QString, written);
        QCOMPARE(motdBoxText(line), box);
        QCOMPARE(motdFileLine(motdBoxText(line)), written);
    }

    // A message file's text as the box shows it: its lines joined by breaks, the last line's break
    // dropped, a lone line feed kept as one character.
    void fileText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("box");
        const QString lf(kLoneLineFeed);
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("final CR LF dropped") << QStringLiteral("hi\r\n") << QStringLiteral("hi");
        QTest::newRow("no final break") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
        QTest::newRow("final CR alone dropped") << QStringLiteral("abc\r") << QStringLiteral("abc");
        QTest::newRow("only one final break dropped") << QStringLiteral("abc\r\r\n") << QStringLiteral("abc\n");
        QTest::newRow("CR alone is a break") << QStringLiteral("one\rtwo\r\n") << QStringLiteral("one\ntwo");
        QTest::newRow("a final line feed alone ends the file") << QStringLiteral("a\n") << QStringLiteral("a");
        QTest::newRow("lines ended by line feeds alone")
            << QStringLiteral("one\ntwo\nthree\n")
            << QStringLiteral("one") + lf + QStringLiteral("two") + lf + QStringLiteral("three");
        QTest::newRow("only the last line feed ends the file") << QStringLiteral("a\n\n") << QStringLiteral("a") + lf;
        QTest::newRow("lone line feed before a break")
            << QStringLiteral("a\n\r\nb\r\n") << QStringLiteral("a") + lf + QStringLiteral("\nb");
        QTest::newRow("cut to the budget")
            << QString(300, QLatin1Char('m')) + QStringLiteral("\r\n") << QString(255, QLatin1Char('m'));
        QTest::newRow("Unicode breaks are breaks")
            << QStringLiteral("a\u2028b\u2029c\r\n") << QStringLiteral("a\nb\nc");
    }
    void fileText()
    {
        QFETCH(QString, file);
        QFETCH(QString, box);
        QCOMPARE(motdBoxTextOfFile(file), box);
    }

    // Whatever the box holds is written so that it reads back as the same text.
    void boxTextSurvivesTheFile_data()
    {
        QTest::addColumn<QString>("box");
        const QString lf(kLoneLineFeed);
        QTest::newRow("empty") << QString();
        QTest::newRow("one break") << QStringLiteral("\n");
        QTest::newRow("empty lines at both ends") << QStringLiteral("\n\nmiddle\n\n");
        QTest::newRow("lone line feeds") << lf + QStringLiteral("a") + lf + lf + QStringLiteral("\n") + lf;
        QTest::newRow("full, ending in a break") << QString(253, QLatin1Char('x')) + QStringLiteral("\n");
        QTest::newRow("full of lone line feeds") << QString(255, kLoneLineFeed);
    }
    void boxTextSurvivesTheFile()
    {
        QFETCH(QString, box);
        QVERIFY(motdBudgetUsed(box) <= kMotdBudget);
        QCOMPARE(motdBoxTextOfFile(motdFileLine(box) + QStringLiteral("\r\n")), box);
    }

    void codePageWarning_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("warning");
        const QString start = QStringLiteral("The message holds characters that cannot be written to motd.txt: ");
        const QString end = QStringLiteral(". Please change them and try again.");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("8-bit text") << QString::fromUtf8("caf\u00e9 \u20ac \u201cquoted\u201d\n") << QString();
        QTest::newRow("a lone line feed is a byte") << QStringLiteral("a") + kLoneLineFeed << QString();
        QTest::newRow("each named once, in order")
            << QString::fromUtf8("\u2605a\u2192\u2605")
            << start + QString::fromUtf8("\u2605 (U+2605), \u2192 (U+2192)") + end;
        QTest::newRow("beyond the basic plane")
            << QString::fromUtf8("hi \U0001F600") << start + QString::fromUtf8("\U0001F600 (U+1F600)") + end;
    }
    void codePageWarning()
    {
        QFETCH(QString, box);
        QFETCH(QString, warning);
        QCOMPARE(motdCodePageWarning(box), warning);
    }

    void typedBreaksAreWrittenAsCrLf()
    {
        QCOMPARE(motdFileLine(QStringLiteral("one\ntwo\n")), QStringLiteral("one\r\ntwo\r\n"));
        QCOMPARE(motdFileLine(QStringLiteral("a\nb") + kLoneLineFeed + QStringLiteral("c")),
                 QStringLiteral("a\r\nb\nc"));
    }
};

QTEST_APPLESS_MAIN(MotdRulesTest)
#include "test_motd_rules.moc"

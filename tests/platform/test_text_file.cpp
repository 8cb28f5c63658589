#include "platform/text_file.h"
#include "test_env.h"

#include <QTest>

class Test_Text_File : public QObject {
    Q_OBJECT
private slots:
    void splitsByTheLineRule_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("lines");
        using L = QList<QByteArray>;
        QTest::newRow("empty file has no lines") << QByteArray() << L{};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
        QTest::newRow("last line unended") << QByteArray("a\r\nb") << L{"a", "b"};
        QTest::newRow("lone CR ends a line") << QByteArray("a\rb\r") << L{"a", "b"};
        QTest::newRow("lone LF is a character") << QByteArray("a\nb\n") << L{"a\nb\n"};
        QTest::newRow("LF CR") << QByteArray("a\n\rb") << L{"a\n", "b"};
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << L{"", ""};
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\n") << L{"a", ""};
    }
    void splitsByTheLineRule()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(platform::splitLines(bytes), lines);
    }

    void everyByteSurvivesAReadAndAWrite()
    {
        test::Test_Env env;
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            if (b != '\r')
                all.append(char(b));
        const QString path = env.root() + QStringLiteral("/bytes.txt");
        test::writeFile(path, all + "\r\n");
        const auto read = platform::readLines(path);
        QVERIFY(read.ok());
        QCOMPARE(read.lines.size(), 1);
        QCOMPARE(platform::writeLines(path, read.lines).number, 0);
        QCOMPARE(test::readFile(path), all + "\r\n");
        QCOMPARE(read.lines[0][0x80 - 1], QChar(0x20AC));   // byte 0x80 (CR left out before it): the euro sign
    }
};

QTEST_MAIN(Test_Text_File)
#include "test_text_file.moc"

// Single-line boxes keep the first line of what comes in, whatever line break Unicode ends it with.
#include "platform/ui/single_line_box.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// The same rows run against a plain QLineEdit and the line edit inside an editable QComboBox,
// since keepSingleLine takes either.
class TestSingleLineBox : public QObject {
    Q_OBJECT
private slots:
    void everyLineBreakEndsWhatComesIn_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("incoming");
        QTest::addColumn<QString>("kept");
        const struct {
            const char *name;
            char16_t character;
        } breaks[] = {{"CR", u'\r'},   {"LF", u'\n'},  {"VT", u'\v'}, {"FF", u'\f'},
                      {"NEL", 0x0085}, {"LS", 0x2028}, {"PS", 0x2029}};
        // Each break comes in by two ways, the clipboard and insert(), so that neither can let a
        // second line through.
        for (const auto &b : breaks) {
            const QString incoming = QStringLiteral("name") + QChar(b.character) + QStringLiteral("sv_public 0");
            QTest::addRow("%s pasted", b.name) << "paste" << incoming << "ab name cd";
            QTest::addRow("%s inserted", b.name) << "insert" << incoming << "ab name cd";
        }
        // A tab is a control character but no line break, so it stays and nothing is cut.
        QTest::newRow("no break") << "paste"
                                  << "x\ty"
                                  << "ab x\ty cd";
    }
    void everyLineBreakEndsWhatComesIn()
    {
        QFETCH(QString, how);
        QFETCH(QString, incoming);
        QFETCH(QString, kept);
        QLineEdit box;
        platform::keepSingleLine(&box);
        QComboBox list;
        // A QComboBox has no line edit until it is editable, so this comes before keepSingleLine
        // and lineEdit().
        list.setEditable(true);
        platform::keepSingleLine(&list);
        for (QLineEdit *edit : {&box, list.lineEdit()}) {
            edit->setText(QStringLiteral("ab  cd"));
            // Position 3 lies between the two spaces of "ab  cd". Of "name", a break and
            // "sv_public 0" only "name" goes in, which gives "ab name cd".
            edit->setCursorPosition(3);
            if (how == QLatin1String("paste")) {
                QApplication::clipboard()->setText(incoming);
                edit->paste();
            } else {
                edit->insert(incoming);
            }
            QCOMPARE(edit->text(), kept);
        }
    }
};

QTEST_MAIN(TestSingleLineBox)
#include "test_single_line_box.moc"

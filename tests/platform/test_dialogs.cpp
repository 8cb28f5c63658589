#include "platform/dialogs.h"

#include <QTest>

using platform::Answer;
using platform::Box_Record;
using platform::Buttons;
using platform::Icon;

class Test_Dialogs : public QObject {
    Q_OBJECT
private slots:
    void scriptedAnswererRecordsAndAnswers()
    {
        platform::Scripted_Dialogs boxes;
        platform::setDialogs(&boxes);
        boxes.queueAnswers({Answer::Yes, Answer::No});
        boxes.queueInput(QStringLiteral("typed"));
        QStringList seenWhileOpen;
        boxes.onBox = [&](const Box_Record &box) { seenWhileOpen << box.text; };

        platform::inform(QStringLiteral("note"));                       // takes no answer
        QVERIFY(platform::askYesNo(QStringLiteral("first?")));
        platform::warn(QStringLiteral("careful"));
        QVERIFY(!platform::askYesNo(QStringLiteral("second?"), nullptr, Icon::Exclamation));
        QVERIFY(!platform::askYesNo(QStringLiteral("third?")));         // nothing queued: No
        QCOMPARE(platform::inputBox(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("I")), QStringLiteral("typed"));
        QCOMPARE(platform::inputBox(QStringLiteral("T"), QStringLiteral("P2"), QString()), QString());
        platform::endProgram(3);
        platform::setDialogs(nullptr);

        QCOMPARE(boxes.texts(), (QStringList{"note", "first?", "careful", "second?", "third?"}));
        QCOMPARE(seenWhileOpen, (QStringList{"note", "first?", "careful", "second?", "third?", "P", "P2"}));
        QCOMPARE(boxes.boxes.size(), 8);
        QCOMPARE(boxes.boxes[0].icon, Icon::Information);
        QCOMPARE(boxes.boxes[0].buttons, Buttons::Ok);
        QCOMPARE(boxes.boxes[1].icon, Icon::Question);
        QCOMPARE(boxes.boxes[1].buttons, Buttons::YesNo);
        QCOMPARE(boxes.boxes[2].icon, Icon::Exclamation);
        QCOMPARE(boxes.boxes[3].icon, Icon::Exclamation);
        QCOMPARE(boxes.boxes[5].kind, Box_Record::Kind::Input);
        QCOMPARE(boxes.boxes[5].title, QStringLiteral("T"));
        QCOMPARE(boxes.boxes[5].initial, QStringLiteral("I"));
        QCOMPARE(boxes.boxes[7].kind, Box_Record::Kind::End);
        QCOMPARE(boxes.boxes[7].exitCode, 3);
        QVERIFY(boxes.ended);
        QCOMPARE(boxes.unexpected, 2);   // the unanswered question and the unanswered input box

        boxes.clear();
        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(boxes.unexpected, 0);
        QVERIFY(!boxes.ended);
    }
};

QTEST_GUILESS_MAIN(Test_Dialogs)
#include "test_dialogs.moc"

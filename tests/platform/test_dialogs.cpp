/*
 * Checks the program's message boxes in three ways: through a scripted answerer, through the real
 * Qt boxes, and through a hook that takes its answers from a file and logs each box beside it. A
 * real box blocks its caller, so those tests first start a polling timer, which fires inside the
 * box's own event loop and presses a button there. The current answerer is shared by the whole
 * process: the scripted test hands it back with a null pointer, the hook test by ending the scope
 * that owns the hook. The tests of real boxes call QtDialogs directly and do not depend on it.
 */
#include "box_log_dialogs.h"
#include "platform/dialogs.h"
#include "scripted_dialogs.h"
#include "platform/ui/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using test::BoxRecord;

namespace {

// Polls for the real box until it opens, then acts on it once.
void whenABoxOpens(QTimer &poll, const std::function<void(QMessageBox *)> &act)
{
    // The timer is captured by reference and act by copy, because this function returns long
    // before a box opens. The connection ends with the timer, so callers declare the timer after
    // the locals their act refers to.
    QObject::connect(&poll, &QTimer::timeout, [&poll, act] {
        // No modal window gives null, and a modal window of another kind fails the cast, so both
        // cases simply wait for the next tick.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before act runs, so that no later tick can act again on this box or on one
        // opened after it.
        poll.stop();
        act(box);
    });
    // Ticks need a running event loop. The caller's blocking message() call provides it, so
    // polling has to start before that call.
    poll.start(10);
}

// Counts the windows shown while it watches.
class WindowsShown : public QObject {
public:
    int count = 0;

protected:
    // Installed on the application, the filter sees the events of widgets and other objects alike.
    // The isWidgetType() test must come before the cast, and isWindow() leaves out child widgets
    // such as a box's buttons.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            ++count;
        // Passing the event on keeps the watching from changing what is watched.
        return false;
    }
};

}   // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // As every program does at start.
    void initTestCase() { platform::installQtDialogs(); }

    // Two answers and one input are queued for three questions and two input boxes, so each queue
    // runs dry once. The records are then note, first?, careful, second?, third?, P, P2 and the
    // program's end, at indexes 0 to 7.
    void scriptedAnswererRecordsAndAnswers()
    {
        test::ScriptedDialogs boxes;
        platform::setDialogs(&boxes);
        boxes.queueAnswers({Answer::Yes, Answer::No});
        boxes.queueInput(QStringLiteral("typed"));
        QStringList seenWhileOpen;
        // This also sees the prompts of input boxes, which texts() leaves out; hence the two lists
        // compared below differ by P and P2.
        boxes.onBox = [&](const BoxRecord &box) { seenWhileOpen << box.text; };

        platform::inform(QStringLiteral("note"));   // takes no answer
        QVERIFY(platform::askYesNo(QStringLiteral("first?")));
        platform::warn(QStringLiteral("careful"));
        QVERIFY(!platform::askYesNo(QStringLiteral("second?"), nullptr, Icon::Exclamation, Answer::No));
        QVERIFY(!platform::askYesNo(QStringLiteral("third?")));   // nothing queued: No
        QCOMPARE(platform::inputBox(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("I")),
                 QStringLiteral("typed"));
        QCOMPARE(platform::inputBox(QStringLiteral("T"), QStringLiteral("P2"), QString()), QString());
        // With the scripted answerer this returns and leaves a record with the exit code, so the
        // test itself goes on.
        platform::endProgram(3);
        // Handed back before the comparisons, since a failing QCOMPARE returns at once and boxes
        // is a local of this test.
        platform::setDialogs(nullptr);

        QCOMPARE(boxes.texts(), (QStringList{"note", "first?", "careful", "second?", "third?"}));
        QCOMPARE(seenWhileOpen, (QStringList{"note", "first?", "careful", "second?", "third?", "P", "P2"}));
        QCOMPARE(boxes.boxes.size(), 8);
        QCOMPARE(boxes.boxes[0].icon, Icon::Information);
        QCOMPARE(boxes.boxes[0].buttons, Buttons::Ok);
        QCOMPARE(boxes.boxes[1].icon, Icon::Question);
        QCOMPARE(boxes.boxes[1].buttons, Buttons::YesNo);
        QCOMPARE(boxes.boxes[1].defaultAnswer, Answer::Yes);
        QCOMPARE(boxes.boxes[2].defaultAnswer, Answer::Ok);
        QCOMPARE(boxes.boxes[3].defaultAnswer, Answer::No);
        QCOMPARE(boxes.boxes[2].icon, Icon::Exclamation);
        QCOMPARE(boxes.boxes[3].icon, Icon::Exclamation);
        QCOMPARE(boxes.boxes[5].kind, BoxRecord::Kind::Input);
        QCOMPARE(boxes.boxes[5].title, QStringLiteral("T"));
        QCOMPARE(boxes.boxes[5].initial, QStringLiteral("I"));
        QCOMPARE(boxes.boxes[7].kind, BoxRecord::Kind::End);
        QCOMPARE(boxes.boxes[7].exitCode, 3);
        QVERIFY(boxes.ended);
        QCOMPARE(boxes.unexpected, 2);   // the unanswered question and the unanswered input box

        boxes.clear();
        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(boxes.unexpected, 0);
        QVERIFY(!boxes.ended);
    }

    // A real box, found while it is open and answered with Yes: titled with the program's own title,
    // not Qt's display name (left unset, so that no caption gets the program's name added).
    void realBoxesCarryTheApplicationTitle()
    {
        const QString displayName = QApplication::applicationDisplayName();
        platform::setApplicationTitle(QStringLiteral("Update"));
        QString title;
        // Starts as something other than PlainText, so the check below cannot pass unless the box
        // was really inspected.
        Qt::TextFormat format = Qt::AutoText;
        QTimer poll;
        whenABoxOpens(poll, [&](QMessageBox *box) {
            title = box->windowTitle();
            format = box->textFormat();
            // The click ends the box's modal loop, which lets the message() call below return Yes.
            box->button(QMessageBox::Yes)->click();
        });
        QCOMPARE(
            platform::QtDialogs().message(nullptr, QStringLiteral("<b>go on?</b>"), Icon::Question, Buttons::YesNo),
            Answer::Yes);
        QCOMPARE(title, QStringLiteral("Update"));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(QApplication::applicationDisplayName(), displayName);
    }

    // Making the boxes ready while a window is idle shows nothing, leaves no box behind, and the
    // box after it opens as before.
    void preparingBoxesShowsNothing()
    {
        QWidget window;
        window.show();
        // The window's own Show event has to be over before the filter is installed, or it would
        // be counted.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WindowsShown shown;
        qApp->installEventFilter(&shown);
        platform::QtDialogs().prepare(&window);
        for (int turn = 0; turn < 10; ++turn)   // its pieces, one a turn
            QCoreApplication::processEvents();
        qApp->removeEventFilter(&shown);
        QCOMPARE(shown.count, 0);
        QVERIFY(window.findChildren<QMessageBox *>().isEmpty());
        QTimer poll;
        whenABoxOpens(poll, [](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
        QCOMPARE(platform::QtDialogs().message(&window, QStringLiteral("after"), Icon::Information, Buttons::Ok),
                 Answer::Ok);
    }

    // Enter in a real question presses the default asked for.
    void enterPressesTheDefaultButton_data()
    {
        QTest::addColumn<int>("asked");   // no default given: -1
        QTest::addColumn<int>("pressed");
        QTest::newRow("unchanged callers: Yes") << -1 << int(Answer::Yes);
        QTest::newRow("default Yes") << int(Answer::Yes) << int(Answer::Yes);
        QTest::newRow("default No") << int(Answer::No) << int(Answer::No);
    }
    void enterPressesTheDefaultButton()
    {
        QFETCH(int, asked);
        QFETCH(int, pressed);
        QTimer poll;
        // The key goes to the box and not to a button, so the box itself has to choose its
        // default.
        whenABoxOpens(poll, [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
        platform::QtDialogs real;
        // A negative value leaves the last argument out, which tests the function's own default
        // and not an explicit Yes.
        const Answer answer =
            asked < 0
                ? real.message(nullptr, QStringLiteral("sure?"), Icon::Exclamation, Buttons::YesNo)
                : real.message(nullptr, QStringLiteral("sure?"), Icon::Exclamation, Buttons::YesNo, Answer(asked));
        QCOMPARE(answer, Answer(pressed));
    }

    // A question whose Yes asks for administrator rights: that Yes carries the style's shield (here a
    // style that has one, as Windows' has), the box is plain and titled as every box, Enter says Yes.
    void rightsQuestionShowsTheShieldOnYes()
    {
        class ShieldStyle final : public QProxyStyle {
        public:
            QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
            {
                // Other icons come from the usual style, so the shield is the one difference.
                if (icon != SP_VistaShield)
                    return QProxyStyle::standardIcon(icon, option, widget);
                QPixmap shield(16, 16);
                shield.fill(Qt::darkBlue);
                // Kept static so that repeated calls return the same icon and cache key. A pixmap
                // drawn anew each time would have another key, and the comparison below would
                // fail.
                static const QIcon drawn(shield);
                return drawn;
            }
        };
        // The name is kept and not the pointer, because setStyle() deletes the style it replaces.
        const QString usual = QApplication::style()->name();
        auto *style = new ShieldStyle;
        QApplication::setStyle(style);
        platform::setApplicationTitle(QStringLiteral("Tolvane"));
        // Both starting values are the failing ones: a box that was never inspected would leave
        // key 0 and an icon on No.
        qint64 yesIcon = 0;
        bool noIcon = true;
        QString title;
        Qt::TextFormat format = Qt::AutoText;
        QTimer poll;
        whenABoxOpens(poll, [&](QMessageBox *box) {
            yesIcon = box->button(QMessageBox::Yes)->icon().cacheKey();
            noIcon = !box->button(QMessageBox::No)->icon().isNull();
            title = box->windowTitle();
            format = box->textFormat();
            QTest::keyClick(box, Qt::Key_Return);
        });
        const Answer answer = platform::QtDialogs().questionNeedingRights(nullptr, QStringLiteral("<b>elevate?</b>"));
        // Read while the style is still alive; the next setStyle() deletes it.
        const qint64 shield = style->standardIcon(QStyle::SP_VistaShield, nullptr, nullptr).cacheKey();
        QApplication::setStyle(usual);
        QCOMPARE(answer, Answer::Yes);
        QCOMPARE(yesIcon, shield);
        QVERIFY(!noIcon);
        QCOMPARE(title, QStringLiteral("Tolvane"));
        QCOMPARE(format, Qt::PlainText);
    }

    // The hook a whole-program test answers a running program's boxes by.
    void boxScriptAnswersAndLogs()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("answers"));
        QFile answers(script);
        QVERIFY(answers.open(QIODevice::WriteOnly));
        // The script holds one answer a line with CRLF ends: Yes goes to the first question, the
        // blank line to the second, and typed to the input box. The warning takes no line.
        answers.write("Yes\r\n\r\ntyped\r\n\r\n");
        answers.close();

        qunsetenv(test::BoxLogDialogs::kVariable);
        QVERIFY(!test::BoxLogDialogs::installFromEnvironment());
        qputenv(test::BoxLogDialogs::kVariable, script.toLocal8Bit());
        {
            // The hook stays installed as long as this owner lives, so the inner block decides
            // when the real boxes return.
            const auto hook = test::BoxLogDialogs::installFromEnvironment();
            QVERIFY(hook);
            QCOMPARE(&platform::dialogs(), hook.get());
            platform::warn(QStringLiteral("tab\there\r\nnext \\ end"));
            QVERIFY(platform::askYesNo(QStringLiteral("first?")));
            QVERIFY(!platform::askYesNo(QStringLiteral("second?")));   // the blank line is a No
            QCOMPARE(platform::inputBox(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("I")),
                     QStringLiteral("typed"));
            QVERIFY(!platform::askYesNo(QStringLiteral("third?"), nullptr, Icon::Critical));   // none left
            QVERIFY(!platform::askYesNo(QStringLiteral("fourth?"), nullptr, Icon::Exclamation, Answer::No));
            QVERIFY(!platform::askYesNoWithRights(QStringLiteral("rights?")));
        }
        qunsetenv(test::BoxLogDialogs::kVariable);
        // Gone with its owner: the real boxes are back, not a dangling answerer.
        QVERIFY(dynamic_cast<platform::QtDialogs *>(&platform::dialogs()));

        QFile log(script + QStringLiteral(".log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // A record is one line with tabs between its fields, so tabs, line breaks and backslashes
        // in a text are written escaped. Seven boxes give seven ended lines, and the split adds an
        // empty eighth entry.
        QCOMPARE(QString::fromUtf8(log.readAll()).split(QLatin1Char('\n')),
                 (QStringList{"message\texclamation\tok\ttab\\there\\r\\nnext \\\\ end",
                              "message\tquestion\tyesno\tfirst?", "message\tquestion\tyesno\tsecond?", "input\tT\tP\tI",
                              "message\tcritical\tyesno\tthird?", "message\texclamation\tyesno-default-no\tfourth?",
                              "message\tquestion\tyesno-rights\trights?", ""}));
    }
};

// Real boxes are widgets, so this main creates a full QApplication.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"

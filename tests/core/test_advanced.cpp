/*
 * Tests the advanced options window through its host, which makes the window on first use and
 * drops it on a confirmed Cancel or a close. The tests follow that life: loading unseen, filling
 * from a file's keys, the checks behind Ok, the question behind Cancel and Escape, and the modal
 * loop. Values go in through the host or straight into the controls and are read back from the
 * other side. Message boxes are answered from a queue in TestEnv, so an answer has to be queued
 * before the click that asks.
 */
#include "core/ui/advanced_options_dialog.h"
#include "platform/ui/twips.h"
#include "test_env.h"
#include "test_window_fit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

using platform::Answer;

namespace {

// Compared letter for letter with the box that Cancel and Escape bring up.
const QString kCancelQuestion =
    QStringLiteral("If you do this the advanced features won't be included in the init.txt file! Are you sure you "
                   "want to continue?");

// Runs what the window sees while AdvancedOptionsHost::showModal() has it open, then returns.
void whileShown(core::AdvancedOptionsHost &host, const std::function<void(core::AdvancedOptionsDialog &)> &drive)
{
    // Shows that the callback got as far as the window; without it a showModal() that returned at
    // once would pass unnoticed.
    bool ran = false;
    // Queued before showModal() blocks, so it fires inside the modal loop, when the window is
    // already up.
    QTimer::singleShot(0, [&] {
        auto *shown = qobject_cast<core::AdvancedOptionsDialog *>(QApplication::activeModalWidget());
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        ran = true;
        drive(*shown);
        // A failed QVERIFY inside drive only returns from drive, so control still gets here. The
        // pointer is compared before it is used, because drive may have closed the window and the
        // host may have let go of it.
        if (shown == QApplication::activeModalWidget() && shown->isVisible())
            shown->done(QDialog::Accepted);   // a failed check must not leave the test waiting
    });
    host.showModal();
    QVERIFY(ran);
}

}   // namespace

// Each test makes its own environment, owner and host, so no values pass from one to the next. The
// environment is declared first and therefore destroyed last, after the host and the owner.
class TestAdvanced : public QObject {
    Q_OBJECT
private slots:
    void loadsUnseenWithInitialValues()
    {
        test::TestEnv env;
        QWidget owner;
        core::AdvancedOptionsHost host(&owner);
        QVERIFY(!host.loaded());
        // Reading the options is enough to load the window, as the checks of loaded() on either
        // side show.
        QCOMPARE(host.options(), core::AdvancedOptions{});
        QVERIFY(host.loaded());
        core::AdvancedOptionsDialog &f = host.form();
        QVERIFY(!f.isVisible());
        // The difference is what the frame takes: 4680 - 4590 = 90 twips across and 5280 - 4890 =
        // 390 down.
        QCOMPARE(f.windowTitle(), QStringLiteral("Advanced Options"));
        // 4680 x 5280 twips with the caption and borders.
        QCOMPARE(f.maximumSize(), platform::twipsSize(4590, 4890));
        QCOMPARE(test::controlsOutside(&f), QStringList());
        // Other windows' tests find the controls by these names.
        const QList<QPair<QWidget *, const char *>> named = {{f.logEnabledCheck, "logEnabledCheck"},
                                                             {f.banEnabledCheck, "banEnabledCheck"},
                                                             {f.banCountEdit, "banCountEdit"},
                                                             {f.cooldownEnabledCheck, "cooldownEnabledCheck"},
                                                             {f.cooldownSecondsEdit, "cooldownSecondsEdit"},
                                                             {f.graceEnabledCheck, "graceEnabledCheck"},
                                                             {f.graceLimitEdit, "graceLimitEdit"},
                                                             {f.penaltyEnabledCheck, "penaltyEnabledCheck"},
                                                             {f.firstPenaltyCombo, "firstPenaltyCombo"},
                                                             {f.secondPenaltyCombo, "secondPenaltyCombo"},
                                                             {f.thirdPenaltyCombo, "thirdPenaltyCombo"},
                                                             {f.fourthPenaltyCombo, "fourthPenaltyCombo"},
                                                             {f.includeAdvancedCheck, "includeAdvancedCheck"},
                                                             {f.okButton, "okButton"},
                                                             {f.cancelButton, "cancelButton"}};
        for (const auto &[control, name] : named)
            QCOMPARE(f.findChild<QWidget *>(QLatin1String(name)), control);
        // These limits also bound the rows of okTestsInOrder, since setText() cuts a longer text
        // to maxLength.
        QCOMPARE(f.banCountEdit->maxLength(), 2);
        QCOMPARE(f.cooldownSecondsEdit->maxLength(), 4);
        QCOMPARE(f.graceLimitEdit->maxLength(), 2);
        const struct {
            QComboBox *combo;
            char unit;
        } lists[] = {{f.firstPenaltyCombo, 's'},
                     {f.secondPenaltyCombo, 'm'},
                     {f.thirdPenaltyCombo, 'h'},
                     {f.fourthPenaltyCombo, 'd'}};
        // The item at index i reads i + 1 with the unit behind it, so index 8 is "9s" in the first
        // list and index 58 is "59s". Nothing is selected at first, hence the index of -1.
        for (const auto &list : lists) {
            QVERIFY(list.combo->isEditable());
            QCOMPARE(list.combo->count(), 59);
            QCOMPARE(list.combo->itemText(0), QString("1") + list.unit);
            QCOMPARE(list.combo->itemText(8), QString("9") + list.unit);
            QCOMPARE(list.combo->itemText(58), QString("59") + list.unit);
            QCOMPARE(list.combo->currentIndex(), -1);
        }
        // A list accepts any typed text, blanks included.
        QTest::keyClicks(f.thirdPenaltyCombo, QStringLiteral("2 hours"));
        // The typed text is read back as it stands, and the count below shows that typing adds no
        // item to the list.
        QCOMPARE(host.options().thirdPenalty, QStringLiteral("2 hours"));
        QCOMPARE(f.thirdPenaltyCombo->count(), 59);
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    // A loaded file's advanced keys reach the controls, loading the window unseen first: a value
    // that is one of a list's items selects it, any other stays typed; "1" ticks, anything else
    // clears; a key of the main window changes nothing here.
    void setFieldFillsTheControls()
    {
        using core::InitField;
        test::TestEnv env;
        QWidget owner;
        core::AdvancedOptionsHost host(&owner);
        host.setField(InitField::SecondPenalty, QStringLiteral("10m"));
        QVERIFY(host.loaded());
        core::AdvancedOptionsDialog &f = host.form();
        QVERIFY(!f.isVisible());
        // The items start at 1, so "10m" sits at index 9.
        QCOMPARE(f.secondPenaltyCombo->currentIndex(), 9);   // the item "10m"

        host.setField(InitField::FirstPenalty, QStringLiteral("2 hours"));
        QCOMPARE(f.firstPenaltyCombo->currentIndex(), -1);
        QCOMPARE(f.firstPenaltyCombo->currentText(), QStringLiteral("2 hours"));
        QCOMPARE(f.firstPenaltyCombo->count(), 59);
        // Filling one list leaves the selection of another alone.
        QCOMPARE(f.secondPenaltyCombo->currentIndex(), 9);

        host.setField(InitField::BanEnabled, QStringLiteral("1"));
        host.setField(InitField::BanCount, QStringLiteral("3"));
        QVERIFY(f.banEnabledCheck->isChecked());
        QCOMPARE(f.banCountEdit->text(), QStringLiteral("3"));
        host.setField(InitField::BanEnabled, QStringLiteral("0"));
        QVERIFY(!f.banEnabledCheck->isChecked());

        // Taken after several advanced keys have been set, so the comparison below covers real
        // values and not just an untouched window.
        const core::AdvancedOptions before = host.options();
        host.setField(InitField::ServerName, QStringLiteral("Lan"));
        host.setField(InitField::RotationEntry, QStringLiteral("a \"b\""));
        QCOMPARE(host.options(), before);
        // Setting advanced keys one by one does not tick "include"; that takes includeInInitFile()
        // or the user.
        QVERIFY(!f.includeAdvancedCheck->isChecked());
        QVERIFY(env.boxes.boxes.isEmpty());
    }

    // Ticking "include" from outside loads the window without showing it, and the comparison of
    // the whole record proves that no other option changed with it.
    void includeInInitFileLoadsUnseen()
    {
        test::TestEnv env;
        QWidget owner;
        core::AdvancedOptionsHost host(&owner);
        host.includeInInitFile();
        QVERIFY(host.loaded());
        QVERIFY(!host.form().isVisible());
        QVERIFY(host.form().includeAdvancedCheck->isChecked());
        core::AdvancedOptions expected;
        expected.includeAdvanced = 1;
        QCOMPARE(host.options(), expected);
    }

    // Each row gives the three texts and the one warning expected. The checks run ban, cooldown,
    // grace and stop at the first failure, so a row with several bad values still expects a single
    // box.
    void okTestsInOrder_data()
    {
        QTest::addColumn<QString>("ban");
        QTest::addColumn<QString>("cooldown");
        QTest::addColumn<QString>("grace");
        QTest::addColumn<QString>("warning");   // empty: the window hides
        const QString banBox = QStringLiteral("Please enter a numerical input into the ban box!");
        const QString cooldownBox = QStringLiteral("Please enter a numerical input into the cooldown period box!");
        const QString graceBox = QStringLiteral("Please enter a numerical input into the grace period box!");
        // An empty ban count skips the other two checks: "abc" and "x" would both fail them, yet
        // the window hides without a warning.
        QTest::newRow("empty ban count: no other test") << ""
                                                        << "abc"
                                                        << "x"
                                                        << "";
        // All three values are bad here, but only the ban box is named.
        QTest::newRow("ban not a number, whatever else") << "x"
                                                         << ""
                                                         << "" << banBox;
        // Only the ban count may be empty. With a number in it, an empty cooldown is refused, and
        // the empty grace after it is not reached.
        QTest::newRow("empty cooldown") << "5"
                                        << ""
                                        << "" << cooldownBox;
        QTest::newRow("cooldown not a number") << "5"
                                               << "3a"
                                               << "2" << cooldownBox;
        QTest::newRow("empty grace") << "5"
                                     << "30"
                                     << "" << graceBox;
        QTest::newRow("grace not a number") << "5"
                                            << "30"
                                            << "-" << graceBox;
        QTest::newRow("all numbers") << "5"
                                     << "30"
                                     << "2"
                                     << "";
        // These fill the boxes' limits exactly: " 5" and "-2" have 2 characters and "+30 " has 4,
        // so setText() cuts nothing off and the blanks and signs do reach the checks.
        QTest::newRow("blanks around and a sign") << " 5"
                                                  << "+30 "
                                                  << "-2"
                                                  << "";
    }
    // Shown with show() and not modally, so that the test keeps control and can click Ok itself.
    void okTestsInOrder()
    {
        QFETCH(QString, ban);
        QFETCH(QString, cooldown);
        QFETCH(QString, grace);
        QFETCH(QString, warning);
        test::TestEnv env;
        QWidget owner;
        core::AdvancedOptionsHost host(&owner);
        core::AdvancedOptionsDialog &f = host.form();
        f.show();
        f.banCountEdit->setText(ban);
        f.cooldownSecondsEdit->setText(cooldown);
        f.graceLimitEdit->setText(grace);
        f.includeAdvancedCheck->setChecked(true);
        // Focus is put on the cooldown box in every row, so that the check after the click can
        // tell whether Ok moved it.
        f.cooldownSecondsEdit->setFocus();

        // click() rather than a mouse click, which would move the focus to the button.
        f.okButton->click();

        QCOMPARE(env.boxes.texts(), warning.isEmpty() ? QStringList{} : QStringList{warning});
        // The window stays open exactly when there was a warning.
        QCOMPARE(f.isVisible(), !warning.isEmpty());
        // Hiding is not dropping: after a successful Ok the window is still loaded and keeps its
        // values.
        QVERIFY(host.loaded());
        // A warning does not move the focus to the box it names: in the rows about the ban or
        // grace box it is still in the cooldown box.
        QCOMPARE(f.focusWidget(), f.cooldownSecondsEdit);
        QVERIFY(f.includeAdvancedCheck->isChecked());   // Ok never touches the "include" tick
    }

    // Cancel is clicked twice on the same values: No has to leave the window and each option as
    // they were, Yes has to drop the window and its values.
    void cancelAsksBeforeDropping()
    {
        test::TestEnv env;
        QWidget owner;
        core::AdvancedOptionsHost host(&owner);
        core::AdvancedOptions values;
        values.includeAdvanced = 1;
        values.banEnabled = 1;
        values.banCount = QStringLiteral("3");
        values.firstPenalty = QStringLiteral("5s");
        // Fills the controls from a whole record, loading the window on the way, so form() below
        // returns the window already filled.
        host.setOptions(values);
        core::AdvancedOptionsDialog &f = host.form();
        f.show();

        env.boxes.queueAnswer(Answer::No);
        QTest::mouseClick(f.cancelButton, Qt::LeftButton);
        QCOMPARE(env.boxes.boxes.size(), 1);
        QCOMPARE(env.boxes.boxes[0].icon, platform::Icon::Question);
        QCOMPARE(env.boxes.boxes[0].buttons, platform::Buttons::YesNo);
        QCOMPARE(env.boxes.boxes[0].text, kCancelQuestion);
        QVERIFY(f.isVisible());
        QCOMPARE(host.options(), values);

        env.boxes.queueAnswer(Answer::Yes);
        QTest::mouseClick(f.cancelButton, Qt::LeftButton);
        // Dropped, not hidden as after Ok. The reference f must not be used from here on; the
        // lines below go through the host again.
        QVERIFY(!host.loaded());
        QCOMPARE(env.boxes.unexpected, 0);
        // The next touch starts from the initial values, lists filled again.
        QCOMPARE(host.options(), core::AdvancedOptions{});
        // This is a newly made window, so its lists must have been filled again.
        QCOMPARE(host.form().firstPenaltyCombo->count(), 59);
    }

    // Two ways out without a button: Escape asks the same question as Cancel, while closing the
    // window drops the values without asking.
    void closeBoxAndEscape()
    {
        test::TestEnv env;
        QWidget owner;
        core::AdvancedOptionsHost host(&owner);
        host.form().banCountEdit->setText(QStringLiteral("4"));
        host.form().show();
        // Escape asks like Cancel does; answered No, everything stays.
        env.boxes.queueAnswer(Answer::No);
        QTest::keyClick(&host.form(), Qt::Key_Escape);
        QCOMPARE(env.boxes.texts(), QStringList{kCancelQuestion});
        QVERIFY(host.form().isVisible());

        // Forgets the question Escape brought up, so the empty list below proves that close()
        // asked nothing.
        env.boxes.clear();
        QVERIFY(host.form().close());
        QVERIFY(!host.loaded());
        QVERIFY(env.boxes.boxes.isEmpty());
        // Reading the options loads a new window, and the "4" typed into the old one is gone.
        QCOMPARE(host.options().banCount, QString());
    }

    // Through the modal loop, as the main window opens it: Ok keeps the values for the next
    // opening, a confirmed Cancel inside the loop drops them without harm.
    void shownModally()
    {
        test::TestEnv env;
        QWidget owner;
        core::AdvancedOptionsHost host(&owner);
        // First opening: the values pass Ok's three checks, so the click hides the window and ends
        // the modal loop.
        whileShown(host, [](core::AdvancedOptionsDialog &f) {
            QCOMPARE(f.fourthPenaltyCombo->count(), 59);
            f.banCountEdit->setText(QStringLiteral("5"));
            f.cooldownSecondsEdit->setText(QStringLiteral("30"));
            f.graceLimitEdit->setText(QStringLiteral("2"));
            f.penaltyEnabledCheck->setChecked(true);
            QTest::mouseClick(f.okButton, Qt::LeftButton);
            QVERIFY(!f.isVisible());
        });
        QVERIFY(host.loaded());
        QVERIFY(!host.form().isVisible());

        // Queued before the loop starts, because the click on Cancel inside it brings up the
        // question.
        env.boxes.queueAnswer(Answer::Yes);
        whileShown(host, [](core::AdvancedOptionsDialog &f) {
            // The second opening shows the same window, still holding what the first one left.
            QCOMPARE(f.banCountEdit->text(), QStringLiteral("5"));
            QCOMPARE(f.cooldownSecondsEdit->text(), QStringLiteral("30"));
            QCOMPARE(f.graceLimitEdit->text(), QStringLiteral("2"));
            QVERIFY(f.penaltyEnabledCheck->isChecked());
            QTest::mouseClick(f.cancelButton, Qt::LeftButton);
        });
        QVERIFY(!host.loaded());
        // A deletion put off with deleteLater() waits for the event loop, so it is forced here.
        // The search after it then proves that no dropped window stays behind as a child of the
        // owner.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(owner.findChildren<core::AdvancedOptionsDialog *>().isEmpty());

        // Third opening, after the drop: a new window with empty controls. It is closed rather
        // than cancelled, so no answer is queued, and the host must let go of it even though its
        // modal loop is running.
        whileShown(host, [](core::AdvancedOptionsDialog &f) {
            QCOMPARE(f.banCountEdit->text(), QString());
            QVERIFY(!f.penaltyEnabledCheck->isChecked());
            f.close();
        });
        QVERIFY(!host.loaded());
        QCOMPARE(env.boxes.unexpected, 0);
    }
};

// QTEST_MAIN supplies the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestAdvanced)
#include "test_advanced.moc"

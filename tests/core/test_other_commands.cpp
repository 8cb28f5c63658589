// "Other Commands": the kept lines of init.txt shown one a line, removed, added under the rules of
// every value, and given to the main window only by Ok.
#include "core/ui/other_commands_dialog.h"
#include "memory_main_form.h"
#include "platform/ui/twips.h"
#include "test_env.h"
#include "test_window_fit.h"
#include "window_controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// The window over an in-memory main window that holds two kept lines.
struct Fixture {
    test::TestEnv env;
    test::MemoryMainForm main;
    std::unique_ptr<core::OtherCommandsDialog> dialog;

    Fixture()
    {
        main.values.otherCommands = {QStringLiteral("sv_log_echo_chat 1"), QStringLiteral("  # <b>not bold</b>")};
        dialog = std::make_unique<core::OtherCommandsDialog>(main);
        dialog->show();
    }
    QStringList shown() const { return test::rows(dialog->commandsList); }
    void type(const QString &command)
    {
        dialog->commandEdit->setText(command);
        QTest::mouseClick(dialog->addButton, Qt::LeftButton);
    }
};

}   // namespace

class TestOtherCommands : public QObject {
    Q_OBJECT
private slots:
    void window()
    {
        Fixture f;
        core::OtherCommandsDialog &w = *f.dialog;
        QCOMPARE(w.windowTitle(), QStringLiteral("Other Commands"));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(test::controlsOutside(&w), QStringList());
        QCOMPARE(test::misnamed(w, {{"introLabel", w.introLabel},
                                    {"commandsList", w.commandsList},
                                    {"commandLabel", w.commandLabel},
                                    {"commandEdit", w.commandEdit},
                                    {"addButton", w.addButton},
                                    {"removeButton", w.removeButton},
                                    {"okButton", w.okButton},
                                    {"cancelButton", w.cancelButton}}),
                 QStringList());
        QCOMPARE(w.introLabel->textFormat(), Qt::PlainText);
        QCOMPARE(f.shown(), f.main.values.otherCommands);
        QCOMPARE(w.commandEdit->text(), QString());
    }

    // A long command is shown whole wherever it stands (the scroll bar reaches its end), whether
    // the file gave it or the user added it.
    void longCommandsAreShownWhole()
    {
        Fixture f;
        const QString comment = QStringLiteral("# ") + QString(60, QLatin1Char('w')) + QStringLiteral(" the long one");
        f.main.values.otherCommands = {QStringLiteral("a"), comment, QStringLiteral("b")};
        core::OtherCommandsDialog w(f.main);
        w.show();
        for (const QString &added : {QString(80, QLatin1Char('m')), QStringLiteral("c")}) {
            w.commandEdit->setText(added);
            QTest::mouseClick(w.addButton, Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        QListWidget *list = w.commandsList;
        for (int row = 0; row < list->count(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            QVERIFY2(list->visualRect(index).width() >= list->sizeHintForIndex(index).width(),
                     qPrintable(list->item(row)->text()));
        }
        QCOMPARE(list->count(), 5);
        QVERIFY(list->horizontalScrollBar()->maximum() > 0);
    }

    // Added at the end, the box emptied for the next; Enter in the box adds as the button does and
    // closes nothing.
    void addsCommands()
    {
        Fixture f;
        f.type(QStringLiteral("load"));
        f.dialog->commandEdit->setText(QStringLiteral("\tsv_timelimit 20 "));
        QTest::keyClick(f.dialog->commandEdit, Qt::Key_Return);
        QCOMPARE(f.shown(), (QStringList{"sv_log_echo_chat 1", "  # <b>not bold</b>", "load", "\tsv_timelimit 20 "}));
        QCOMPARE(f.dialog->commandEdit->text(), QString());
        QVERIFY(f.dialog->isVisible());
        QVERIFY(f.env.boxes.boxes.isEmpty());
        QCOMPARE(f.main.values.otherCommands.size(), 2);   // nothing given before Ok
    }

    void refusesWhatCannotBeAnOtherCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("warning");
        const QString own = QStringLiteral("Tolvane writes %1 itself, from its own settings: please set it there. Read "
                                           "back, a second %1 line would be taken as that setting.");
        QTest::newRow("nothing") << ""
                                 << "Please enter a command to add!";
        QTest::newRow("blanks and tabs") << " \t "
                                         << "Please enter a command to add!";
        QTest::newRow("a key") << "sv_maxplayers 4" << own.arg("sv_maxplayers");
        QTest::newRow("a key after blanks") << "  sv_tk_penalty 1s 2m 3h 4d" << own.arg("sv_tk_penalty");
        // The server's names of logging and the penalties, and the older ones, are Tolvane's keys.
        for (const char *key : {"sv_log_enabled", "sv_logfile_enabled", "sv_ban_penalty"})
            QTest::addRow("%s", key) << QString::fromLatin1(key) + QStringLiteral(" 1") << own.arg(key);
        QTest::newRow("a line break set by the program")
            << "say a\r\nb"
            << "A command is one line of init.txt: it cannot hold a line break.";
        QTest::newRow("the writers' last line")
            << "sv_mapcycle_begin"
            << "Tolvane writes sv_mapcycle_begin itself, as the last line of init.txt.";
        QTest::newRow("the time-out")
            << "sv_mapcycle_timeout 5"
            << "Tolvane writes sv_mapcycle_timeout itself, with the value of the last file loaded (10 when none gave "
               "one).";
        QTest::newRow("outside the code page")
            << QStringLiteral("say \u65e5\u672c")
            << "The command holds characters that cannot be written to init.txt. Please change it and try again.";
    }
    void refusesWhatCannotBeAnOtherCommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, warning);
        Fixture f;
        const QStringList before = f.shown();
        f.type(command);
        QCOMPARE(f.env.boxes.texts(), QStringList{warning});
        QCOMPARE(f.env.boxes.boxes[0].icon, platform::Icon::Exclamation);
        QCOMPARE(f.shown(), before);
        QCOMPARE(f.dialog->commandEdit->text(), command);   // left to correct
    }

    // Text of several lines pasted into the command box is that many commands, each under Add's
    // rules, with the box's own text around it; one line that cannot be a command keeps them all
    // out, named in the warning, and the box as it was.
    void pastedLinesAreCommands_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QString>("warning");
        using L = QStringList;
        QTest::newRow("CR LF, the last line ended too") << ""
                                                        << "sv_log_echo_chat 1\r\nload ext\r\n"
                                                        << L{"sv_log_echo_chat 1", "load ext"} << "";
        QTest::newRow("LF alone, a blank line between")
            << ""
            << "load\n\n  \nsv_timelimit 20" << L{"load", "sv_timelimit 20"} << "";
        QTest::newRow("every break Unicode names")
            << "" << QStringLiteral("a 1\u2028b 2\fc 3\u0085d 4") << L{"a 1", "b 2", "c 3", "d 4"} << "";
        QTest::newRow("after what the box holds") << "say "
                                                  << "hello\nthere" << L{"say hello", "there"} << "";
        QTest::newRow("a line Tolvane writes itself")
            << "say "
            << "hi\nsv_log_enabled 1\nload" << L{}
            << "The pasted text was not added: its line 2 (sv_log_enabled 1) cannot be a command.\r\n\r\nTolvane "
               "writes sv_log_enabled itself, from its own settings: please set it there. Read back, a second "
               "sv_log_enabled line would be taken as that setting.";
        QTest::newRow("breaks alone") << ""
                                      << "\r\n\r\n"
                                      << L{} << "";
    }
    void pastedLinesAreCommands()
    {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QStringList, added);
        QFETCH(QString, warning);
        Fixture f;
        const QStringList before = f.shown();
        QLineEdit *edit = f.dialog->commandEdit;
        edit->setText(box);
        edit->setFocus();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keySequence(edit, QKeySequence::Paste);
        QCoreApplication::processEvents();
        QCOMPARE(f.env.boxes.texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
        QCOMPARE(f.shown(), before + added);
        QCOMPARE(edit->text(), added.isEmpty() ? box : QString());
        QCOMPARE(f.main.values.otherCommands, QStringList(before));   // given only by Ok
    }

    // A key in another letter case is no key: the server's own reading decides, and it is kept.
    void keyInAnotherCaseIsACommand()
    {
        Fixture f;
        f.type(QStringLiteral("SV_NAME Loud"));
        QCOMPARE(f.shown().last(), QStringLiteral("SV_NAME Loud"));
        QVERIFY(f.env.boxes.boxes.isEmpty());
    }

    void removesTheSelectedCommand()
    {
        Fixture f;
        QTest::mouseClick(f.dialog->removeButton, Qt::LeftButton);
        QCOMPARE(f.env.boxes.texts(), QStringList{"There is no command selected to remove!"});
        QCOMPARE(f.shown().size(), 2);

        QListWidget *list = f.dialog->commandsList;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(f.dialog->removeButton, Qt::LeftButton);
        QCOMPARE(f.shown(), QStringList{"  # <b>not bold</b>"});
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(f.env.boxes.boxes.size(), 1);

        // The Delete key in the list does what Remove does.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(0)).center());
        QTest::keyClick(list, Qt::Key_Delete);
        QVERIFY(f.shown().isEmpty());
        QCOMPARE(f.env.boxes.boxes.size(), 1);
    }

    // Ok gives the main window the list as shown; Cancel and the close box give it nothing.
    void okGivesTheCommands_data()
    {
        QTest::addColumn<int>("how");   // 0 Ok, 1 Cancel, 2 the close box
        QTest::addColumn<bool>("taken");
        QTest::newRow("Ok") << 0 << true;
        QTest::newRow("Cancel") << 1 << false;
        QTest::newRow("close box") << 2 << false;
    }
    // A command typed and not added is taken by Ok as Add takes it; one that Add refuses keeps the
    // window open with the warning and gives the main window nothing.
    void okTakesTheTypedCommand_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("added");   // empty with a warning: refused
        QTest::addColumn<QString>("warning");
        QTest::newRow("a command") << "sv_timelimit 20" << QStringList{"sv_timelimit 20"} << "";
        QTest::newRow("blanks") << "  " << QStringList{} << "";
        QTest::newRow("a key") << "sv_name x" << QStringList{} << "Tolvane writes sv_name itself";
    }
    void okTakesTheTypedCommand()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, added);
        QFETCH(QString, warning);
        Fixture f;
        const QStringList before = f.main.values.otherCommands;
        f.dialog->commandEdit->setText(typed);
        QTest::mouseClick(f.dialog->okButton, Qt::LeftButton);
        if (warning.isEmpty()) {
            QVERIFY(f.env.boxes.boxes.isEmpty());
            QVERIFY(!f.dialog->isVisible());
            QCOMPARE(f.main.values.otherCommands, before + added);
        } else {
            QCOMPARE(f.env.boxes.texts().size(), 1);
            QVERIFY2(f.env.boxes.texts()[0].startsWith(warning), qPrintable(f.env.boxes.texts()[0]));
            QVERIFY(f.dialog->isVisible());
            QCOMPARE(f.dialog->commandEdit->text(), typed);
            QCOMPARE(f.main.values.otherCommands, before);
        }
    }

    void okGivesTheCommands()
    {
        QFETCH(int, how);
        QFETCH(bool, taken);
        Fixture f;
        const QStringList before = f.main.values.otherCommands;
        f.type(QStringLiteral("load"));
        if (how == 0)
            QTest::mouseClick(f.dialog->okButton, Qt::LeftButton);
        else if (how == 1)
            QTest::mouseClick(f.dialog->cancelButton, Qt::LeftButton);
        else
            f.dialog->close();
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.main.values.otherCommands, taken ? before + QStringList{"load"} : before);
        QVERIFY(f.env.boxes.boxes.isEmpty());
    }
};

QTEST_MAIN(TestOtherCommands)
#include "test_other_commands.moc"

/*
 * Checks that server settings survive a trip to disk and back. Each case is written as lines,
 * loaded through the load window into a test main form, compared field by field, and written again
 * to give the same bytes. The data method builds the settings and adds each set twice, once for
 * the game folder's writer and once for the chosen folder's. The test method picks the writer, the
 * path and the window's choices from that one flag, so the first and second writes can be compared
 * byte for byte.
 */
#include "core/init_writer.h"
#include "core/ui/load_config_dialog.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "memory_main_form.h"
#include "settings_fields.h"
#include "test_env.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Every field as "field=value", so that a difference names the field.
QStringList describe(const core::ServerSettings &s)
{
    QStringList out;
    for (const auto &[field, value] : test::fieldsOf(s))
        out << field + QLatin1Char('=') + value;
    return out;
}

// Fills the name, the public word, the player count and two rotation rows, and leaves the rest at
// the defaults of ServerSettings. The cases start from this and change only what they are about.
// The public word is text and not a bool, so a caller has to pass it as it would stand in the
// settings.
core::ServerSettings minimal(const QString &publicServer)
{
    core::ServerSettings s;
    s.serverName = QStringLiteral("Lan");
    s.publicServer = publicServer;
    s.maxPlayers = QStringLiteral("8");
    // A rotation row is one string: the map, a blank, then the game type in double quotes.
    s.rotation = {QStringLiteral("bloodgulch \"ctf\""), QStringLiteral("sidewinder \"slayer\"")};
    return s;
}

}   // namespace

// Lets addColumn and QFETCH carry the settings as a column type. The macro has to stand at global
// scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(core::ServerSettings)

class TestRoundTrip : public QObject {
    Q_OBJECT
private slots:
    // QTest finds this by its name, the test's name with _data added, and runs the test once for
    // each row made here.
    void readsBackWhatWasWritten_data()
    {
        // The values of a row are streamed in the order of these columns: the settings first, then
        // the flag.
        QTest::addColumn<core::ServerSettings>("settings");
        QTest::addColumn<bool>("chosenFolder");
        // Each file as both writers make it: the game folder's, then one saved elsewhere.
        const auto both = [](const char *name, const core::ServerSettings &settings) {
            QTest::addRow("%s, game folder", name) << settings << false;
            QTest::addRow("%s, chosen folder", name) << settings << true;
        };

        both("public, minimal", minimal(QStringLiteral("True")));

        core::ServerSettings full = minimal(QStringLiteral("False"));
        // The two blanks inside the name must both come back, so nothing on the way may fold them
        // into one.
        full.serverName = QStringLiteral("Friday Night  Lan");
        full.maxPlayers = QStringLiteral("16");
        full.serverPassword = QStringLiteral("pass1234");
        full.rconPassword = QStringLiteral("rc");
        full.motdName = QStringLiteral("motd.txt");
        // The rotation becomes four rows, with bloodgulch in it twice under different game types.
        // Order and repeats both have to be kept.
        full.rotation.prepend(QStringLiteral("dangercanyon \"king\""));
        full.rotation.append(QStringLiteral("bloodgulch \"oddball\""));
        both("private, passwords, motd, longer rotation", full);

        core::ServerSettings advanced = minimal(QStringLiteral("True"));
        advanced.advanced = test::everyAdvancedOption();
        both("every advanced option", advanced);

        // Each field of the table set to a value of its own (its member's name, cut to its box): a
        // row the writers leave out, or one the reader does not take, reads back without it.
        core::ServerSettings everyField = minimal(QStringLiteral("False"));
        everyField.advanced.includeAdvanced = 1;
        // Fills the fields through the table's pointers to members, so a new row gets into this
        // case by itself. If it sets a member not listed below, the comparison there fails until
        // its value is added.
        for (const core::InitSetting &setting : core::initSettings()) {
            // Text is cut to the box: serverPassword becomes serverPa, its first 8 characters. A
            // negative boxLength gives 100 instead, which leaves these member names whole. The
            // PublicWord row is passed over, as a member's name is no True or False, and keeps the
            // False from minimal.
            for (const core::SettingField &field : setting.fields())
                if (field.text && setting.take != core::Take::PublicWord)
                    everyField.*field.text = QString(field.member).left(field.boxLength < 0 ? 100 : field.boxLength);
                else if (field.advancedText)
                    everyField.advanced.*field.advancedText = QString(field.member).left(field.boxLength);
                else if (field.tick)
                    everyField.advanced.*field.tick = 1;
            // A row can have a tick of its own besides those of its fields. A null pointer to
            // member means it has none.
            if (setting.tick.tick)
                everyField.advanced.*setting.tick.tick = 1;
        }
        // Spells out the result, so that the case cannot shrink unnoticed: a row gone from the
        // table would leave its member unset here. The parentheses keep the macro from splitting
        // the braces at their commas. A failure returns from this method, and the cases below are
        // then not added.
        QCOMPARE(everyField, (core::ServerSettings{.serverName = QStringLiteral("serverName"),
                                                   .publicServer = QStringLiteral("False"),
                                                   .maxPlayers = QStringLiteral("maxPlayers"),
                                                   .serverPassword = QStringLiteral("serverPa"),
                                                   .rconPassword = QStringLiteral("rconPass"),
                                                   .motdName = QStringLiteral("motdName"),
                                                   .rotation = minimal(QString()).rotation,
                                                   .advanced = {.includeAdvanced = 1,
                                                                .logEnabled = 1,
                                                                .banEnabled = 1,
                                                                .banCount = QStringLiteral("ba"),
                                                                .cooldownEnabled = 1,
                                                                .cooldownSeconds = QStringLiteral("cool"),
                                                                .graceEnabled = 1,
                                                                .graceLimit = QStringLiteral("gr"),
                                                                .penaltyEnabled = 1,
                                                                .firstPenalty = QStringLiteral("firstPenalty"),
                                                                .secondPenalty = QStringLiteral("secondPenalty"),
                                                                .thirdPenalty = QStringLiteral("thirdPenalty"),
                                                                .fourthPenalty = QStringLiteral("fourthPenalty")},
                                                   .mapcycleTimeout = QStringLiteral("mapcycleTimeout"),
                                                   .otherCommands = {}}));
        both("every field of the table", everyField);

        // The advanced part is on with no option under it set, and must still read back as on.
        core::ServerSettings loggingOnly = minimal(QStringLiteral("False"));
        loggingOnly.advanced.includeAdvanced = 1;
        both("advanced, logging off, nothing else", loggingOnly);

        // The penalty tick has to come back by itself, with no list to show that it was set.
        core::ServerSettings emptyPenalty = minimal(QStringLiteral("True"));
        emptyPenalty.advanced.includeAdvanced = 1;
        emptyPenalty.advanced.penaltyEnabled = 1;
        emptyPenalty.advanced.graceEnabled = 1;
        emptyPenalty.advanced.graceLimit = QStringLiteral("9");
        both("penalty with four empty lists", emptyPenalty);

        // Values that pass every check come back as they were written, whatever they hold.
        core::ServerSettings keyWords = minimal(QStringLiteral("True"));
        // A reader that looked for a key anywhere in a line would take these values for commands.
        keyWords.serverPassword = QStringLiteral("sv_motd");
        keyWords.rconPassword = QStringLiteral("sv_name");
        keyWords.motdName = QStringLiteral("sv_public 0");
        both("passwords and a message file named like keys", keyWords);

        core::ServerSettings blanks = minimal(QStringLiteral("False"));
        // Trimming, or splitting at white space, would change these values. The second password is
        // nothing but a tab, and must not come back empty.
        blanks.serverName = QStringLiteral("\t Two  Words ");
        blanks.maxPlayers = QStringLiteral(" 8");
        blanks.serverPassword = QStringLiteral(" a b ");
        blanks.rconPassword = QStringLiteral("\t");
        blanks.motdName = QStringLiteral("my message.txt");
        blanks.rotation = {QStringLiteral(" bloodgulch \"ctf\" "), QStringLiteral("a\tb")};
        both("blanks and tabs at either end and inside", blanks);

        core::ServerSettings kept = minimal(QStringLiteral("True"));
        kept.mapcycleTimeout = QStringLiteral("15");
        // Four lines, so the box in the test speaks of 4 lines kept. The last one is a known key
        // in capitals with a value, yet it must stay here and leave serverName alone.
        kept.otherCommands = {QStringLiteral("sv_log_echo_chat 1"), QStringLiteral("  # a comment "),
                              QStringLiteral("load"), QStringLiteral("SV_NAME loud")};
        both("the time-out and other commands of a loaded file", kept);

        core::ServerSettings longValues = minimal(QStringLiteral("True"));
        // The name has exactly kTextBoxLength characters, so a limit that is off by one would cut
        // it. The row added below has 100004 characters: three before the run of g, the 100000,
        // and the closing quote.
        longValues.serverName = QString(core::kTextBoxLength, QLatin1Char('n'));
        longValues.rotation.append(QStringLiteral("m \"") + QString(100000, QLatin1Char('g')) + QLatin1Char('"'));
        both("a name as long as its box, a row longer than any box", longValues);
    }
    // Written, read back into the main window, and written again from what was read: the same
    // settings and the same bytes.
    void readsBackWhatWasWritten()
    {
        QFETCH(core::ServerSettings, settings);
        QFETCH(bool, chosenFolder);
        test::TestEnv env;
        env.installGame();
        // The maps that the rotation rows name, with a for the row that has a tab inside and m for
        // the very long one.
        env.addMaps({QStringLiteral("bloodgulch"), QStringLiteral("sidewinder"), QStringLiteral("dangercanyon"),
                     QStringLiteral("a"), QStringLiteral("m")});
        // Kept as a Windows path, since that is what is typed into the window. hostPath turns it
        // into the host's own path wherever the test itself touches the disk.
        const QString file = chosenFolder ? QStringLiteral("C:\\Servers\\lan.txt")
                                          : platform::joinWindows(platform::haloDir(), QStringLiteral("init.txt"));
        QDir().mkpath(platform::hostPath(QStringLiteral("C:\\Servers")));
        const auto linesOf = [&](const core::ServerSettings &s) {
            return chosenFolder ? core::chosenFolderLines(s) : core::defaultFolderLines(s);
        };
        QCOMPARE(platform::writeLines(platform::hostPath(file), linesOf(settings)).number, 0);
        const QByteArray written = test::readFile(platform::hostPath(file));

        test::MemoryMainForm main;
        core::LoadConfigDialog dialog(main);
        dialog.show();
        // Entry 1 goes with a typed path. Entry 0 loads from the game folder, so the path box is
        // left empty for it.
        dialog.loadFromCombo->setCurrentIndex(chosenFolder ? 1 : 0);
        dialog.specifiedPathEdit->setText(chosenFolder ? file : QString());
        // Queued before the click, because mouseClick returns only after the window has handled
        // it, boxes included.
        env.boxes.queueAnswer(platform::Answer::Yes);
        QTest::mouseClick(dialog.loadFileButton, Qt::LeftButton);
        QCOMPARE(env.boxes.texts().last(),
                 QStringLiteral("Import Has Been Completed Successfully!") +
                     (settings.otherCommands.isEmpty()
                          ? QString()
                          : QStringLiteral("\r\n\r\n%1 lines were kept as other commands (Configuration, Other "
                                           "Commands...): they are written back as they stand.")
                                .arg(settings.otherCommands.size())));

        // Starts from what was written, then takes in the two differences that the trip may make.
        core::ServerSettings expected = settings;
        if (chosenFolder)
            expected.motdName.clear();   // that writer leaves the message of the day out
        // The box shows its own True or False for every word of the public listing.
        expected.publicServer =
            core::readsAsPublic(expected.publicServer).value() ? QStringLiteral("True") : QStringLiteral("False");
        const core::ServerSettings read = main.settings();
        QCOMPARE(describe(read), describe(expected));

        const QString again = env.root() + QStringLiteral("/again.txt");
        QCOMPARE(platform::writeLines(again, linesOf(read)).number, 0);
        // Catches what the comparison of fields cannot, such as another order of lines. The
        // motdName cleared above does no harm here, as the chosen folder's writer leaves it out
        // both times.
        QCOMPARE(test::readFile(again), written);
    }
};

// Makes a main function with the application object that the widgets need. The class is declared
// in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestRoundTrip)
#include "test_round_trip.moc"

// The rules of the check: which release is newer, the update information read into a value, the
// size as a number, outcomes and their boxes, the progress model, and which processes count as the
// main program.
#include "update/check_rules.h"
#include "update/http_fetch.h"
#include "update/manifest.h"
#include "update/outcome.h"
#include "update/process_match.h"
#include "update/progress_model.h"
#include "update/release_version.h"
#include "update/signature.h"

#include <QtTest>
#include <cerrno>
#include <cmath>
#include <limits>

using namespace update;

// The test tables below hold values of this enum in columns. QtTest carries column values through
// Qt's meta-type system, which this line makes the enum known to.
Q_DECLARE_METATYPE(update::What)

namespace {

// An empty cell means that the signed comment carries no numbers. A text that is not three dotted
// numbers ends up the same way, because parseDotted refuses it.
std::optional<ReleaseVersion> numbersOf(const QString &text)
{
    return text.isEmpty() ? std::nullopt : parseDotted(text);
}

}   // namespace

// Checks the updater's decisions as plain functions of their input, without a server, a window or
// a running process. QtTest finds the slots through the meta-object; a slot whose name ends in
// _data fills a table, and the slot of the same name without that ending runs once for each row. A
// column's name and type must match the QFETCH that reads it, or the test aborts at run time.
class CheckRules : public QObject {
    Q_OBJECT
private slots:
    // Which release is newer. The installed one is learnt from what Tolvane recorded (the version
    // text and the dotted release), never below the release this updater came with; the offered one
    // from the signed update information (its first line, with the numbers of its signed comment).
    void releases_data()
    {
        QTest::addColumn<QString>("offeredLine");
        QTest::addColumn<QString>("offeredNumbers");   // signed in the comment; empty: none
        QTest::addColumn<QString>("recordedVersion");
        QTest::addColumn<QString>("recordedRelease");
        QTest::addColumn<QString>("own");   // the release this updater came with
        QTest::addColumn<bool>("newer");
        // The members stand in the order of the columns above, and the loop below streams them in
        // that order. Swapping two of the texts would still compile and would test something else.
        const struct {
            const char *name, *line, *numbers, *version, *release, *own;
            bool newer;
        } rows[] = {
            // Three-digit texts, as every release so far wrote them.
            {"next revision", "114", "", "113", "1.1.3", "1.1.3", true},
            {"next revision, text alone", "114", "", "113", "", "1.1.3", true},
            {"equal", "114", "", "114", "1.1.4", "1.1.3", false},
            {"older", "113", "", "114", "", "1.1.3", false},
            {"empty latest", "", "", "113", "", "1.1.3", false},
            // Nothing recorded (installed, never started): the updater's own release is the floor.
            {"never recorded, newer", "114", "", "", "", "1.1.3", true},
            {"never recorded, older than its own", "112", "1.1.2", "", "", "1.1.3", false},
            {"never recorded, its own", "113", "1.1.3", "", "", "1.1.3", false},
            {"an older Tolvane's record, the updater's own offered", "113", "", "112", "", "1.1.3", false},
            // An offer whose numbers are unknown is never newer, whatever the texts.
            {"two characters", "12", "", "113", "1.1.3", "1.1.3", false},
            {"trailing blank", "114 ", "", "114", "1.1.4", "1.1.3", false},
            {"letters", "a", "", "B", "", "1.1.3", false},
            {"four digits unsigned", "1115", "", "1110", "1.1.10", "1.1.3", false},
            {"numbers of another text", "114", "2.0.0", "113", "1.1.3", "1.1.3", true},
            // The record agrees with itself: it names the installed release, above the updater's own.
            {"1.1.9 to a recorded 1.1.10", "119", "1.1.9", "1110", "1.1.10", "1.1.3", false},
            {"1.1.11 to a recorded 1.1.10", "1111", "1.1.11", "1110", "1.1.10", "1.1.3", true},
            {"1.9.9 to a recorded 1.10.0", "199", "1.9.9", "1100", "1.10.0", "1.1.3", false},
            {"2.0.0 to a recorded 1.10.0", "200", "2.0.0", "1100", "1.10.0", "1.1.3", true},
            {"1.1.9 to a recorded 1.2.0", "119", "1.1.9", "120", "1.2.0", "1.1.3", false},
            // A record that does not agree with itself, or has no dotted release, counts as the
            // highest release it could stand for: 1110 as 11.1.0, 1100 as 11.0.0.
            {"1.1.9 to 1110 alone", "119", "1.1.9", "1110", "", "1.1.3", false},
            {"1.9.9 to 1100 alone", "199", "1.9.9", "1100", "", "1.1.3", false},
            {"11.0.1 to 1100 alone", "1101", "11.0.1", "1100", "", "1.1.3", true},
            {"1.1.9 to 113 beside a foreign 1.1.10", "119", "1.1.9", "113", "1.1.10", "1.1.3", false},
            {"1.1.4 to 113 beside a damaged release", "114", "1.1.4", "113", "1.1", "1.1.3", true},
            {"1.1.9 to a dotted release alone", "119", "1.1.9", "", "1.1.10", "1.1.3", false},
            {"1.1.4 to a record of no release", "114", "1.1.4", "x", "y", "1.1.3", true},
        };
        // A const char * streamed into a row is stored as a QString, which is what the text
        // columns were declared with.
        for (const auto &row : rows)
            QTest::newRow(row.name) << row.line << row.numbers << row.version << row.release << row.own << row.newer;
        // The numbers outgrow a digit: each pair in both directions, recorded by the older or the
        // newer release and with the updater of the same.
        const struct {
            const char *older, *newer;
        } pairs[] = {{"1.1.9", "1.1.10"}, {"1.9.9", "1.10.0"}, {"1.10.0", "2.0.0"}};
        // Run together, 1.1.9 is "119" and 1.1.10 is "1110", but 1.10.0 is "1100" and 2.0.0 is
        // "200". Read as plain numbers, the last pair would come out the wrong way round, so the
        // dotted numbers have to decide.
        for (const auto &pair : pairs) {
            // The optional is dereferenced unchecked, so the texts in the table must be valid
            // dotted versions.
            const auto older = *parseDotted(QString::fromLatin1(pair.older));
            const auto newer = *parseDotted(QString::fromLatin1(pair.newer));
            // The older release is both the recorded one and the updater's own, so an offer of the
            // newer one must win.
            QTest::addRow("%s offered to %s", pair.newer, pair.older)
                << runTogether(newer) << dotted(newer) << runTogether(older) << dotted(older) << dotted(older) << true;
            // The same pair turned round: going back to an older release is never an update.
            QTest::addRow("%s offered to %s", pair.older, pair.newer)
                << runTogether(older) << dotted(older) << runTogether(newer) << dotted(newer) << dotted(newer) << false;
            QTest::addRow("%s offered to itself", pair.newer)
                << runTogether(newer) << dotted(newer) << runTogether(newer) << dotted(newer) << dotted(newer) << false;
        }
    }
    void releases()
    {
        QFETCH(QString, offeredLine);
        QFETCH(QString, offeredNumbers);
        QFETCH(QString, recordedVersion);
        QFETCH(QString, recordedRelease);
        QFETCH(QString, own);
        QFETCH(bool, newer);
        // With "114" and no signed numbers, the three digits give 1.1.4. A longer text such as
        // "1115" has no single reading, so without signed numbers it yields no release to offer.
        const auto offered = offeredRelease(offeredLine, numbersOf(offeredNumbers));
        // The installed release is the higher of the recorded one and the updater's own: a record
        // of 112 beside an own release of 1.1.3 gives 1.1.3, so an offered 113 is not newer. The
        // function is written with its namespace because the fetched variable of the same name
        // hides it here.
        const ReleaseVersion installed =
            installedFloor(*parseDotted(own), update::recordedRelease(recordedVersion, recordedRelease));
        QCOMPARE(isNewer(offered, installed), newer);
    }

    void dottedVersions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("1.1.3") << "1.1.3" << true;
        QTest::newRow("1.10.0") << "1.10.0" << true;
        QTest::newRow("0.0.0") << "0.0.0" << true;
        // Six digits are the most a single number may have; the next row, with seven, is refused.
        QTest::newRow("six digits") << "999999.0.1" << true;
        QTest::newRow("seven digits") << "1000000.0.1" << false;
        QTest::newRow("two numbers") << "1.1" << false;
        QTest::newRow("four numbers") << "1.1.3.0" << false;
        // Leading zeros are refused so that each release has one spelling. Without that rule
        // "1.01.3" and "1.1.3" would be the same release under two texts.
        QTest::newRow("leading zero") << "1.01.3" << false;
        QTest::newRow("empty number") << "1..3" << false;
        QTest::newRow("sign") << "1.+1.3" << false;
        QTest::newRow("blank") << "1.1.3 " << false;
        QTest::newRow("run together") << "113" << false;
        // U+0663 is the Arabic-Indic digit three. Unicode counts it as a digit, so a check by
        // character class would let it through; only 0 to 9 are accepted.
        QTest::newRow("arabic digits") << QString::fromUtf8("1.1.\u0663") << false;
    }
    void dottedVersions()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto version = parseDotted(text);
        QCOMPARE(version.has_value(), valid);
        // A valid text must come back unchanged from its numbers, which holds because there is
        // just one spelling for each release.
        if (valid)
            QCOMPARE(dotted(*version), text);
        // From here on the checks do not depend on the row and are simply repeated with each one.
        QCOMPARE(runTogether({1, 10, 0}), QStringLiteral("1100"));
        QCOMPARE(fromThreeDigits(u"114"), std::optional(ReleaseVersion{1, 1, 4}));
        // Four digits can be divided in more than one way, so the three-digit reading refuses them
        // instead of guessing.
        QVERIFY(!fromThreeDigits(u"1110"));
        QVERIFY(!fromThreeDigits(u"11a"));
        // The highest release a version text could be.
        QCOMPARE(highestRunTogether(u"113"), std::optional(ReleaseVersion{1, 1, 3}));
        // "1110" could be 1.1.10, 1.11.0 or 11.1.0. The largest is taken, so that an unclear
        // record can hold an update back but cannot cause a step down to an older release.
        QCOMPARE(highestRunTogether(u"1110"), std::optional(ReleaseVersion{11, 1, 0}));
        // The only division of "1001" in which no number starts with a needless zero is 10, 0 and
        // 1; 1.00.1 and 1.0.01 are ruled out.
        QCOMPARE(highestRunTogether(u"1001"), std::optional(ReleaseVersion{10, 0, 1}));   // no leading zero
        // The first number takes the six digits it may have, 123456. Of the remaining "7890" the
        // second takes 789 and leaves one digit, 0, for the third.
        QCOMPARE(highestRunTogether(u"1234567890"), std::optional(ReleaseVersion{123456, 789, 0}));
        // Two digits cannot fill three numbers.
        QVERIFY(!highestRunTogether(u"10"));
        QCOMPARE(highestRunTogether(u"1000"), std::optional(ReleaseVersion{10, 0, 0}));
        // Each way to divide four zeros leaves one number written "00", so there is no reading at
        // all.
        QVERIFY(!highestRunTogether(u"0000"));
        QVERIFY(!highestRunTogether(u"1 3"));
    }

    // The verified bytes read into a value: the labels' items before the first fault, the bar's
    // maximum, and the fault with its number.
    void manifests_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("items");
        QTest::addColumn<float>("barMaximum");   // 0: none
        QTest::addColumn<What>("fault");   // NoUpdate: none, a whole value
        QTest::addColumn<int>("number");
        const QByteArray five = "114\r\n2024-03-01\r\n5000\r\nTwo new maps\r\nhttp://127.0.0.1/Setup.exe\r\n";
        QTest::newRow("five lines") << five << 5 << 5000.0f << What::NoUpdate << 0;
        // Dropping the last two bytes removes only the closing line break; the address is still
        // complete.
        QTest::newRow("no break after the fifth") << five.chopped(2) << 5 << 5000.0f << What::NoUpdate << 0;
        QTest::newRow("sixth line ignored") << five + "999\r\nmore\r\n" << 5 << 5000.0f << What::NoUpdate << 0;
        // replace() changes the array in place, so it works on a copy and leaves the text of the
        // other rows alone.
        QByteArray bare = five;
        bare.replace("\r\n", "\n");
        QTest::newRow("bare line feeds end lines") << bare << 5 << 5000.0f << What::NoUpdate << 0;
        QTest::newRow("empty") << QByteArray() << 0 << 0.0f << What::ItemMissing << 380;
        // The size line is sound, so the bar already has its maximum although the fourth and fifth
        // items are missing.
        QTest::newRow("three lines") << QByteArray("114\r\nnow\r\n5000\r\n") << 3 << 5000.0f << What::ItemMissing
                                     << 380;
        QTest::newRow("four lines") << QByteArray("114\r\nnow\r\n5000\r\ninfo") << 4 << 5000.0f << What::ItemMissing
                                    << 380;
        // Builds a manifest that is sound except for the size or the address under test, so that a
        // fault can come only from these.
        const auto withSize = [](const QByteArray &size, const QByteArray &address = "http://x/Setup.exe") {
            return "114\r\nnow\r\n" + size + "\r\ninfo\r\n" + address + "\r\n";
        };
        // A faulty size ends the reading at once: three items are kept, the size among them, and
        // the info and the address are not.
        QTest::newRow("size zero") << withSize("0") << 3 << 0.0f << What::SizeNotAboveZero << 380;
        QTest::newRow("size negative") << withSize("-5") << 3 << 0.0f << What::SizeNotAboveZero << 380;
        QTest::newRow("size in letters") << withSize("lots") << 3 << 0.0f << What::SizeNotANumber << 13;
        QTest::newRow("size beyond a single")
            << withSize(QByteArray(40, '9')) << 3 << 0.0f << What::SizeBeyondRange << 6;
        // A number, but no whole count of bytes: the bar has its maximum, no offer is made.
        QTest::newRow("size with a point") << withSize("5000.0") << 5 << 5000.0f << What::SizeNotWhole << 2019;
        QTest::newRow("size with blanks") << withSize(" 5000") << 5 << 5000.0f << What::SizeNotWhole << 2019;
        // The address is judged last, so all five items and the bar's maximum are there although
        // no offer can be made.
        QTest::newRow("ftp address") << withSize("5000", "ftp://x/Setup.exe") << 5 << 5000.0f << What::AddressUnusable
                                     << int(fetchError::UnsupportedScheme);
        QTest::newRow("no address") << withSize("5000", "") << 5 << 5000.0f << What::AddressUnusable
                                    << int(fetchError::InvalidAddress);
        // 3000000000 is above 2147483647, the largest signed 32-bit number, so a size kept in an
        // int would fail here.
        QTest::newRow("beyond 32 bits") << withSize("3000000000") << 5 << 3e9f << What::NoUpdate << 0;
    }
    void manifests()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, items);
        QFETCH(float, barMaximum);
        QFETCH(What, fault);
        QFETCH(int, number);
        // The decimal separator is passed in, so the result does not depend on the locale of the
        // machine that runs the test.
        const ManifestRead read = readManifest(bytes, u'.');
        QCOMPARE(read.items.size(), items);
        // No maximum and a maximum of 0 look alike here; the table can use 0 for "none" because a
        // size of zero is refused.
        QCOMPARE(read.barMaximum.value_or(0.0f), barMaximum);
        if (fault == What::NoUpdate) {
            QVERIFY(read.manifest());
            QCOMPARE(read.manifest()->version, read.items[0]);
            QCOMPARE(read.manifest()->sizeText, read.items[2]);
            // The expected size is taken from the float column, which works only for sizes a float
            // holds exactly. 3000000000 does, being 512 times 5859375, which fits in a float's 24
            // bits.
            QCOMPARE(read.manifest()->size, qint64(barMaximum));
            QCOMPARE(read.manifest()->address, read.items[4]);
            return;
        }
        // This check comes before the variant is read, since std::get throws when it holds another
        // type.
        QVERIFY(!read.manifest());
        const Outcome &outcome = std::get<Outcome>(read.result);
        QCOMPARE(outcome.what(), fault);
        QCOMPARE(outcome.failure().number, number);
    }

    // The bytes e9, 93 and 94 are é and the two curly quotes in Windows-1252, while as UTF-8 they
    // would be invalid. The blanks around the date must survive.
    void manifestItemsAsWritten()
    {
        // 8-bit text in the system's code page, nothing trimmed.
        const ManifestRead read = readManifest("114\r\n 1 May \r\n7\r\ncaf\xe9 \x93maps\x94\r\nhttp://x/S.exe", u'.');
        QVERIFY(read.manifest());
        QCOMPARE(read.manifest()->date, QStringLiteral(" 1 May "));
        QCOMPARE(read.manifest()->info, QString::fromUtf8("café \u201cmaps\u201d"));
        // With a comma as separator "1,5" is the number 1.5. Only the bar's maximum is compared,
        // because 1.5 is no whole count of bytes and makes no offer.
        QCOMPARE(readManifest("114\r\nnow\r\n1,5\r\ni\r\nhttp://x/\r\n", u',').barMaximum, std::optional(1.5f));
    }

    void singles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("point");
        QTest::addColumn<float>("value");   // NaN: refused
        QTest::addColumn<What>("refusal");
        // Not-a-number can mark a refusal because none of the accepted texts has it as its value.
        const float refused = std::nanf("");
        QTest::newRow("bytes") << "5242880" << QChar('.') << 5242880.0f << What::NoUpdate;
        QTest::newRow("blanks around") << "  12 " << QChar('.') << 12.0f << What::NoUpdate;
        QTest::newRow("negative") << "-5" << QChar('.') << -5.0f << What::NoUpdate;
        QTest::newRow("decimal point") << "1.5" << QChar('.') << 1.5f << What::NoUpdate;
        QTest::newRow("decimal comma") << "1,5" << QChar(',') << 1.5f << What::NoUpdate;
        QTest::newRow("beyond 32 bits") << "3000000000" << QChar('.') << 3e9f << What::NoUpdate;
        // 16777217 is 2^24 + 1, the first whole number a float cannot hold. It lies halfway
        // between two floats and is rounded to the even one, 16777216.
        QTest::newRow("rounds to single") << "16777217" << QChar('.') << 16777216.0f << What::NoUpdate;
        QTest::newRow("letters") << "abc" << QChar('.') << refused << What::SizeNotANumber;
        QTest::newRow("empty") << "" << QChar('.') << refused << What::SizeNotANumber;
        QTest::newRow("trailing text") << "12 bytes" << QChar('.') << refused << What::SizeNotANumber;
        // The comma is refused when the separator is a point, so it is not skipped as a mark
        // between groups of digits.
        QTest::newRow("other separator") << "1,5" << QChar('.') << refused << What::SizeNotANumber;
        QTest::newRow("two points") << "1.2.3" << QChar('.') << refused << What::SizeNotANumber;
        // Common number parsers accept "1e5" as 100000; this one must not.
        QTest::newRow("exponent") << "1e5" << QChar('.') << refused << What::SizeNotANumber;
        QTest::newRow("sign alone") << "-" << QChar('.') << refused << What::SizeNotANumber;
        // Forty nines are about 1e40, above a float's largest value of about 3.4e38. The text is a
        // number all the same, so the refusal differs from that of letters.
        QTest::newRow("too large") << QString(40, '9') << QChar('.') << refused << What::SizeBeyondRange;
    }
    void singles()
    {
        QFETCH(QString, text);
        QFETCH(QChar, point);
        QFETCH(float, value);
        QFETCH(What, refusal);
        const auto read = readSingle(text, point);
        // isnan() is needed because not-a-number is unequal even to itself, so a plain comparison
        // would not recognise the mark.
        if (std::isnan(value)) {
            QVERIFY(std::holds_alternative<What>(read));
            QCOMPARE(std::get<What>(read), refusal);
        } else {
            QVERIFY(std::holds_alternative<float>(read));
            QCOMPARE(std::get<float>(read), value);
        }
    }

    // Every outcome: the box that tells it, its number, and what follows.
    void outcomes_data()
    {
        QTest::addColumn<What>("what");
        // Only What is declared as a meta-type above, so the values of Report travel through the
        // table as int.
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("number");   // for the fixed ones
        QTest::addColumn<bool>("checkAgain");
        QTest::addColumn<bool>("ends");
        // The last two columns sort the outcomes into three groups: those after which a new check
        // may follow, those that end the updater, and faults, which do neither. No row sets both.
        QTest::newRow("no update") << What::NoUpdate << int(Report::NoUpdate) << 0 << true << false;
        QTest::newRow("declined") << What::Declined << int(Report::Nothing) << 0 << true << false;
        QTest::newRow("kept for later") << What::KeptForLater << int(Report::KeptForLater) << 0 << true << false;
        QTest::newRow("started") << What::InstallerStarted << int(Report::Nothing) << 0 << false << true;
        QTest::newRow("cancelled") << What::Cancelled << int(Report::Nothing) << 0 << false << true;
        QTest::newRow("window closed") << What::WindowClosed << int(Report::Nothing) << 0 << false << true;
        QTest::newRow("item missing") << What::ItemMissing << int(Report::NotConnected) << 380 << false << false;
        QTest::newRow("size not above zero")
            << What::SizeNotAboveZero << int(Report::NotConnected) << 380 << false << false;
        QTest::newRow("size not a number")
            << What::SizeNotANumber << int(Report::UnexpectedError) << 13 << false << false;
        QTest::newRow("size beyond range")
            << What::SizeBeyondRange << int(Report::UnexpectedError) << 6 << false << false;
        // A failed transfer has no fixed number, so of() leaves it at 0. The real number comes in
        // through failed(), which messageTexts() covers.
        QTest::newRow("transfer") << What::TransferFailed << int(Report::UnexpectedError) << 0 << false << false;
        QTest::newRow("installer unverified")
            << What::InstallerUnverified << int(Report::UnexpectedError) << 0 << false << false;
    }
    void outcomes()
    {
        QFETCH(What, what);
        QFETCH(int, report);
        QFETCH(int, number);
        QFETCH(bool, checkAgain);
        QFETCH(bool, ends);
        const Outcome outcome = Outcome::of(what);
        QCOMPARE(int(outcome.report()), report);
        QCOMPARE(outcome.failure().number, number);
        QCOMPARE(outcome.checkAgain(), checkAgain);
        QCOMPARE(outcome.endsUpdater(), ends);
        // A notice exists exactly when there is something to report. As a failed comparison leaves
        // the function, the dereferences below are reached only with a notice present.
        QCOMPARE(outcome.notice().has_value(), report != int(Report::Nothing));
        if (report == int(Report::NotConnected)) {
            QCOMPARE(outcome.notice()->icon, platform::Icon::Exclamation);
            QCOMPARE(outcome.notice()->text, notConnectedText());
        }
    }

    void messageTexts()
    {
        // The description holds "%1" on purpose: a text put together by repeated arg() calls could
        // fill that marker in, but the description must appear as it was given.
        const Outcome error = Outcome::failed(What::TransferFailed, {404, QStringLiteral("Not %1 Found")});
        QCOMPARE(error.notice()->icon, platform::Icon::Critical);
        // The texts are compared character for character, line breaks included, so a change of
        // wording in the updater has to be made here too.
        QCOMPARE(error.notice()->text, QStringLiteral("An unexpected error has occured. Please note down the error "
                                                      "code and contact me via my website chat, or via xfire stating "
                                                      "the error code number, thank you.\r\n\r\nError Number: 404\r\n"
                                                      "Error Description: Not %1 Found"));
        // Number 13 from the outcome table must bring its description with it, giving the same
        // text as one built by hand from both.
        QCOMPARE(Outcome::of(What::SizeNotANumber).notice()->text, unexpectedErrorText({13, "Type mismatch"}));
        const Prompt offer = promptFor(Topic::Offer, QStringLiteral("114"));
        QCOMPARE(offer.icon, platform::Icon::Information);
        QCOMPARE(offer.text, QStringLiteral("An new update is available!\r\nVersion: 114\r\n\r\n"
                                            "Do you want to download the latest version now?"));
        QCOMPARE(Outcome::of(What::NoUpdate).notice()->text,
                 QStringLiteral("No update is available at the moment, please try again soon!"));
        QCOMPARE(promptFor(Topic::StopDownload).text, QStringLiteral("Are you sure you want to stop the download?"));
        // The question before the main program is closed names it and what is lost.
        const Prompt close = promptFor(Topic::CloseMainProgram);
        QCOMPARE(close.icon, platform::Icon::Question);
        // Only the parts the user depends on are looked for, so the rest of the question may be
        // reworded freely.
        QVERIFY(close.text.contains(QStringLiteral("Tolvane")));
        QVERIFY(close.text.contains(QStringLiteral("Settings not yet written with \"Create Server List\"")));
        // Each question after the download says what it stops.
        QVERIFY(promptFor(Topic::StopVerification).text.contains(QStringLiteral("verified")));
        QVERIFY(promptFor(Topic::StopClosing).text.contains(QStringLiteral("asked to close")));
        QVERIFY(promptFor(Topic::KeptForLater).text.contains(QStringLiteral("\"Check Now\"")));
    }

    void exactSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("size");   // -1: no size
        QTest::newRow("bytes") << "5242880" << qint64(5242880);
        // Cut down to 32 bits this size would become 4294716974, or -250322 when signed, so a
        // narrowing anywhere on the way shows up.
        QTest::newRow("beyond 32 bits") << "17179618862" << qint64(17179618862);
        // Eighteen nines still fit in a qint64, whose largest value, 9223372036854775807, has
        // nineteen digits. Refusing nineteen digits outright means that no accepted text can
        // overflow.
        QTest::newRow("eighteen digits") << QString(18, '9') << qint64(999999999999999999);
        QTest::newRow("nineteen digits") << QString(19, '9') << qint64(-1);
        // Unlike the reading for the progress bar, which accepts blanks around the number, the
        // exact count takes digits alone.
        QTest::newRow("blank before") << " 5000" << qint64(-1);
        QTest::newRow("sign") << "+5000" << qint64(-1);
        QTest::newRow("decimal point") << "5000.0" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("arabic digits") << QString::fromUtf8("\u0665") << qint64(-1);
    }
    void exactSizes()
    {
        QFETCH(QString, text);
        QFETCH(qint64, size);
        QCOMPARE(exactByteCount(text).value_or(-1), size);
    }

    void timeLimits()
    {
        // A generous floor for small installers, then time in proportion to the size.
        QCOMPARE(installerTimeLimitMs(0), 600000);
        QCOMPARE(installerTimeLimitMs(1000), 600000);
        // One GiB is 1073741824 bytes; at 32768 bytes a second that takes 32768 seconds, or
        // 32768000 ms. The two small sizes above stay at the floor of ten minutes.
        QCOMPARE(installerTimeLimitMs(qint64(1) << 30), 32768000);
        QVERIFY(installerTimeLimitMs(qint64(4) << 30) > installerTimeLimitMs(qint64(1) << 30));
        // The limit is an int, so a size too large for it must stop at the largest int. A plain
        // multiplication by 1000 would already overflow 64 bits here.
        QCOMPARE(installerTimeLimitMs(std::numeric_limits<qint64>::max()), std::numeric_limits<int>::max());
    }

    void freeSpace()
    {
        // Exactly as much space as needed is enough, and number 0 stands for no failure. The next
        // case has one byte less and must fail.
        QCOMPARE(freeSpaceFailure(5000, 5000, "C:\\Tolvane").number, 0);
        const platform::Failure full = freeSpaceFailure(4999, 5000, "C:\\Tolvane");
        QCOMPARE(full.number, ENOSPC);
        QCOMPARE(full.description, QStringLiteral("There is not enough free space for the installer in C:\\Tolvane: "
                                                  "it needs 5000 bytes and 4999 bytes are free"));
    }

    void progressRefusals()
    {
        ProgressModel bar;
        QCOMPARE(bar.maximum(), 100.0f);
        // Zero, negative and not-a-number are each refused, and the maximum of 100 that the model
        // starts with must remain. A zero maximum would leave nothing to divide by when the bar is
        // scaled.
        QVERIFY(!bar.setMaximum(0.0f));
        QVERIFY(!bar.setMaximum(-3.0f));
        QVERIFY(!bar.setMaximum(std::nanf("")));
        QCOMPARE(bar.maximum(), 100.0f);

        // The maximum has to be set before the value, since a value is accepted only between 0 and
        // the maximum of that moment.
        QVERIFY(bar.setMaximum(10.0f));
        QVERIFY(bar.setValue(7.0f));
        QVERIFY(!bar.setValue(11.0f));
        // The refused 11 must not be cut down to 10; the earlier 7 stays.
        QCOMPARE(bar.value(), 7.0f);
        QVERIFY(!bar.setValue(-1.0f));
        // The upper end belongs to the range, so that a finished download can fill the bar.
        QVERIFY(bar.setValue(10.0f));
        // A smaller maximum brings a larger value down with it.
        QVERIFY(bar.setMaximum(4.0f));
        // The value was 10 and the maximum is now 4, so the value follows to 4 and never stands
        // above the maximum.
        QCOMPARE(bar.value(), 4.0f);
    }

    void progressScalesBeyondTwoGiB()
    {
        ProgressModel bar;
        QVERIFY(bar.setMaximum(6e9f));
        QVERIFY(bar.setValue(1.5e9f));
        // 1.5e9 of 6e9 is a quarter, so 10000 steps give 2500. Both amounts multiplied out would
        // be far beyond 32 bits, which is what this guards against.
        QCOMPARE(bar.scaled(10000), 2500);
        QVERIFY(bar.setValue(6e9f));
        QCOMPARE(bar.scaled(10000), 10000);
    }

    void imageNames_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("match");
        // The name is compared with the last part of the path, after either kind of slash, and
        // without regard to capitals.
        QTest::newRow("name alone") << "Tolvane.exe"
                                    << "Tolvane.exe" << true;
        QTest::newRow("full path") << "C:\\Games\\Tolvane\\Tolvane.exe"
                                   << "Tolvane.exe" << true;
        QTest::newRow("host path") << "/opt/games/Tolvane.exe"
                                   << "tolvane.exe" << true;
        QTest::newRow("capitals") << "TOLVANE.EXE"
                                  << "Tolvane.exe" << true;
        // Other programs whose names merely end in the main program's keep running.
        QTest::newRow("other characters before") << "MyTolvane.exe"
                                                 << "Tolvane.exe" << false;
        // A blank is no separator: only a slash or backslash may stand before the matching name.
        QTest::newRow("blank before") << "C:\\Users\\x\\My Tolvane.exe"
                                      << "Tolvane.exe" << false;
        QTest::newRow("other program, capitals") << "OldTolVane.exe"
                                                 << "Tolvane.exe" << false;
        // The name occurs in the path but as a folder; the program itself is update.exe, which
        // must not be closed.
        QTest::newRow("folder of that name") << "C:\\Tolvane.exe\\update.exe"
                                             << "Tolvane.exe" << false;
        // Nothing follows the last separator, so the last part is empty and matches no name.
        QTest::newRow("path ending in a separator") << "C:\\Tolvane.exe\\"
                                                    << "Tolvane.exe" << false;
        QTest::newRow("only begins") << "Tolvane.exe.bak"
                                     << "Tolvane.exe" << false;
        QTest::newRow("shorter image") << "ane.exe"
                                       << "Tolvane.exe" << false;
        QTest::newRow("other program") << "update.exe"
                                       << "Tolvane.exe" << false;
        // A test by how the image ends would accept an empty name for each process, so it has to
        // be refused explicitly.
        QTest::newRow("empty name") << "Tolvane.exe"
                                    << "" << false;
    }
    void imageNames()
    {
        QFETCH(QString, image);
        QFETCH(QString, name);
        QFETCH(bool, match);
        QCOMPARE(imageNameMatches(image, name), match);
    }

    void everyMatchOnce()
    {
        // Each entry holds a process id, the image path and the words of the command line. The
        // words may count only when the image is a Wine loader, since a program can put what it
        // likes into its own command line.
        const QList<platform::ProcessEntry> processes{
            {10, QStringLiteral("/opt/a/Tolvane"), {}},
            // Under Wine the image is the loader and the Windows image the first command-line word.
            {11, QStringLiteral("/usr/lib/wine/wine64"), {QStringLiteral("C:\\x\\Tolvane")}},
            {16, QStringLiteral("/usr/bin/wine64-preloader"), {QStringLiteral("Z:\\opt\\TOLVANE")}},
            {12, QStringLiteral("/opt/a/Tolvane"), {QStringLiteral("/opt/a/Tolvane")}},
            {13, QStringLiteral("/opt/a/Tolvane-helper"), {QStringLiteral("Tolvane-helper")}},
            {15, QStringLiteral("/opt/a/OldTolvane"), {QStringLiteral("C:\\x\\MyTolvane")}},
            {14, QStringLiteral("/opt/a/update"), {}},
            // "exec -a Tolvane other-program": another program that only calls itself so.
            {17, QStringLiteral("/usr/bin/sleep"), {QStringLiteral("Tolvane")}},
            {18, QStringLiteral("/opt/a/winery"), {QStringLiteral("C:\\x\\Tolvane")}},
            {19, QStringLiteral("/opt/wine/Wine64"), {QStringLiteral("Tolvane")}},
        };
        // The ids come in the order of the list, so 16 stands before 12, and 12 is named once
        // although image and command line both fit. 18 and 19 are left out because "winery" and
        // "Wine64" are not loader names; the loader's name is compared with its capitals. The list
        // is in parentheses because the macro would split it at its commas.
        QCOMPARE(matchingProcesses(processes, QStringLiteral("tolvane")), (QList<std::uint32_t>{10, 11, 16, 12}));
        // Without a name nothing may match, or the updater would pick out processes that are not
        // its own.
        QVERIFY(matchingProcesses(processes, QString()).isEmpty());
        QVERIFY(isWineLoader(QStringLiteral("/usr/bin/wine")));
        QVERIFY(isWineLoader(QStringLiteral("/usr/lib/wine/wine-preloader")));
        // A name that merely begins with "wine" is not enough: the Wine server runs no Windows
        // image of its own.
        QVERIFY(!isWineLoader(QStringLiteral("/usr/bin/wineserver")));
    }
};

// The guiless main makes a QCoreApplication, so the suite runs without a display. The moc output
// is included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(CheckRules)
#include "test_check_rules.moc"

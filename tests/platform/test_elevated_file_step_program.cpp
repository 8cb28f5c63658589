// The built programs started as the elevated step: the one file operation and an exit code, before
// anything else of Tolvane runs. No display is given, so a program that made a window, or even a
// GUI application, could not start at all.
#include "platform/elevation/elevated_file_step.h"
#include "platform/elevation/elevated_file_step_system.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>

namespace {

struct Run {
    int exitCode = -1;
    bool ended = false;
};

Run runStep(const QString &program, const QString &prefix, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "TOLVANE_BOX_SCRIPT"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("WINEPREFIX"), prefix);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    Run run;
    run.ended = process.waitForStarted(10000) && process.waitForFinished(20000);
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}   // namespace

class TestElevatedFileStepProgram : public QObject {
    Q_OBJECT

private slots:
    void stepRunsAloneInBothBuilds_data();
    void stepRunsAloneInBothBuilds();
};

void TestElevatedFileStepProgram::stepRunsAloneInBothBuilds_data()
{
    QTest::addColumn<QString>("built");
    QTest::newRow("shipped") << "Tolvane";
    QTest::newRow("test build") << "Tolvane_for_tests";
}

void TestElevatedFileStepProgram::stepRunsAloneInBothBuilds()
{
    QFETCH(QString, built);
    const QString program = qEnvironmentVariable("TOLVANE_BUILD_DIR") + QLatin1Char('/') + built;
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    QTemporaryDir root;
    const QString prefix = root.filePath("prefix");
    const QString game = prefix + "/drive_c/Program Files/Microsoft Games/Halo Custom Edition";
    QVERIFY(QDir().mkpath(game + "/Maps"));
    {
        QFile map(game + "/Maps/old.map");
        QVERIFY(map.open(QIODevice::WriteOnly));
        map.write("map");
    }

    // Done as asked, with no window, no splash and no lists beside the program.
    Run run = runStep(program, prefix, {"--elevated-file-step", "delete", game + "/Maps/old.map"});
    QVERIFY(run.ended);
    QCOMPARE(run.exitCode, int(platform::StepExit::Done));
    QVERIFY(!QFileInfo::exists(game + "/Maps/old.map"));

    // Bytes are taken only from a Tolvane that asks: this test serves them, and is none.
    const QByteArray bytes = "Welcome\r\n";
    const QByteArray framed = platform::stepBytesHeader(bytes.size()) + bytes;
    platform::Failure failure;
    qint64 sent = 0;
    const auto served = platform::serveStepChannel(
        platform::newStepChannelName(),
        [&](char *buffer, qint64 size) -> qint64 {
            const qint64 part = std::min(size, framed.size() - sent);
            std::memcpy(buffer, framed.constData() + sent, static_cast<size_t>(part));
            sent += part;
            return part;
        },
        failure);
    QVERIFY(served);
    platform::ElevatedFileStep write(platform::FileStepKind::Write, game + "/motd.txt");
    write.channel = served->name();
    write.asker = platform::thisProcess();
    run = runStep(program, prefix, platform::stepArguments(write));
    QCOMPARE(run.exitCode, int(platform::StepExit::SourceRefused));
    QVERIFY(!QFileInfo::exists(game + "/motd.txt"));

    // Refused before anything is touched: outside the game folder, or not a step's command line.
    write.target = root.filePath("elsewhere.txt");
    run = runStep(program, prefix, platform::stepArguments(write));
    QCOMPARE(run.exitCode, int(platform::StepExit::TargetRefused));
    QVERIFY(!QFileInfo::exists(root.filePath("elsewhere.txt")));
    run = runStep(program, prefix, platform::stepArguments(write) << "extra");
    QCOMPARE(run.exitCode, int(platform::StepExit::BadArguments));

    // The standard user that stands in under Wine lives in the test build alone.
    QCOMPARE(contents(program).contains("TOLVANE_ELEVATION_FOR_TESTS"), built == QLatin1String("Tolvane_for_tests"));
}

QTEST_GUILESS_MAIN(TestElevatedFileStepProgram)
#include "test_elevated_file_step_program.moc"

// The built programs started as the elevated step: the one file operation and an exit code, before
// anything else of Tolvane runs. No display is given, so a program that made a window, or even a
// GUI application, could not start at all.
#include "platform/elevated_file_step.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
    QFile::remove(game + "/motd.txt");
    const QString source = root.filePath("Tolvane-step-Xy12Zw.bytes");
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Welcome\r\n");
    }

    // Written as asked, with no window, no splash and no lists beside the program.
    Run run = runStep(program, prefix, {"--elevated-file-step", "write", game + "/motd.txt", source});
    QVERIFY(run.ended);
    QCOMPARE(run.exitCode, int(platform::StepExit::Done));
    QCOMPARE(contents(game + "/motd.txt"), QByteArray("Welcome\r\n"));

    // Refused before anything is touched: outside the game folder, or not a step's command line.
    run = runStep(program, prefix, {"--elevated-file-step", "write", root.filePath("elsewhere.txt"), source});
    QCOMPARE(run.exitCode, int(platform::StepExit::TargetRefused));
    QVERIFY(!QFileInfo::exists(root.filePath("elsewhere.txt")));
    run = runStep(program, prefix, {"--elevated-file-step", "write", game + "/motd.txt", source, "extra"});
    QCOMPARE(run.exitCode, int(platform::StepExit::BadArguments));
    QCOMPARE(contents(game + "/motd.txt"), QByteArray("Welcome\r\n"));

    // The standard user that stands in under Wine lives in the test build alone.
    QCOMPARE(contents(program).contains("TOLVANE_ELEVATION_FOR_TESTS"), built == QLatin1String("Tolvane_for_tests"));
}

QTEST_GUILESS_MAIN(TestElevatedFileStepProgram)
#include "test_elevated_file_step_program.moc"

// Stopping the main program by its image file name, with real child processes: asked to close
// first, ended only when it does not.
#include "support_processes.h"
#include "update/programs.h"

#include "platform/processes/process_list.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtTest>

class StopProcessTest : public QObject {
    Q_OBJECT
private slots:
    void stopsEveryMatchAndOnlyThose()
    {
        test::NamedProcesses processes;
        const QString name = test::NamedProcesses::uniqueName(QStringLiteral("Tolvane"));
        const qint64 first = processes.start(name);
        const qint64 second = processes.start(name);
        const qint64 capitals = processes.start(name.toUpper());
        // Programs whose names merely end or begin with the main program's are someone else's.
        const QList<qint64> others{processes.start(QStringLiteral("Old") + name),
                                   processes.start(QStringLiteral("My ") + name),
                                   processes.start(name + QStringLiteral("-helper"))};

        update::programs::stopProcess(name, 2000);

        QVERIFY(test::NamedProcesses::waitEnded(first));
        QVERIFY(test::NamedProcesses::waitEnded(second));
        QVERIFY(test::NamedProcesses::waitEnded(capitals));
        QTest::qWait(200);
        for (qint64 other : others)
            QVERIFY(!test::NamedProcesses::ended(other));
    }

    void asksFirstAndEndsOnlyWhatStaysOpen()
    {
        test::NamedProcesses processes;
        const QString name = test::NamedProcesses::uniqueName(QStringLiteral("Tolvane"));
        const qint64 closes = processes.start(name);
        QElapsedTimer clock;
        clock.start();
        update::programs::stopProcess(name, 3000);
        // Closed on the request: no waiting out the grace period.
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(test::NamedProcesses::waitEnded(closes, 1000));

        const qint64 stubborn = processes.startIgnoringCloseRequests(name);
        bool stillRunningDuringTheWait = false;
        QTimer::singleShot(400, [&] { stillRunningDuringTheWait = !test::NamedProcesses::ended(stubborn); });
        clock.restart();
        update::programs::stopProcess(name, 800);
        QVERIFY(clock.elapsed() >= 800);
        QVERIFY(stillRunningDuringTheWait);   // the window handled events and the program had its chance
        QVERIFY(test::NamedProcesses::waitEnded(stubborn, 2000));
    }

    void windowsImagePathOnlyUnderWine()
    {
        // Under Wine the image is the loader; the Windows path is the first word of the command line.
        // Any other program's first word counts for nothing: "exec -a Tolvane" does not make one
        // the main program.
        test::NamedProcesses processes;
        const QString name = test::NamedProcesses::uniqueName(QStringLiteral("Tolvane")) + ".exe";
        const QString windowsPath = QStringLiteral("C:\\Program Files\\Tolvane\\") + name;
        const qint64 underWine = processes.startAs(windowsPath, QStringLiteral("wine64"));
        const qint64 other =
            processes.startAs(QStringLiteral("C:\\Program Files\\Tolvane\\My ") + name, QStringLiteral("wine64"));
        const qint64 impostor = processes.startAs(name);
        const qint64 impostorPath = processes.startAs(windowsPath);

        // The shell takes a moment to replace itself with the renamed sleep.
        const auto listed = [&](qint64 pid, const QString &argv0) {
            for (const auto &process : platform::listProcesses())
                if (process.id == pid)
                    return process.otherNames.contains(argv0);
            return false;
        };
        QTRY_VERIFY(listed(underWine, windowsPath));
        QTRY_VERIFY(listed(impostor, name));
        QTRY_VERIFY(listed(impostorPath, windowsPath));

        update::programs::stopProcess(name.toLower(), 2000);
        QVERIFY(test::NamedProcesses::waitEnded(underWine));
        QTest::qWait(100);
        QVERIFY(!test::NamedProcesses::ended(other));
        QVERIFY(!test::NamedProcesses::ended(impostor));
        QVERIFY(!test::NamedProcesses::ended(impostorPath));
    }

    void givingUpEndsTheWait()
    {
        // Once the user cancels, the wait ends and a program that did not close is left running.
        test::NamedProcesses processes;
        const QString name = test::NamedProcesses::uniqueName(QStringLiteral("Tolvane"));
        const qint64 stubborn = processes.startIgnoringCloseRequests(name);
        QElapsedTimer clock;
        clock.start();
        update::programs::stopProcess(name, 5000, [&clock] { return clock.elapsed() > 300; });
        QVERIFY(clock.elapsed() < 2000);
        QTest::qWait(200);
        QVERIFY(!test::NamedProcesses::ended(stubborn));
        QVERIFY(update::programs::mainProgramRuns(name));
        QVERIFY(!update::programs::mainProgramRuns(name + "x"));
    }

    void listsItself()
    {
        const auto self = quint32(QCoreApplication::applicationPid());
        bool found = false;
        for (const auto &process : platform::listProcesses())
            if (process.id == self)
                found = process.imageName == QCoreApplication::applicationFilePath();
        QVERIFY(found);
        QVERIFY(platform::processRunning(self));
    }

    void nothingMatchingStopsNothing()
    {
        test::NamedProcesses processes;
        const qint64 pid = processes.start(test::NamedProcesses::uniqueName(QStringLiteral("Other")));
        update::programs::stopProcess(test::NamedProcesses::uniqueName(QStringLiteral("Tolvane")), 2000);
        update::programs::stopProcess(QString(), 2000);
        QTest::qWait(100);
        QVERIFY(!test::NamedProcesses::ended(pid));
        // Id 0 would signal a whole process group.
        QVERIFY(!platform::terminateProcess(0));
        QVERIFY(!platform::requestClose(0));
        QVERIFY(!platform::processRunning(0));
    }
};

QTEST_GUILESS_MAIN(StopProcessTest)
#include "test_stop_process.moc"

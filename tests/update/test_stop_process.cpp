// Stopping the main program by the end of its image name, with real child processes.
#include "support_processes.h"
#include "update/programs.h"

#include "platform/process_list.h"

#include <QCoreApplication>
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
        const qint64 prefixed = processes.start(QStringLiteral("Old") + name.toUpper());
        const qint64 begins = processes.start(name + QStringLiteral("-helper"));

        update::programs::stopProcess(name);

        QVERIFY(test::NamedProcesses::waitEnded(first));
        QVERIFY(test::NamedProcesses::waitEnded(second));
        QVERIFY(test::NamedProcesses::waitEnded(prefixed));
        QTest::qWait(200);
        QVERIFY(!test::NamedProcesses::ended(begins));
    }

    void findsAWindowsImagePathOnTheCommandLine()
    {
        // Under Wine the image is the loader; the Windows path is the first word of the command line.
        test::NamedProcesses processes;
        const QString name = test::NamedProcesses::uniqueName(QStringLiteral("Tolvane")) + ".exe";
        const QString windowsPath = QStringLiteral("C:\\Program Files\\Tolvane\\") + name;
        const qint64 pid = processes.startAs(windowsPath);

        // The shell takes a moment to replace itself with the renamed sleep.
        const auto listed = [&] {
            for (const auto &process : platform::listProcesses())
                if (process.id == pid)
                    return process.otherNames.contains(windowsPath);
            return false;
        };
        QTRY_VERIFY(listed());

        update::programs::stopProcess(name.toLower());
        QVERIFY(test::NamedProcesses::waitEnded(pid));
    }

    void listsItself()
    {
        const auto self = quint32(QCoreApplication::applicationPid());
        bool found = false;
        for (const auto &process : platform::listProcesses())
            if (process.id == self)
                found = process.imageName == QCoreApplication::applicationFilePath();
        QVERIFY(found);
    }

    void nothingMatchingStopsNothing()
    {
        test::NamedProcesses processes;
        const qint64 pid = processes.start(test::NamedProcesses::uniqueName(QStringLiteral("Other")));
        update::programs::stopProcess(test::NamedProcesses::uniqueName(QStringLiteral("Tolvane")));
        update::programs::stopProcess(QString());
        QTest::qWait(100);
        QVERIFY(!test::NamedProcesses::ended(pid));
        QVERIFY(!platform::terminateProcess(0));
    }
};

QTEST_GUILESS_MAIN(StopProcessTest)
#include "test_stop_process.moc"

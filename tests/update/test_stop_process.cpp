// Stopping the main program by the end of its image name, with real child processes.
#include "support_processes.h"
#include "update/module1.h"

#include "platform/process_list.h"

#include <QCoreApplication>
#include <QtTest>

class Stop_Process_Test : public QObject {
    Q_OBJECT
private slots:
    void stopsEveryMatchAndOnlyThose()
    {
        test::Named_Processes processes;
        const QString name = test::Named_Processes::uniqueName(QStringLiteral("Tolvane"));
        const qint64 first = processes.start(name);
        const qint64 second = processes.start(name);
        const qint64 prefixed = processes.start(QStringLiteral("Old") + name.toUpper());
        const qint64 begins = processes.start(name + QStringLiteral("-helper"));

        update::Module1::Stop_Process(name);

        QVERIFY(test::Named_Processes::waitEnded(first));
        QVERIFY(test::Named_Processes::waitEnded(second));
        QVERIFY(test::Named_Processes::waitEnded(prefixed));
        QTest::qWait(200);
        QVERIFY(!test::Named_Processes::ended(begins));
    }

    void findsAWindowsImagePathOnTheCommandLine()
    {
        // Under Wine the image is the loader; the Windows path is the first word of the command line.
        test::Named_Processes processes;
        const QString name = test::Named_Processes::uniqueName(QStringLiteral("Tolvane")) + ".exe";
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

        update::Module1::Stop_Process(name.toLower());
        QVERIFY(test::Named_Processes::waitEnded(pid));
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
        test::Named_Processes processes;
        const qint64 pid = processes.start(test::Named_Processes::uniqueName(QStringLiteral("Other")));
        update::Module1::Stop_Process(test::Named_Processes::uniqueName(QStringLiteral("Tolvane")));
        update::Module1::Stop_Process(QString());
        QTest::qWait(100);
        QVERIFY(!test::Named_Processes::ended(pid));
        QVERIFY(!platform::terminateProcess(0));
    }
};

QTEST_GUILESS_MAIN(Stop_Process_Test)
#include "test_stop_process.moc"

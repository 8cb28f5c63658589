#pragma once
// Child processes with chosen names (copies of sleep), to be found and stopped by name.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace test {

class NamedProcesses {
public:
    ~NamedProcesses();
    // Starts a copy of sleep whose file is named fileName; gives its process id.
    qint64 start(const QString &fileName);
    // The same, but deaf to SIGTERM, as a program that does not close when asked: only ending it
    // stops it.
    qint64 startIgnoringCloseRequests(const QString &fileName);
    // Starts sleep with its first command-line word set to argv0 ("exec -a"); with a program file
    // name, a copy of sleep of that name (as Wine's loader "wine64" shows a Windows program).
    qint64 startAs(const QString &argv0, const QString &programFileName = {});
    // Whether the process has ended (or is only waiting to be reaped).
    static bool ended(qint64 pid);
    // Waits up to timeoutMs for the process to end.
    static bool waitEnded(qint64 pid, int timeoutMs = 5000);

    // A name no other program on this machine ends with, so that no test stops a stranger.
    static QString uniqueName(const QString &base);

private:
    qint64 launch(const QString &program, const QStringList &args);
    QString copyOfSleep(const QString &fileName);
    QTemporaryDir folder;
    std::vector<std::unique_ptr<QProcess>> children;
};

}   // namespace test

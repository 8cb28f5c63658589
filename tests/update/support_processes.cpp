/*
 * Starts long-sleeping child processes under chosen names, and tells from /proc whether a process
 * has ended. Programs are copies of the system's sleep in a temporary folder, so the file name is
 * the process's image name. Each child is kept until the destructor kills it, so a failed test
 * leaves none running.
 */
#include "support_processes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

namespace test {

NamedProcesses::~NamedProcesses()
{
    for (auto &process : children) {
        process->kill();
        process->waitForFinished(5000);
    }
}

QString NamedProcesses::uniqueName(const QString &base)
{
    return base + QUuid::createUuid().toString(QUuid::Id128).left(10);
}

qint64 NamedProcesses::launch(const QString &program, const QStringList &args)
{
    auto process = std::make_unique<QProcess>();
    process->start(program, args);
    if (!process->waitForStarted(5000))
        qFatal("cannot start %s", qPrintable(program));
    const qint64 pid = process->processId();
    children.push_back(std::move(process));
    return pid;
}

QString NamedProcesses::copyOfSleep(const QString &fileName)
{
    QString copy = folder.filePath(fileName);
    // A second start under the same name uses the copy that is already there.
    if (!QFile::exists(copy) && !QFile::copy(QStandardPaths::findExecutable("sleep"), copy))
        qFatal("cannot copy sleep");
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner);
    return copy;
}

qint64 NamedProcesses::start(const QString &fileName) { return launch(copyOfSleep(fileName), {QStringLiteral("60")}); }

qint64 NamedProcesses::startIgnoringCloseRequests(const QString &fileName)
{
    // An ignored signal stays ignored across exec, so the renamed sleep inherits it. The process
    // counts as started once the shell has become that sleep.
    const QString copy = copyOfSleep(fileName);
    // The copy arrives as $0, and exec keeps the process id, so the id returned here is that of
    // the renamed sleep.
    const qint64 pid = launch(QStringLiteral("/bin/bash"),
                              {QStringLiteral("-c"), QStringLiteral("trap '' TERM; exec \"$0\" 60"), copy});
    QDeadlineTimer deadline(5000);
    // The exe link points to bash until exec has happened; stopping the process earlier could hit
    // the shell before its trap is set.
    while (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() != copy && !deadline.hasExpired())
        QThread::msleep(5);
    return pid;
}

qint64 NamedProcesses::startAs(const QString &argv0, const QString &programFileName)
{
    const QString program = programFileName.isEmpty() ? QStringLiteral("sleep") : copyOfSleep(programFileName);
    // $0 is the name to show and $1 the program to run, so the two can differ.
    return launch(QStringLiteral("/bin/bash"),
                  {QStringLiteral("-c"), QStringLiteral("exec -a \"$0\" \"$1\" 60"), argv0, program});
}

bool NamedProcesses::ended(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The name stands in parentheses and may hold some itself: in "7 (a) b) Z 1" only the last one
    // ends it, and the state letter follows two characters later.
    const qsizetype close = text.lastIndexOf(')');
    // "Z" is a process that has ended but has not been reaped by its parent.
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

bool NamedProcesses::waitEnded(qint64 pid, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!ended(pid)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

}   // namespace test

#include "platform/instance_lock.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

// The lock that keeps a second Tolvane from starting, and the locks it takes for stale.
class TestInstanceLock : public QObject {
    Q_OBJECT
private slots:
    void secondLockIsRefusedUntilReleased()
    {
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/Tolvane/instance.lock");
        platform::InstanceLock first(path), second(path);
        QCOMPARE(first.acquire(), platform::InstanceLock::Outcome::Acquired);
        QVERIFY(first.held());
        // Held by a live process of this machine other than this one.
        rewriteOwner(path, heldByOtherProcess(), QSysInfo::machineHostName());
        QCOMPARE(second.acquire(), platform::InstanceLock::Outcome::HeldElsewhere);
    }

    // Locks whose owner cannot be an instance running here: a dead process, this very process
    // (a killed one had its id before, as Wine hands ids out again), another host name.
    void staleLocksDoNotBlock_data()
    {
        QTest::addColumn<int>("owner");   // 0: this process, -1: a process that has ended, else live
        QTest::addColumn<QString>("host");
        const QString here = QSysInfo::machineHostName();
        QTest::newRow("owner has ended") << -1 << here;
        QTest::newRow("names this process") << 0 << here;
        QTest::newRow("another host name") << 1 << QStringLiteral("renamed-machine");
    }
    void staleLocksDoNotBlock()
    {
        QFETCH(int, owner);
        QFETCH(QString, host);
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/Tolvane/instance.lock");
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        {
            QLockFile left(path);
            QVERIFY(left.tryLock(0));
            qint64 id = QCoreApplication::applicationPid();
            if (owner == -1)
                id = endedProcess();
            else if (owner == 1)
                id = heldByOtherProcess();
            rewriteOwner(path, id, host);
            // Left behind as a killed program leaves it.
            QFile::copy(path, path + QStringLiteral(".kept"));
        }
        QVERIFY(QFile::rename(path + QStringLiteral(".kept"), path));
        platform::InstanceLock lock(path);
        QCOMPARE(lock.acquire(), platform::InstanceLock::Outcome::Acquired);
        QVERIFY(lock.held());
    }

    void cleanupTestCase()
    {
        if (sleeper.state() != QProcess::NotRunning) {
            sleeper.kill();
            sleeper.waitForFinished();
        }
    }

private:
    // The lock file's lines: the owner's process id, its program name, the host name. A live
    // owner is the "sleep" process, named so that Qt sees the lock's program running.
    void rewriteOwner(const QString &path, qint64 id, const QString &host)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        QVERIFY(lines.size() >= 3);
        lines[0] = QByteArray::number(id);
        if (sleeper.state() != QProcess::NotRunning && id == sleeper.processId())
            lines[1] = "sleep";
        lines[2] = host.toUtf8();
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join('\n'));
    }
    qint64 heldByOtherProcess()
    {
        if (sleeper.state() == QProcess::NotRunning) {
            sleeper.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            sleeper.waitForStarted();
        }
        return sleeper.processId();
    }
    static qint64 endedProcess()
    {
        QProcess gone;
        gone.start(QStringLiteral("true"), QStringList());
        gone.waitForFinished();
        return gone.processId() > 0 ? gone.processId() : 999999;
    }
    QProcess sleeper;
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "test_instance_lock.moc"

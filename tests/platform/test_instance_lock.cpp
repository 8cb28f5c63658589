#include "platform/instance/instance_lock.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <unistd.h>

using Outcome = platform::InstanceLock::Outcome;

// The lock that keeps a second Tolvane from starting. Whether it blocks is told by a live process
// holding it, never by what the file says.
class TestInstanceLock : public QObject {
    Q_OBJECT
private slots:
    void secondLockIsRefusedUntilReleased()
    {
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/Tolvane/instance.lock");
        platform::InstanceLock first(path), second(path);
        QCOMPARE(first.acquire(), Outcome::Acquired);
        QVERIFY(first.held());
        // Whatever the file says, the lock that first holds blocks.
        test::writeFile(path, "");
        QCOMPARE(second.acquire(), Outcome::HeldElsewhere);
        QVERIFY(!second.held());
        first.release();
        QCOMPARE(second.acquire(), Outcome::Acquired);
    }

    // Lock files left as a crash, a kill, a power cut or another program leaves them. Left alone
    // none of them blocks a start; held by a live process, every one of them does.
    void onlyALiveHolderBlocks_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("held");
        const QByteArray here = QSysInfo::machineHostName().toUtf8();
        const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
        const QByteArray ended = QByteArray::number(endedProcess());
        const QByteArray alive = QByteArray::number(qint64(::getppid()));
        const QByteArray ownName = QCoreApplication::applicationName().toUtf8();
        const struct {
            const char *name;
            QByteArray content;
        } files[] = {
            {"empty (a power cut)", QByteArray()},
            {"damaged bytes", QByteArray("\0\xFF\x13garbage\n\n", 12)},
            {"owner line only", self.left(3)},
            {"owner has ended", ended + "\n" + ownName + "\n" + here + "\n"},
            {"names this process", self + "\n" + ownName + "\n" + here + "\n"},
            {"names a live process of another program", alive + "\nbash\n" + here + "\n"},
            {"names a live process, this program's name", alive + "\n" + ownName + "\n" + here + "\n"},
            {"another host name", alive + "\n" + ownName + "\nrenamed-machine\n"},
        };
        for (const auto &file : files) {
            QTest::addRow("%s, left", file.name) << file.content << false;
            QTest::addRow("%s, held", file.name) << file.content << true;
        }
    }
    void onlyALiveHolderBlocks()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, held);
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/Tolvane/instance.lock");
        test::writeFile(path, content);
        QProcess holder;
        if (held)
            QVERIFY(holdLock(holder, path));
        platform::InstanceLock lock(path);
        QCOMPARE(lock.acquire(), held ? Outcome::HeldElsewhere : Outcome::Acquired);
        QCOMPARE(lock.held(), !held);
        if (held) {
            // The holder ends, however it ends: the next start goes through.
            holder.kill();
            holder.waitForFinished();
            QCOMPARE(lock.acquire(), Outcome::Acquired);
        }
    }

    // Something in the lock file's place that no instance of this user made: the start is not
    // refused for it.
    void aLockThatCannotBeTakenDoesNotRefuse()
    {
        test::TestEnv env;
        const QString path = env.root() + QStringLiteral("/Tolvane/instance.lock");
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        platform::InstanceLock lock(path);
        QCOMPARE(lock.acquire(), Outcome::Unavailable);
        // A plain file where the lock's folder should be.
        test::writeFile(env.root() + QStringLiteral("/plain"), "x");
        platform::InstanceLock nowhere(env.root() + QStringLiteral("/plain/instance.lock"));
        QCOMPARE(nowhere.acquire(), Outcome::Unavailable);
    }

private:
    // A process that holds the system's lock on path (as a running instance does) until killed.
    static bool holdLock(QProcess &holder, const QString &path)
    {
        // One process that opens the file, locks it and sleeps: killing it lets go of the lock.
        holder.start(QStringLiteral("sh"),
                     {QStringLiteral("-c"), QStringLiteral("exec 9>>\"$1\" && flock 9 && echo held && exec sleep 60"),
                      QStringLiteral("sh"), path});
        return holder.waitForReadyRead(10000) && holder.readAll().startsWith("held");
    }
    static qint64 endedProcess()
    {
        QProcess gone;
        gone.start(QStringLiteral("true"), QStringList());
        gone.waitForFinished();
        return gone.processId() > 0 ? gone.processId() : 999999;
    }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "test_instance_lock.moc"

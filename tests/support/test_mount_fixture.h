#pragma once
// Folders that make writes fail: one that refuses them (its files included), one that refuses new
// files only (its files stay writable), a full disk, and a full disk that refuses new files too. Root may write
// anywhere, so for root each is a tmpfs of a few kilobytes mounted on the folder (read-only, out of inodes, out of
// space); without root the first two come from permissions and a full disk cannot be made (ok() is false, the caller
// skips).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <unistd.h>

namespace test {

enum class WriteFailure { Refused, NoNewFiles, DiskFull, DiskFullNoNewFiles };

class FailingFolder {
public:
    // Makes the folder, lets fill() put the files that must survive into it, then makes it fail.
    FailingFolder(const QString &folder, WriteFailure kind, const std::function<void(const QString &)> &fill)
        : where(folder)
    {
        QDir().mkpath(folder);
        const bool full = kind == WriteFailure::DiskFull || kind == WriteFailure::DiskFullNoNewFiles;
        if (::geteuid() != 0) {
            if (!full) {
                fill(folder);
                if (kind == WriteFailure::Refused)
                    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                        QFile::setPermissions(folder + QLatin1Char('/') + name, QFile::ReadOwner);
                permissionsChanged = QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
                failing = permissionsChanged;
            }
            return;
        }
        mounted = mount({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                         kind == WriteFailure::NoNewFiles || kind == WriteFailure::DiskFullNoNewFiles
                             ? QStringLiteral("size=64k,nr_inodes=16")
                             : QStringLiteral("size=64k"),
                         QStringLiteral("tmpfs"), folder});
        if (!mounted)
            return;
        fill(folder);
        if (kind == WriteFailure::Refused) {
            failing = mount({QStringLiteral("-o"), QStringLiteral("remount,ro"), folder});
            return;
        }
        failing = true;
        if (full) {
            QFile filler(folder + QStringLiteral("/filler"));
            filler.open(QIODevice::WriteOnly);
            const QByteArray block(1024, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        if (kind == WriteFailure::NoNewFiles || kind == WriteFailure::DiskFullNoNewFiles)
            failing = takeEveryInode(folder);
    }
    ~FailingFolder()
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {where});
        if (permissionsChanged)
            QFile::setPermissions(where, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    FailingFolder(const FailingFolder &) = delete;
    FailingFolder &operator=(const FailingFolder &) = delete;

    bool ok() const { return failing; }

private:
    // Every inode taken: no temporary file can be made beside the files.
    static bool takeEveryInode(const QString &folder)
    {
        for (int i = 0; i < 100000; ++i) {
            QFile extra(folder + QStringLiteral("/.taken%1").arg(i));
            if (!extra.open(QIODevice::WriteOnly))
                return i > 0;
        }
        return false;
    }
    static bool mount(const QStringList &args)
    {
        QProcess process;
        process.start(QStringLiteral("mount"), args);
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    QString where;
    bool mounted = false;
    bool permissionsChanged = false;
    bool failing = false;
};

}   // namespace test

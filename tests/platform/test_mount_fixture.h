#pragma once
// Folders that make writes fail: one that refuses them, and a full disk. Root may write anywhere,
// so for root both are a tmpfs of a few kilobytes mounted on the folder; without root a folder is
// refused by its permissions and a full disk cannot be made (ok() is false, the caller skips).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <unistd.h>

namespace test {

enum class WriteFailure { Refused, DiskFull };

class FailingFolder {
public:
    // Makes the folder, lets fill() put the files that must survive into it, then makes it fail.
    FailingFolder(const QString &folder, WriteFailure kind,
                   const std::function<void(const QString &)> &fill)
        : where(folder)
    {
        QDir().mkpath(folder);
        if (::geteuid() != 0) {
            if (kind == WriteFailure::Refused) {
                fill(folder);
                permissionsChanged = QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
                failing = permissionsChanged;
            }
            return;
        }
        mounted = mount({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                         QStringLiteral("size=64k"), QStringLiteral("tmpfs"), folder});
        if (!mounted)
            return;
        fill(folder);
        if (kind == WriteFailure::Refused) {
            failing = mount({QStringLiteral("-o"), QStringLiteral("remount,ro"), folder});
        } else {
            QFile filler(folder + QStringLiteral("/filler"));
            filler.open(QIODevice::WriteOnly);
            const QByteArray block(1024, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
            failing = true;
        }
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
    static bool mount(const QStringList &args)
    {
        QProcess process;
        process.start(QStringLiteral("mount"), args);
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
    QString where;
    bool mounted = false;
    bool permissionsChanged = false;
    bool failing = false;
};

} // namespace test

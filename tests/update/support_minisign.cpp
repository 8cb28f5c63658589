/*
 * Runs the minisign command-line tool to make keys, sign files and check signatures, and sets up a
 * shell script that takes the place of wine. A key's files and its latest signature live in its
 * own temporary folder and vanish with it. The fake wine works by changing PATH for the whole
 * process, so such objects must end in the reverse order of their making.
 */
#include "support_minisign.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

namespace test {
namespace {

QByteArray run(const QStringList &args)
{
    QProcess minisign;
    // The tool's error output joins its normal output, so the fatal message below can show why it
    // failed.
    minisign.setProcessChannelMode(QProcess::MergedChannels);
    minisign.start(QStringLiteral("minisign"), args);
    if (!minisign.waitForFinished(30000) || minisign.exitCode() != 0)
        qFatal("minisign %s failed: %s", qPrintable(args.join(' ')), minisign.readAll().constData());
    return minisign.readAll();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

}   // namespace

MinisignKey::MinisignKey()
{
    run({QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"), folder.filePath("key.pub"),
         QStringLiteral("-s"), folder.filePath("key.sec")});
    // The key file's first line is a comment; the second holds the key itself.
    publicLine = readAll(folder.filePath("key.pub")).split('\n').value(1).trimmed();
}

QByteArray MinisignKey::sign(const QString &hostPath, const QByteArray &trustedComment, bool legacy) const
{
    const QString signature = folder.filePath("last.minisig");
    // An older signature is removed first, so that what is read back comes from this run.
    QFile::remove(signature);
    QStringList args{QStringLiteral("-S"),
                     QStringLiteral("-s"),
                     folder.filePath("key.sec"),
                     QStringLiteral("-m"),
                     hostPath,
                     QStringLiteral("-x"),
                     signature,
                     QStringLiteral("-t"),
                     QString::fromUtf8(trustedComment)};
    if (legacy)
        args.append(QStringLiteral("-l"));
    run(args);
    return readAll(signature);
}

// A refusal is an expected answer here, so the tool is started directly instead of through run(),
// which would abort the test.
bool MinisignKey::minisignAccepts(const QString &hostPath, const QString &signaturePath) const
{
    QProcess minisign;
    minisign.start(QStringLiteral("minisign"),
                   {QStringLiteral("-V"), QStringLiteral("-q"), QStringLiteral("-p"), folder.filePath("key.pub"),
                    QStringLiteral("-m"), hostPath, QStringLiteral("-x"), signaturePath});
    return minisign.waitForFinished(60000) && minisign.exitCode() == 0;
}

FakeWine::FakeWine()
{
    const QString script = folder.filePath("wine");
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the fake wine");
    // Each argument becomes a line of the file "started" beside the script, and a later start
    // overwrites it.
    file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/started\"\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    savedPath = qgetenv("PATH");
    // The folder goes first, so the script is found before an installed wine, while other tools
    // stay reachable.
    qputenv("PATH", folder.path().toLocal8Bit() + ':' + savedPath);
}

FakeWine::~FakeWine() { qputenv("PATH", savedPath); }

QStringList FakeWine::commandLine() const
{
    QFile file(folder.filePath("started"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Empty arguments leave blank lines, which are dropped from the result.
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString FakeWine::started() const { return commandLine().value(0); }

}   // namespace test

#pragma once
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

namespace test {

// A "wine" first on PATH that writes one record per start: its working folder, then each argument.
class FakeWine {
public:
    explicit FakeWine(const QString &root) : folder(root + QStringLiteral("/fake-wine"))
    {
        QDir().mkpath(folder + QStringLiteral("/calls"));
        QFile script(folder + QStringLiteral("/wine"));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\n"
                     "out=\"" +
                     folder.toLocal8Bit() +
                     "/calls/$(date +%s%N).$$\"\n"
                     "{ pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.tmp\"\n"
                     "mv \"$out.tmp\" \"$out\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        oldPath = qgetenv("PATH");
        qputenv("PATH", folder.toLocal8Bit() + ':' + oldPath);
    }
    ~FakeWine() { qputenv("PATH", oldPath); }

    // Each start in order: the working folder first, then the arguments.
    QList<QStringList> calls() const
    {
        QList<QStringList> result;
        QDir dir(folder + QStringLiteral("/calls"));
        for (const QString &name : dir.entryList({QStringLiteral("*[0-9]")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::ReadOnly);
            result.append(QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        }
        return result;
    }

private:
    QString folder;
    QByteArray oldPath;
};

}   // namespace test

#pragma once
// Keys and signatures made by the minisign tool, as a release would be signed.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace test {

class MinisignKey {
public:
    MinisignKey();   // a new key pair without a password
    QByteArray publicKeyLine() const { return publicLine; }
    // The signature file that "minisign -S" writes for the file; legacy signs the whole file.
    QByteArray sign(const QString &hostPath, const QByteArray &trustedComment = "release", bool legacy = false) const;
    // Runs "minisign -V" on the file and its signature file; true when minisign accepts it.
    bool minisignAccepts(const QString &hostPath, const QString &signaturePath) const;

private:
    QTemporaryDir folder;
    QByteArray publicLine;
};

// A stand-in for wine on PATH while it lives: it records the program it was asked to start.
class FakeWine {
public:
    FakeWine();
    ~FakeWine();
    QString started() const;   // the program it was given, or empty when it never ran
    QStringList commandLine() const;   // the program and its arguments
    QString binFolder() const { return folder.path(); }

private:
    QTemporaryDir folder;
    QByteArray savedPath;
};

}   // namespace test

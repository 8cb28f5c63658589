#pragma once
// A sandbox for one test: temporary Wine prefix, configuration folder and App_Dir, and the
// scripted answerer installed for every box. Nothing touches the real home folder.
#include "platform/dialogs.h"
#include "scripted_dialogs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace test {

// Sizes in bytes, wide enough that a product of them never overflows an int first.
constexpr qsizetype kKiB = 1024;
constexpr qsizetype kMiB = 1024 * kKiB;

class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    QString root() const { return dir.path(); }
    QString prefix() const;   // $WINEPREFIX
    QString appDir() const;   // App_Dir
    QString configDir() const;   // $XDG_CONFIG_HOME
    // Host form of the game folder, created (with its Maps folder) when installGame is called.
    QString haloDir() const;
    QString mapsDir() const;
    // Creates the game folder with haloce.exe (the sign that the game is installed).
    void installGame();
    // Puts a "<name>.map" file for each name into the game's Maps folder.
    void addMaps(const QStringList &names);

    test::ScriptedDialogs boxes;

private:
    QTemporaryDir dir;
    QByteArray oldPrefix, oldConfig, oldHome;
};

// Writes bytes to a file, creating its folder. Fails the test on error.
void writeFile(const QString &hostPath, const QByteArray &bytes);
QByteArray readFile(const QString &hostPath);
// Makes hostPath a file that opens but cannot be read. Ordinary users get a file of those bytes
// without read permission; root reads through that, so it gets a link to a file whose read fails.
// False when neither can be made here.
bool makeUnreadable(const QString &hostPath, const QByteArray &bytes);

// An empty file, or a folder, whose name is the given bytes (a name that is not UTF-8, as another
// system writes them) in a host folder. Qt can neither make nor see such an entry, so the sandbox's
// clean-up would leave it behind: it is removed when this goes.
class BytesNamedEntry {
public:
    enum class Kind { File, Folder };
    BytesNamedEntry(const QString &hostFolder, const QByteArray &name, Kind entryKind = Kind::File);
    ~BytesNamedEntry();
    BytesNamedEntry(const BytesNamedEntry &) = delete;
    BytesNamedEntry &operator=(const BytesNamedEntry &) = delete;

    bool made() const { return isMade; }
    // Whether it is there now.
    bool exists() const;

private:
    QByteArray path;
    Kind kind;
    bool isMade = false;
};

}   // namespace test

#pragma once
// What the updater's suites serve and run with: the update information and an installer signed by a
// release key of their own as tools/release signs them, and the updater's configuration against the
// local server, in the sandbox's program folder.
#include "support_http_server.h"
#include "support_minisign.h"
#include "test_env.h"
#include "update/updater_config.h"

#include <QByteArray>
#include <QString>

namespace test {

// The five lines of the update information.
QByteArray manifest(const QByteArray &latest, const QByteArray &size, const QByteArray &address,
                    const QByteArray &info = "Two new maps");
// An installer's bytes that no two sizes or seeds repeat.
QByteArray installerBytes(int size, int seed = 0);

class ReleaseFixture {
protected:
    MinisignKey key;

    // The updater of release 1.1.3 checking the local server with this key.
    update::UpdaterConfig config(const HttpServer &server, const QString &mainProgram = {}) const;

    static QString ini(const TestEnv &env) { return env.appDir() + QStringLiteral("/update.ini"); }
    static QString setup(const TestEnv &env) { return env.appDir() + QStringLiteral("/Setup.exe"); }
    static QString part(const TestEnv &env) { return env.appDir() + QStringLiteral("/Setup.exe.part"); }

    static QByteArray signatureOf(const TestEnv &env, const QByteArray &bytes, const QByteArray &comment,
                                  const MinisignKey &by);
    // Serves the update information signed by the release key; the trusted comment is the manifest's
    // own unless given.
    void serveManifest(HttpServer &server, const TestEnv &env, const QByteArray &body, QByteArray comment = {}) const;
    // Serves an installer and, unless told otherwise, its good signature as the release of version
    // 114 of its own size.
    void serveInstaller(HttpServer &server, const TestEnv &env, const QByteArray &bytes, Route route = {},
                        bool signature = true) const;
};

}   // namespace test

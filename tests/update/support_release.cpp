/*
 * Builds the signed update information and installer that the local server hands out, and the
 * updater configuration that points at that server. The manifest and the installer are signed by
 * the fixture's own key, whose public line goes into the configuration, so the two belong
 * together.
 */
#include "support_release.h"

#include "support_processes.h"
#include "update/signature.h"

#include "platform/files/paths.h"
#include "platform/files/text_file.h"

namespace test {

QByteArray manifest(const QByteArray &latest, const QByteArray &size, const QByteArray &address, const QByteArray &info)
{
    // The parameters are not in the order of the lines: the info is the fourth line and the
    // address the fifth.
    return latest + "\r\n2024-03-01\r\n" + size + "\r\n" + info + "\r\n" + address + "\r\n";
}

QByteArray installerBytes(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((unsigned(i) * 131u + unsigned(seed)) ^ (unsigned(i) >> 9));
    return bytes;
}

update::UpdaterConfig ReleaseFixture::config(const HttpServer &server, const QString &mainProgram) const
{
    update::UpdaterConfig values;
    values.makerWebAddress = server.url(QStringLiteral("/site/"));
    values.publicKey = key.publicKeyLine();
    values.mainProgramName =
        mainProgram.isEmpty() ? NamedProcesses::uniqueName(QStringLiteral("Tolvane")) : mainProgram;
    values.programFolder = platform::appDir();
    values.shippedWith = {1, 1, 3};
    values.stallMs = 3000;
    values.closeWaitMs = 2000;
    return values;
}

QByteArray ReleaseFixture::signatureOf(const TestEnv &env, const QByteArray &bytes, const QByteArray &comment,
                                       const MinisignKey &by)
{
    const QString copy = env.root() + QStringLiteral("/signed.bin");
    // The tool signs files, not memory, so the bytes go through one file that each call
    // overwrites.
    writeFile(copy, bytes);
    return by.sign(copy, comment);
}

void ReleaseFixture::serveManifest(HttpServer &server, const TestEnv &env, const QByteArray &body,
                                   QByteArray comment) const
{
    if (comment.isEmpty())
        comment = update::manifestComment(platform::splitLines(body).value(0), std::nullopt);
    server.route(QStringLiteral("/site/haloupdatev2.txt"), Route::ok(body));
    server.route(QStringLiteral("/site/haloupdatev2.txt.minisig"), Route::ok(signatureOf(env, body, comment, key)));
}

void ReleaseFixture::serveInstaller(HttpServer &server, const TestEnv &env, const QByteArray &bytes, Route route,
                                    bool signature) const
{
    // The caller's route keeps its mode, status and timing; only its body is replaced.
    route.body = bytes;
    server.route(QStringLiteral("/dl/Setup.exe"), route);
    if (signature)
        server.route(QStringLiteral("/dl/Setup.exe.minisig"),
                     Route::ok(signatureOf(env, bytes, "Tolvane 114 " + QByteArray::number(bytes.size()), key)));
}

}   // namespace test

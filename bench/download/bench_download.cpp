// Runs one step of the updater's own code once and prints its seconds and the peak memory of the
// whole process:
//   bench_download fetch <site> <folder> <public key file>
//       the download as the updater makes it: haloupdatev2.txt and its signature fetched and
//       checked, the installer it names streamed into <folder>/Setup.exe.part within the signed
//       size and time limits, then renamed to Setup.exe (the installer's own hashing is "verify")
//   bench_download verify <file> <signature> <public key file> <trusted comment>
//       the installer's verification, hashed off the calling thread as the window does it
//   bench_download chain <site> <folder> <public key file>
//       the whole window: "Check Now", Yes to the offer, download, verification, rename and start
//       (through whatever "wine" is first on PATH); no main program runs, so nothing more is asked
// <site> is a folder address ending in a slash.
#include "update/check_rules.h"
#include "update/folder_files.h"
#include "update/http_fetch.h"
#include "update/installer_file.h"
#include "update/manifest.h"
#include "update/off_thread.h"
#include "update/signature.h"
#include "update/ui/updater_window.h"

#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/files/paths.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStorageInfo>

#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int report(const platform::Failure &failure, qint64 elapsedMs)
{
    if (failure.number != 0) {
        std::fprintf(stderr, "failed: %d %s\n", failure.number, qPrintable(failure.description));
        return 1;
    }
    std::printf("seconds %.3f peak_kib %ld\n", elapsedMs / 1000.0, peakKiB());
    return 0;
}

// The updater's download with its checks, without the window and without hashing the installer.
platform::Failure fetchRelease(const QString &site, const QString &folder, const QByteArray &publicKey)
{
    update::HttpFetch fetch;
    QByteArray manifest, signature;
    platform::Failure failure = fetch.run(site + QStringLiteral("haloupdatev2.txt"), update::collectInto(manifest),
                                          {64 * 1024, 30000, update::kSmallFetchMs}, update::Unreachable::Failure);
    if (failure.number != 0)
        return failure;
    failure = fetch.run(site + QStringLiteral("haloupdatev2.txt.minisig"), update::collectInto(signature),
                        {update::kMaxSignatureBytes, 30000, update::kSmallFetchMs}, update::Unreachable::Failure);
    if (failure.number != 0)
        return failure;
    const auto verified = update::verifyManifest(manifest, signature, publicKey);
    if (const auto *refused = std::get_if<platform::Failure>(&verified))
        return *refused;
    // Written for whoever reads it, read from the verified bytes, as the updater does.
    if (failure = update::folderFiles::writeAnew(folder + QStringLiteral("/update.ini"), manifest); failure.number != 0)
        return failure;
    const update::ManifestRead read = update::readManifest(manifest, u'.');
    if (!read.manifest())
        return std::get<update::Outcome>(read.result).failure();
    const update::Manifest &offer = *read.manifest();
    QStorageInfo storage(folder);
    if (failure = update::freeSpaceFailure(storage.bytesAvailable(), offer.size, folder); failure.number != 0)
        return failure;

    update::InstallerFile installer(folder);
    if (failure = installer.create(); failure.number != 0)
        return failure;
    failure =
        fetch.run(offer.address, installer.appender(),
                  {offer.size, 30000, update::installerTimeLimitMs(offer.size), {}}, update::Unreachable::Failure);
    installer.close();
    if (failure.number != 0)
        return failure;
    if (QFileInfo(installer.downloadPath()).size() != offer.size)
        return {1, QStringLiteral("short download")};
    return installer.commit();
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the whole window needs the GUI, whose start-up (fonts) would otherwise be counted.
    const bool needsGui = argc > 1 && qstrcmp(argv[1], "chain") == 0;
    std::unique_ptr<QCoreApplication> app(needsGui ? new QApplication(argc, argv) : new QCoreApplication(argc, argv));
    const QStringList args = app->arguments();
    QElapsedTimer clock;
    if (args.size() == 5 && args[1] == "fetch") {
        clock.start();
        const platform::Failure failure = fetchRelease(args[2], args[3], readAll(args[4]));
        return report(failure, clock.elapsed());
    }
    if (args.size() == 6 && args[1] == "verify") {
        const QByteArray signature = readAll(args[3]);
        const QByteArray key = readAll(args[4]);
        const QByteArray comment = args[5].toUtf8();
        const QString file = args[2];
        update::OffThread verification;
        clock.start();
        const platform::Failure failure = verification.run([&](const std::atomic<bool> &stop) {
            return update::verifyInstaller(file, signature, key, comment, &stop);
        });
        return report(failure, clock.elapsed());
    }
    if (args.size() == 5 && args[1] == "chain") {
        platform::setAppDir(args[3]);
        test::ScriptedDialogs boxes;
        platform::setDialogs(&boxes);
        boxes.queueAnswer(platform::Answer::Yes);
        update::UpdaterConfig config = update::UpdaterConfig::built();
        config.programFolder = args[3];
        config.makerWebAddress = args[2];
        config.publicKey = readAll(args[4]);
        config.mainProgramName = QStringLiteral("bench-no-such-program");
        update::UpdaterWindow window(config);
        window.show();
        clock.start();
        window.checkNowButton->click();
        const qint64 elapsed = clock.elapsed();
        platform::setDialogs(nullptr);
        if (!boxes.ended || boxes.boxes.size() != 2)
            return report({1, boxes.texts().join(QStringLiteral(" | "))}, elapsed);
        return report({}, elapsed);
    }
    std::fprintf(stderr, "usage: bench_download fetch <site> <folder> <key> | verify <file> <sig> <key> <comment> | "
                         "chain <site> <folder> <key>\n");
    return 2;
}

// Runs the updater's download or verification once and prints seconds and peak memory.
//   bench_download fetch <address> <folder>              downloads into <folder>/Setup.exe
//   bench_download verify <file> <signature> <public key file>
#include "update/check_rules.h"
#include "update/http_fetch.h"
#include "update/signature.h"
#include "update/update_window.h"

#include "platform/failure.h"
#include "platform/paths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>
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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QElapsedTimer clock;
    if (args.size() == 4 && args[1] == "fetch") {
        platform::setAppDir(args[3]);
        const update::UpdaterConfig config = update::UpdaterConfig::built();
        update::UpdaterWindow window(config);
        window.progressBar->setMaximumValue(1e12f);
        window.progressTimer->start();   // the window's bar follows the file, as in a real download
        // The transfer the window makes: streamed into Setup.exe with the installer's limits.
        update::HttpFetch fetch;
        const update::FetchLimits limits{update::installerByteLimit(window.progressBar->maximumValue()),
                                         config.stallMs};
        clock.start();
        const platform::Failure failure =
            update::fetchIntoFile(fetch, args[2], platform::appDir() + QStringLiteral("/Setup.exe"), limits);
        return report(failure, clock.elapsed());
    }
    if (args.size() == 5 && args[1] == "verify") {
        const QByteArray signature = readAll(args[3]);
        const QByteArray key = readAll(args[4]);
        clock.start();
        return report(update::verifyFile(args[2], signature, key), clock.elapsed());
    }
    std::fprintf(stderr, "usage: bench_download fetch <address> <folder> | verify <file> <sig> <pub>\n");
    return 2;
}

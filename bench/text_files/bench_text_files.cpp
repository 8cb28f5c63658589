// Reads one file the way Tolvane reads its text files and prints "seconds peak_KiB lines" on
// standard output; the peak is the process's own, so compare it with the baseline mode.
//   bench_text_files baseline                   nothing read: the program's own footprint
//   bench_text_files lines <file> <limit>       platform::readLines with that limit
//   bench_text_files first <file> <limit>       platform::readFirstLine with that limit
//   bench_text_files init <file>                init.txt read back: its limit, then the scanner
#include "core/init_reader.h"
#include "platform/files/text_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    QElapsedTimer clock;
    clock.start();
    qsizetype lines = 0;
    if (mode == QLatin1String("lines") || mode == QLatin1String("first")) {
        const qint64 limit = args.value(3).toLongLong();
        const platform::LinesRead read = mode == QLatin1String("lines") ? platform::readLines(args.value(2), limit)
                                                                        : platform::readFirstLine(args.value(2), limit);
        lines = read.ok() ? read.lines.size() : -read.failure.number;
    } else if (mode == QLatin1String("init")) {
        const platform::LinesRead read = platform::readLines(args.value(2), core::kInitFileLimit);
        if (read.ok())
            lines = core::scanInitLines(read.lines).assignments.size();
        else
            lines = -read.failure.number;
    } else if (mode != QLatin1String("baseline")) {
        std::fprintf(stderr, "usage: bench_text_files baseline | lines FILE LIMIT | first FILE LIMIT | init FILE\n");
        return 2;
    }
    std::printf("%.6f %ld %lld\n", clock.nsecsElapsed() / 1e9, peakKiB(), static_cast<long long>(lines));
    return 0;
}

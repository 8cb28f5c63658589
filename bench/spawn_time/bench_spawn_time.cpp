// Runs one command once and prints "seconds peak_KiB": the wall time from just before the process
// is started until it has been reaped (its start, its work and its exit), on the monotonic clock,
// and the peak resident memory of that process alone. Nothing else runs in between (no shell, no
// `date`), so that a yardstick of a millisecond is timed as the millisecond it takes.
//   bench_spawn_time [--out FILE] [--in FILE] -- PROGRAM [ARGUMENTS...]
// The command's standard output goes to FILE (created anew) or to /dev/null; its standard input
// comes from FILE or /dev/null. Exits with the command's failure when it fails.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

int usage()
{
    std::fprintf(stderr, "usage: bench_spawn_time [--out FILE] [--in FILE] -- PROGRAM [ARGUMENTS...]\n");
    return 2;
}

}   // namespace

int main(int argc, char **argv)
{
    std::string out = "/dev/null", in = "/dev/null";
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (first + 1 >= argc)
            return usage();
        if (arg == "--out")
            out = argv[++first];
        else if (arg == "--in")
            in = argv[++first];
        else
            return usage();
    }
    if (first >= argc)
        return usage();

    // The files are opened before the clock starts: the command's own opening is its work.
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int inFd = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
    if (outFd < 0 || inFd < 0) {
        std::fprintf(stderr, "bench_spawn_time: %s\n", std::strerror(errno));
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inFd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);

    const double start = now();
    pid_t child = 0;
    if (const int failed = posix_spawnp(&child, argv[first], &actions, nullptr, argv + first, environ)) {
        std::fprintf(stderr, "bench_spawn_time: %s: %s\n", argv[first], std::strerror(failed));
        return 2;
    }
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const double seconds = now() - start;
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_spawn_time: %s failed\n", argv[first]);
        return 1;
    }
    std::printf("%.6f %ld\n", seconds, usage.ru_maxrss);
    return 0;
}

# What the benchmark scripts share; sourced after $build is set. Yardsticks are timed bare: the
# command alone, started and reaped by bench_spawn_time on the monotonic clock (no shell, no
# `date` around it), so that a command of a millisecond is timed as one.
cmake --build "$build" --target bench_spawn_time >/dev/null
spawn_time=$build/bench/bench_spawn_time

# "seconds peak_KiB" of one run of a command: bare_run [--out FILE] [--in FILE] -- PROGRAM ARGS...
bare_run() { "$spawn_time" "$@"; }
# The seconds alone.
bare_seconds() { bare_run "$@" | cut -d' ' -f1; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.2f", s * 1000 }'; }

#!/usr/bin/env bash
# Builds the release preset and runs the benchmarks. Arguments go to the benchmark program
# (for example --benchmark_filter=Signal).
#
#   scripts/bench.sh [--table] [benchmark arguments...]
#     --table  also writes docs/BENCHMARKS.md: every goal of bench/goals.tsv with the figure this
#              run measured, the city at each scale, and the two instruction counts of
#              scripts/startup-profile.sh --summary (callgrind; left out, and said so, without
#              valgrind), with the machine it ran on. The whole set takes about nine minutes,
#              most of it the benchmarks that start the game dozens of times.
set -euo pipefail
cd "$(dirname "$0")/.."

table=""
if [ "${1:-}" = "--table" ]; then
    table=yes
    shift
fi

scripts/setup.sh
cmake --preset release
cmake --build --preset release --target fd_bench
if [ -z "$table" ]; then
    exec build/release/bench/fd_bench "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
started=$(date +%s)
{
    printf 'CPU\t%s\n' "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
    printf 'cores\t%s\n' "$(nproc)"
    printf 'memory\t%s\n' "$(awk '/^MemTotal:/ { printf "%.0f GB", $2 / 1048576 }' /proc/meminfo)"
    printf 'kernel\t%s\n' "$(uname -sr)"
    printf 'date\t%s\n' "$(date -u '+%Y-%m-%d %H:%M UTC')"
    printf 'commit\t%s\n' "$(git rev-parse --short HEAD 2>/dev/null || echo unknown)$(git diff --quiet HEAD 2>/dev/null || echo ' (with changes)')"
    printf 'load average at the start\t%s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
    if [ $# -gt 0 ]; then
        printf 'benchmark arguments\t%s\n' "$*"
    fi
} >"$work/machine"

build/release/bench/fd_bench --benchmark_out="$work/results.json" --benchmark_out_format=json "$@"

if command -v valgrind >/dev/null && command -v c++filt >/dev/null; then
    echo "Counting the instructions of a start and of the idle frames under callgrind..."
    if ! scripts/startup-profile.sh --summary >"$work/counts"; then
        echo "not counted: scripts/startup-profile.sh --summary failed" >"$work/counts"
    fi
else
    echo "not counted: valgrind is not installed" >"$work/counts"
fi
{
    printf 'load average at the end\t%s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
    printf 'run time\t%s min\n' "$(( ($(date +%s) - started + 30) / 60 ))"
} >>"$work/machine"

# The run's own files stay in the build folder, for a look at what the table leaves out.
mkdir -p build/release/bench-table
cp "$work/results.json" "$work/counts" "$work/machine" build/release/bench-table/
python3 bench/table.py "$work/results.json" bench/goals.tsv "$work/counts" "$work/machine" \
    >"$work/BENCHMARKS.md"
mv "$work/BENCHMARKS.md" docs/BENCHMARKS.md
echo "docs/BENCHMARKS.md written ($(( $(date +%s) - started )) s)"

#!/usr/bin/env bash
# Builds the release preset and runs the benchmarks. Arguments go to the benchmark program
# (for example --benchmark_filter=Signal).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release
cmake --build --preset release --target fd_bench
exec build/release/bench/fd_bench "$@"

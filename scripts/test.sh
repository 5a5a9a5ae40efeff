#!/usr/bin/env bash
# Sets up what is missing, then builds and runs every test twice: in the dev preset (Debug,
# AddressSanitizer, UndefinedBehaviorSanitizer, warnings as errors, g++) and in the debug preset
# (the same Debug build without sanitizers), so that no test passes only because of what the
# sanitizers change (memory layout, initialised stacks, timing); then builds the clang preset (the
# dev build made with clang++ 14, tests included), so that the tree stays standard C++ that both
# compilers accept; then builds the fuzz preset (the libFuzzer targets of tests/fuzz/, clang++ 14)
# and runs each target for a few seconds on its seed corpus (about a minute in all,
# tests/fuzz/run.sh), failing on any crash, leak, time-out or sanitizer report. Extra arguments go
# to both ctest runs (for example -R Signal). Stops at the first preset that fails.
# `ctest --preset clang` runs the clang build's tests by hand.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
for preset in dev debug; do
    echo "== ${preset}: configure, build, test"
    cmake --preset "${preset}"
    cmake --build --preset "${preset}"
    ctest --preset "${preset}" "$@"
done
echo "== clang: configure, build"
cmake --preset clang
cmake --build --preset clang
echo "== fuzz: configure, build, run"
cmake --preset fuzz
cmake --build --preset fuzz
tests/fuzz/run.sh

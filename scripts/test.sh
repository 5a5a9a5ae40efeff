#!/usr/bin/env bash
# Sets up what is missing, then builds the tree twice and runs every test in both builds, then
# builds and runs the fuzz targets. Each build carries guarantees of its own:
#   dev    g++, Debug, AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors: the
#          tests under the sanitizers, a process per share of each test program
#          (FD_CTEST_MODE=shards: a sanitized program takes most of a second to start), built
#          without the desktop renderer (-DFD_RENDERER=OFF: the form without SDL2);
#   clang  clang++ 14, Debug without sanitizers, warnings as errors, the benchmarks compiled and
#          every header compiled on its own (syntax only): the tests without what the sanitizers
#          change (memory layout, initialised stacks, timing), in shares of their own (a share per
#          source file of each program, so a test runs beside other neighbours than in dev), and a
#          tree that both compilers accept; with the desktop renderer, whose window it opens under
#          Xvfb for 120 frames;
#   fuzz   clang++ 14, the libFuzzer targets of tests/fuzz/ and the libraries they link only, each
#          target run for 30 seconds on its seed corpus, all at once (tests/fuzz/run.sh),
#          failing on any crash, leak, time-out or sanitizer report.
# It stops at the first phase that fails. Extra arguments go to both ctest runs (for example
# -R core_tests: both runs' tests are named after their program's shards). FD_CI_BUILDS picks builds by hand (for example FD_CI_BUILDS=clang runs the set-up
# and the clang phases only); CI runs all three. After each build it prints the build's ten
# slowest translation units, its largest links and its size on disk; at the end (also after a
# failure) the wall time of every phase.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
phases=()
started=$(date +%s)

print_budget() {
    local status=$?
    echo "== budget (wall time of each phase, seconds)"
    local line
    for line in "${phases[@]}"; do
        echo "   ${line}"
    done
    echo "   $(($(date +%s) - started)) total on ${jobs} cores"
    return "$status"
}
trap print_budget EXIT

# phase <name> <command...>: runs the command and records its wall time.
phase() {
    local name="$1"
    shift
    echo "== ${name}"
    local from
    from=$(date +%s)
    "$@"
    phases+=("$(printf '%5d  %s' "$(($(date +%s) - from))" "${name}")")
}

# The window opened under Xvfb for 120 frames. No server answers on port 9, so the start-up stops
# at the network error popup and the game ends with exit code 5 ("the start-up could not go on"),
# which is what this step expects; any other code (no window, a crash) fails it.
window_under_xvfb() {
    local status=0
    xvfb-run -a build/clang/src/app/farrowdale --window --frames 120 --fps 1000 \
        --server http://127.0.0.1:9 || status=$?
    if [ "${status}" -ne 5 ]; then
        echo "the windowed run ended with exit code ${status}, not 5" >&2
        return 1
    fi
}

builds=" ${FD_CI_BUILDS:-dev clang fuzz} "
phase "set-up" scripts/setup.sh
# What each preset's configure adds for CI.
# The desktop renderer is built and tested in clang (with its benchmarks and a window under Xvfb);
# dev builds without it, so the form without SDL2 stays green too.
declare -A configure_options=([dev]="-DFD_CTEST_MODE=shards -DFD_RENDERER=OFF"
    [clang]="-DFD_CTEST_MODE=shards -DFD_TEST_FILES_PER_SHARD=1")
for preset in dev clang; do
    [[ "${builds}" == *" ${preset} "* ]] || continue
    # shellcheck disable=SC2086 # the options are words
    phase "${preset}: configure" cmake --preset "${preset}" ${configure_options[${preset}]}
    phase "${preset}: build" cmake --build --preset "${preset}"
    scripts/ci/report-build.sh "build/${preset}"
    phase "${preset}: test" ctest --preset "${preset}" -j "${jobs}" "$@"
    if [ "${preset}" = clang ]; then
        phase "clang: window under Xvfb" window_under_xvfb
    fi
done
if [[ "${builds}" == *" fuzz "* ]]; then
    phase "fuzz: configure" cmake --preset fuzz
    phase "fuzz: build" cmake --build --preset fuzz
    scripts/ci/report-build.sh build/fuzz
    phase "fuzz: run" tests/fuzz/run.sh
fi
folders=()
for folder in build/dev build/clang build/fuzz; do
    [ -d "${folder}" ] && folders+=("${folder}")
done
echo "== disk: $(du -sch "${folders[@]}" | tail -n 1 | cut -f1) in the build folders (${folders[*]})"

#!/usr/bin/env bash
# Sets up what is missing, then builds and runs every test twice: in the dev preset (Debug,
# AddressSanitizer, UndefinedBehaviorSanitizer, warnings as errors) and in the debug preset (the
# same Debug build without sanitizers), so that no test passes only because of what the
# sanitizers change (memory layout, initialised stacks, timing). Extra arguments go to both ctest
# runs (for example -R Signal). Stops at the first preset that fails.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
for preset in dev debug; do
    echo "== ${preset}: configure, build, test"
    cmake --preset "${preset}"
    cmake --build --preset "${preset}"
    ctest --preset "${preset}" "$@"
done

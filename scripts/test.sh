#!/usr/bin/env bash
# Sets up what is missing, then builds and runs every test three times: in the dev preset (Debug,
# AddressSanitizer, UndefinedBehaviorSanitizer, warnings as errors, g++), in the debug preset (the
# same Debug build without sanitizers), so that no test passes only because of what the
# sanitizers change (memory layout, initialised stacks, timing), and in the clang preset (the dev
# build made with clang++ 14), so that the tree stays standard C++ that both compilers accept.
# Extra arguments go to every ctest run (for example -R Signal). Stops at the first preset that
# fails.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
for preset in dev debug clang; do
    echo "== ${preset}: configure, build, test"
    cmake --preset "${preset}"
    cmake --build --preset "${preset}"
    ctest --preset "${preset}" "$@"
done

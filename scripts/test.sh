#!/usr/bin/env bash
# Sets up what is missing, builds the dev preset (Debug, AddressSanitizer, UndefinedBehaviorSanitizer,
# warnings as errors) and runs every test. Extra arguments go to ctest (for example -R Signal).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev "$@"

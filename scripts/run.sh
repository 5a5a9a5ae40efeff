#!/usr/bin/env bash
# Sets up what is missing, builds the release preset and starts the game. Arguments go to the game
# (for example --frames 600); without --frames it runs until interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release
cmake --build --preset release --target farrowdale
exec build/release/src/app/farrowdale "$@"

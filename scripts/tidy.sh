#!/usr/bin/env bash
# Runs clang-tidy over the sources of src/ with the dev build's compile commands.
set -euo pipefail
cd "$(dirname "$0")/.."

[ -f build/dev/compile_commands.json ] || cmake --preset dev
mapfile -t files < <(git ls-files 'src/*.cpp')
clang-tidy -p build/dev --quiet "${files[@]}"

#!/usr/bin/env bash
# Runs clang-tidy over the sources of src/ with the clang build's compile commands (clang-tidy
# cannot read the precompiled header that g++ makes for the other presets). Arguments, if any,
# are the files to check instead of all of src/.
set -euo pipefail
cd "$(dirname "$0")/.."

[ -f build/clang/compile_commands.json ] || cmake --preset clang
# The precompiled header is built with the libraries; make it exist before reading it.
cmake --build --preset clang --target fd_pch
if (($#)); then
    files=("$@")
else
    mapfile -t files < <(git ls-files 'src/*.cpp')
fi
clang-tidy -p build/clang --quiet "${files[@]}"

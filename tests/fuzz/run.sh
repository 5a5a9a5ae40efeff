#!/usr/bin/env bash
# Runs every fuzz target of the fuzz preset (build/fuzz/tests/fuzz/fuzz_*) for a short fixed time
# on its seed corpus (tests/fuzz/corpus/<target>/), with the dictionary tests/fuzz/json.dict, and
# fails on the first crash, leak, time-out, sanitizer report or broken property. New inputs go to a temporary folder, never into the source
# tree; an input that fails is kept as build/fuzz/artifacts/<target>-crash-..., with the command
# that reproduces it.
#
#   tests/fuzz/run.sh                 every target, 60 seconds in all
#   tests/fuzz/run.sh 300             every target, 300 seconds each
#   tests/fuzz/run.sh 300 prefs       one target
set -euo pipefail
cd "$(dirname "$0")/../.."

bin=build/fuzz/tests/fuzz
artifacts=build/fuzz/artifacts
targets=(server_answers gzip_base64 secret_mask local_data prefs localization settings_assets)
if [ $# -ge 2 ]; then
    targets=("${@:2}")
fi
seconds=${1:-$((60 / ${#targets[@]}))}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

work=$(mktemp -d "${TMPDIR:-/tmp}/fd-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The file readers' targets keep their files in a folder of TMPDIR that libFuzzer's exit leaves.
export TMPDIR="$work"
mkdir -p "$artifacts"

for target in "${targets[@]}"; do
    program="$bin/fuzz_$target"
    if [ ! -x "$program" ]; then
        echo "fuzz: $program is missing; build it with: cmake --preset fuzz && cmake --build --preset fuzz" >&2
        exit 1
    fi
    mkdir -p "$work/$target" "$work/$target.found"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536
             -artifact_prefix="$work/$target.found/" -print_final_stats=1)
    options+=(-dict=tests/fuzz/json.dict)
    echo "== fuzz_$target: ${seconds} s"
    if ! "$program" "${options[@]}" "$work/$target" "tests/fuzz/corpus/$target" > "$work/$target.log" 2>&1; then
        tail -n 60 "$work/$target.log" >&2
        for found in "$work/$target.found"/*; do
            [ -e "$found" ] || continue
            kept="$artifacts/$target-$(basename "$found")"
            cp "$found" "$kept"
            echo "fuzz: fuzz_$target failed on $kept; reproduce with: $program $kept" >&2
        done
        exit 1
    fi
    grep -E "^Done|stat::number_of_executed_units" "$work/$target.log" | tail -n 1
done

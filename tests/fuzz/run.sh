#!/usr/bin/env bash
# Runs every fuzz target of the fuzz preset (build/fuzz/tests/fuzz/fuzz_*) for a short fixed time
# on its seed corpus (tests/fuzz/corpus/<target>/), with the dictionary tests/fuzz/json.dict, and
# fails on the first crash, leak, time-out, sanitizer report or broken property. New inputs go to a temporary folder, never into the source
# tree; an input that fails is kept as build/fuzz/artifacts/<target>-crash-..., with the command
# that reproduces it.
#
#   tests/fuzz/run.sh                 every target, 30 seconds each, all at once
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
seconds=${1:-30}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

work=$(mktemp -d "${TMPDIR:-/tmp}/fd-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The file readers' targets keep their files in a folder of TMPDIR that libFuzzer's exit leaves.
export TMPDIR="$work"
mkdir -p "$artifacts"

# Each target runs in a process of its own, all at once (one core each), so the phase takes the
# time of one target; the report follows in the order of the list.
run_target() {
    local target="$1" program="$2"
    local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536
                   -artifact_prefix="$work/$target.found/" -print_final_stats=1)
    options+=(-dict=tests/fuzz/json.dict)
    "$program" "${options[@]}" "$work/$target" "tests/fuzz/corpus/$target" > "$work/$target.log" 2>&1
}

pids=()
for target in "${targets[@]}"; do
    program="$bin/fuzz_$target"
    if [ ! -x "$program" ]; then
        echo "fuzz: $program is missing; build it with: cmake --preset fuzz && cmake --build --preset fuzz" >&2
        exit 1
    fi
    mkdir -p "$work/$target" "$work/$target.found"
    run_target "$target" "$program" &
    pids+=("$!")
done
echo "== ${#targets[@]} fuzz targets at once: ${seconds} s each"

failed=0
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    program="$bin/fuzz_$target"
    if wait "${pids[$i]}"; then
        echo "== fuzz_$target: $(grep -E "^Done|stat::number_of_executed_units" "$work/$target.log" | tail -n 1)"
        continue
    fi
    failed=1
    echo "== fuzz_$target failed" >&2
    tail -n 60 "$work/$target.log" >&2
    for found in "$work/$target.found"/*; do
        [ -e "$found" ] || continue
        kept="$artifacts/$target-$(basename "$found")"
        cp "$found" "$kept"
        echo "fuzz: fuzz_$target failed on $kept; reproduce with: $program $kept" >&2
    done
done
exit "$failed"

#!/usr/bin/env bash
# Runs every example input script of scripts/input/ on a fresh device with a picture of the screen
# taken after its last entry, and writes one PNG per script into a folder (default build/release/shots),
# for a reviewer to look at. Builds the release game and the local server first (scripts/run.sh).
#
#   scripts/shots.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/release/shots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for script in scripts/input/*.txt; do
    name="$(basename "$script" .txt)"
    # The frames the script's head comment asks for, else 1200; a few more for the picture.
    frames="$(grep -m1 -o -- '--frames [0-9]*' "$script" | grep -o '[0-9]*' || true)"
    frames=$(( ${frames:-1200} + 120 ))
    { cat "$script"; echo; echo "ready+0 shot $out/$name.png"; } >"$work/$name.txt"
    echo "== $name ($frames frames)"
    XDG_DATA_HOME="$(mktemp -d -p "$work")" scripts/run.sh --frames "$frames" --input "$work/$name.txt" \
        2>&1 | grep -E "Scripted input: (wrote|no picture)|Stopped after" || true
done
ls -1 "$out"/*.png

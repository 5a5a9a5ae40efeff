#!/usr/bin/env bash
# Prints what a build folder cost: its ten slowest translation units (from .ninja_log), its largest
# links by peak resident memory (links.log, written by scripts/ci/link-launcher.sh) and its size on
# disk. Used by scripts/test.sh after each build, so that a slow change shows in its own CI log.
# A report never fails the run: `head` closing its pipe early is expected, so no pipefail here.
set -u
build="$1"
echo "-- ${build}: ten slowest translation units (seconds)"
# .ninja_log: start and end in ms, then the output; an output built twice keeps its last line.
awk -F '\t' 'NR > 1 && $4 ~ /\.o$/ { took[$4] = ($2 - $1) / 1000 }
             END { for (o in took) printf "%8.1f  %s\n", took[o], o }' "${build}/.ninja_log" |
    sort -rn | head -n 10
if [ -s "${build}/links.log" ]; then
    echo "-- ${build}: largest links (peak resident MB, seconds)"
    sort -rn "${build}/links.log" | head -n 3 |
        awk '{ printf "%8.0f MB %7.1f s  %s\n", $1 / 1024, $2, $3 }'
fi
echo "-- ${build}: $(du -sh "${build}" | cut -f1) on disk"

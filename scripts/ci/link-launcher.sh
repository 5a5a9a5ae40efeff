#!/usr/bin/env bash
# Link launcher of the build (CMAKE_CXX_LINKER_LAUNCHER): runs the link command it is given under
# /usr/bin/time and appends "<peak resident KB> <seconds> <output>" to links.log in the build
# folder, so that the CI log can name the largest link. Without /usr/bin/time it only runs it.
set -u
log="${FD_LINK_LOG:?}"
output=""
previous=""
for argument in "$@"; do
    if [ "$previous" = "-o" ]; then
        output="$argument"
    fi
    previous="$argument"
done
if [ ! -x /usr/bin/time ]; then
    exec "$@"
fi
record=$(mktemp)
/usr/bin/time -o "$record" -f "%M %e" "$@"
status=$?
if [ -s "$record" ]; then
    echo "$(tail -n 1 "$record") ${output}" >>"$log"
fi
rm -f "$record"
exit "$status"

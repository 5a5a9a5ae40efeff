#!/usr/bin/env bash
# Compiler launcher of the header check (fd_header_check): compiles for syntax only, which is what
# the check is about, and then writes the object file the build expects as an empty stamp, so that
# an unchanged header is not checked again.
set -euo pipefail
output=""
previous=""
for argument in "$@"; do
    if [ "$previous" = "-o" ]; then
        output="$argument"
    fi
    previous="$argument"
done
"$@" -fsyntax-only
if [ -n "$output" ]; then
    : >"$output"
fi

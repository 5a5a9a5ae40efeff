#!/usr/bin/env bash
# Writes cmake/release-function-order.txt: the functions of the release game that run from process
# start through the sample city's load, a few seconds of idle frames and the quit. The release link
# places these side by side (src/app/CMakeLists.txt), so the pages of code that every run touches
# lie together and the rest of the code is read from the file only when it runs. The functions an
# idle frame after ready runs come first, those of nearly every such frame packed at the head: an
# idle frame wakes from a 16 ms sleep with its code cold, and each page of code it touches costs
# a page-table walk and a cache miss or more, so they should be as few pages as the code allows.
# Names the file no longer matches cost nothing but that grouping; run this again after changes
# that move much of the start-up's or the idle frame's code (new subsystems, renamed services).
# Needs valgrind and python3.
#
#   scripts/function-order.sh [--scale N]   (N: the local server's city scale, 10 by default)
set -euo pipefail
cd "$(dirname "$0")/.."

scale=10
if [ "${1:-}" = "--scale" ] && [ -n "${2:-}" ]; then
    scale=$2
fi
for tool in valgrind python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "function-order.sh: needs $tool (apt-get install $tool)" >&2
        exit 1
    fi
done

cmake --preset release >/dev/null
cmake --build --preset release --target farrowdale localserver

work=$(mktemp -d)
server_pid=""
cleanup() {
    if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
        kill -TERM "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

build/release/tools/localserver/localserver --port 0 --keep-alive --scale "$scale" \
    --data tools/localserver/data >"$work/server.log" 2>&1 &
server_pid=$!
server_url=""
for _ in $(seq 100); do
    server_url=$(sed -n 's/^listening on //p' "$work/server.log")
    [ -n "$server_url" ] && break
    sleep 0.1
done
if [ -z "$server_url" ]; then
    cat "$work/server.log" >&2
    echo "function-order.sh: the local game server did not start" >&2
    exit 1
fi

# A fresh device that has accepted the agreement goes straight on to the city.
mkdir -p "$work/home/fd-client"
echo '{"format":"fd-prefs","values":[{"key":"UserAgreementFlagKey","type":"int","value":1}],"version":1}' \
    >"$work/home/fd-client/prefs.json"
game=$(readlink -f build/release/src/app/farrowdale)
# One profile a frame: callgrind writes what ran since the last one each time the engine's frame
# starts, so profile.N holds frame N - 1 (profile.1 the start up to the first frame) and the
# profile written at the exit ("profile") the last frame and the quit.
mkdir "$work/frames"
XDG_DATA_HOME="$work/home" valgrind --tool=callgrind --demangle=no --compress-strings=no \
    --compress-pos=no --dump-instr=no --dump-before=_ZN2fd6engine6Engine4TickEf \
    --callgrind-out-file="$work/frames/profile" \
    "$game" --server "$server_url" --frames 2400 >/dev/null 2>"$work/game.log"
if ! grep -q "The game is ready." "$work/game.log"; then
    tail -20 "$work/game.log" >&2
    echo "function-order.sh: the game did not get ready under valgrind" >&2
    exit 1
fi

# Each profile names a function after the object it lies in ("ob="); the game's own are kept. The
# idle frames are those from a second after the frame that said "The game is ready." to the one
# before the quit. Three groups, each sorted by name so that a new list differs from the old one
# only where the code did: what runs in at least half of the idle frames, what else runs in any
# of them (the periodic requests, timers that come due), and the rest of the run.
python3 - "$game" "$work/frames" >cmake/release-function-order.txt <<'PY'
import os
import re
import sys

game, folder = sys.argv[1], sys.argv[2]
frames = []
for name in os.listdir(folder):
    number = re.fullmatch(r"profile\.(\d+)", name)
    if number:
        frames.append((int(number.group(1)), name))
frames.sort()
ran = []
for name in [name for _, name in frames] + ["profile"]:
    obj, functions = None, set()
    with open(os.path.join(folder, name)) as profile:
        for line in profile:
            if line.startswith("ob="):
                obj = line[3:].strip()
            elif line.startswith("fn=") and obj == game:
                function = re.sub(r"'[0-9]+$", "", line[3:].strip())
                if re.match(r"[_A-Za-z]", function):
                    functions.add(function)
    ran.append(functions)
ready = next((i for i, functions in enumerate(ran)
              if "_ZN2fd26PostLoadingActionsComplete7ExecuteEv" in functions), None)
if ready is None:
    sys.exit("function-order.sh: no frame of the profile ran the game's ready step")
idle = ran[ready + 60:-1]
if len(idle) < 600:
    sys.exit(f"function-order.sh: only {len(idle)} idle frames after ready in the profile")
frames_with = {}
for functions in idle:
    for function in functions:
        frames_with[function] = frames_with.get(function, 0) + 1
every = sorted(f for f, count in frames_with.items() if 2 * count >= len(idle))
some = sorted(set(frames_with) - set(every))
rest = sorted(set().union(*ran) - set(frames_with))
print("# Functions of the release game that run at start-up, in its idle frames and at quit, placed")
print("# together by the release link. Generated by scripts/function-order.sh: never edited by hand.")
print(f"# What at least half of the idle frames after ready run ({len(every)}):")
print("\n".join(every))
print(f"# What else the idle frames run ({len(some)}):")
print("\n".join(some))
print(f"# The rest of the start and the quit ({len(rest)}):")
print("\n".join(rest))
PY
echo "cmake/release-function-order.txt: $(grep -vc '^#' cmake/release-function-order.txt) functions"

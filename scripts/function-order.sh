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
cmake --build --preset release --target farrowdale localserver frametrace

work=$(mktemp -d)
server_pids=()
cleanup() {
    for pid in "${server_pids[@]}"; do
        if kill -0 "$pid" 2>/dev/null; then
            kill -TERM "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap cleanup EXIT

# start_server NAME SCALE [OPTION...]: a local game server on a free port; its address in server_url.
start_server() {
    local log="$work/$1.log" city_scale=$2
    shift 2
    build/release/tools/localserver/localserver --port 0 --scale "$city_scale" --data tools/localserver/data \
        "$@" >"$log" 2>&1 &
    server_pids+=($!)
    server_url=""
    for _ in $(seq 100); do
        server_url=$(sed -n 's/^listening on //p' "$log")
        [ -n "$server_url" ] && return
        sleep 0.1
    done
    cat "$log" >&2
    echo "function-order.sh: the local game server did not start" >&2
    exit 1
}

# A fresh device that has accepted the agreement goes straight on to the city.
fresh_home() {
    mkdir -p "$1/fd-client"
    echo '{"format":"fd-prefs","values":[{"key":"UserAgreementFlagKey","type":"int","value":1}],"version":1}' \
        >"$1/fd-client/prefs.json"
}
ready_or_fail() {
    if ! grep -q "The game is ready." "$1"; then
        tail -20 "$1" >&2
        echo "function-order.sh: the game did not get ready under valgrind" >&2
        exit 1
    fi
}
game=$(readlink -f build/release/src/app/farrowdale)
start_server server "$scale" --keep-alive --wait-seconds 600
fresh_home "$work/home"
# One profile a frame: callgrind writes what ran since the last one each time the engine's frame
# starts, so profile.N holds frame N - 1 (profile.1 the start up to the first frame) and the
# profile written at the exit ("profile") the last frame and the quit.
mkdir "$work/frames"
XDG_DATA_HOME="$work/home" valgrind --tool=callgrind --demangle=no --compress-strings=no \
    --compress-pos=no --dump-instr=no --dump-before=_ZN2fd6engine6Engine4TickEf \
    --callgrind-out-file="$work/frames/profile" \
    "$game" --server "$server_url" --frames 2400 >/dev/null 2>"$work/game.log"
ready_or_fail "$work/game.log"

# The data an idle frame reads (virtual tables, listener tables, statics) is placed the same way:
# a trace of every memory access (valgrind's lackey), split into frames by tools/frametrace, gives
# the addresses the idle frames touch. Valgrind loads a position-independent program at 0x108000.
load_base=0x108000
address_of() {
    local offset
    offset=$(nm "$game" | awk -v name="$1" '$3 == name { print $1; exit }')
    if [ -z "$offset" ]; then
        echo "function-order.sh: no $1 in the game" >&2
        exit 1
    fi
    printf '%x' $((load_base + 0x$offset))
}
frame_start=$(address_of _ZN2fd6engine6Engine4TickEf)
ready=$(address_of _ZN2fd26PostLoadingActionsComplete7ExecuteEv)
# The sample city as it is, and valgrind's fair scheduling of threads: traced, the game runs some
# fifty times slower, and one frame (the one that reads the building catalogue) takes seconds
# between opening a connection and writing its request, so the server waits ten minutes for a
# request before it gives up on a connection (as for the profile above). Should a start still
# fail, the trace is taken again.
start_server server2 1 --wait-seconds 600
traced=""
for attempt in 1 2 3; do
    rm -rf "$work/home2"
    fresh_home "$work/home2"
    if XDG_DATA_HOME="$work/home2" valgrind --tool=lackey --fair-sched=yes --trace-mem=yes --log-fd=3 3>&1 >/dev/null \
        2>"$work/game2.log" "$game" --server "$server_url" --frames 2400 |
        build/release/tools/frametrace/frametrace --frame-start "$frame_start" --ready "$ready" \
            --addresses-out "$work/addresses" >"$work/footprint"; then
        traced=yes
        break
    fi
    echo "function-order.sh: trace $attempt did not reach the idle frames" >&2
done
if [ -z "$traced" ]; then
    ready_or_fail "$work/game2.log"
    exit 1
fi
echo "idle frames before this list: $(cat "$work/footprint")"
nm -S --defined-only "$game" >"$work/symbols"

# Each profile names a function after the object it lies in ("ob="); the game's own are kept. The
# idle frames are those from a second after the frame that said "The game is ready." to the one
# before the quit; the loader's frames those before it in which the loader's bar moved. Five
# groups, each sorted by name so that a new list differs from the old one only where the code did:
# the functions that run in at least half of the idle frames, those that run in any of them (the
# periodic requests, timers that come due), those that at least half of the loader's frames run
# besides (its bar's update, the canvas rebuild: each frame of its designed wait runs little else),
# the rest of the run's, and the data objects that at least half of the idle frames of the trace
# read.
python3 - "$game" "$work/frames" "$work/addresses" "$work/symbols" "$load_base" \
    >cmake/release-function-order.txt <<'PY'
import bisect
import os
import re
import sys

game, folder, addresses, symbols, load_base = sys.argv[1:6]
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
loader_frames = [functions for functions in ran[:ready]
                 if any(f.startswith("_ZN2fd19LoaderPanelMediator16IncreaseProgress") for f in functions)]
if not loader_frames:
    sys.exit("function-order.sh: no frame of the profile moved the loader's bar")
loader_with = {}
for functions in loader_frames:
    for function in functions:
        loader_with[function] = loader_with.get(function, 0) + 1
loader = sorted(f for f, count in loader_with.items()
                if 2 * count >= len(loader_frames) and f not in frames_with)
rest = sorted(set().union(*ran) - set(frames_with) - set(loader))
# The data objects (by their symbols' extents) that at least half of the idle frames touch.
objects = []
with open(symbols) as table:
    for line in table:
        fields = line.split()
        if len(fields) == 4 and fields[2] in "bBdDrRvVu" and int(fields[1], 16) > 0:
            objects.append((int(fields[0], 16), int(fields[1], 16), fields[3]))
objects.sort()
starts = [start for start, _, _ in objects]
idle_frames = 0
read = set()
with open(addresses) as touched:
    for line in touched:
        kind, *values = line.split()
        if kind == "F":
            idle_frames = int(values[0])
        if kind != "D" or 2 * int(values[1]) < idle_frames:
            continue
        address = int(values[0], 16) - int(load_base, 16)
        i = bisect.bisect_right(starts, address) - 1
        if i >= 0 and address < objects[i][0] + objects[i][1]:
            read.add(objects[i][2])
data = sorted(read)
print("# Functions and data of the release game that run or are read at start-up, in its idle frames")
print("# and at quit, placed together by the release link (each kind of section in the order of this")
print("# list). Generated by scripts/function-order.sh: never edited by hand.")
print(f"# What at least half of the idle frames after ready run ({len(every)}):")
print("\n".join(every))
print(f"# What else the idle frames run ({len(some)}):")
print("\n".join(some))
print(f"# What else at least half of the loader's frames run ({len(loader)}):")
print("\n".join(loader))
print(f"# The rest of the start and the quit ({len(rest)}):")
print("\n".join(rest))
print(f"# Data that at least half of the idle frames read ({len(data)}):")
print("\n".join(data))
PY
echo "cmake/release-function-order.txt: $(grep -vc '^#' cmake/release-function-order.txt) names"

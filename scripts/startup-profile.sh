#!/usr/bin/env bash
# Where the release game's start-up spends its instructions, up to the last answer of the start-up
# (the last "Request Received" before "The game is ready.", the point the city scale benchmark's
# to_last_answer_ms is taken at) and up to ready, and what an idle frame after ready runs: one
# start of the release game under callgrind against the local server, on a fresh data folder whose
# preferences hold the accepted agreement, for 2,400 frames. Callgrind writes a profile after each
# answer is logged, after the ready step and as each frame begins, so the sums stop where the
# benchmark's figures stop and each frame after ready is a profile of its own. Prints the
# instructions of every thread together, by shared object (the dynamic loader, the game, the C
# library, libcrypto, ...) and the functions with the largest own and inclusive counts, and the
# median instructions of the idle frames (from two seconds after ready to the last before the
# quit). Instruction counts are steady from run to run (a few tenths of a per cent), unlike this
# machine's CPU times: compare two binaries with --binary. Needs valgrind and python3; takes about
# a minute.
#
#   scripts/startup-profile.sh [--scale N] [--top N] [--binary PATH] [--summary]
#     --scale N      the local server's city scale (1 by default)
#     --top N        how many functions to list (30 by default)
#     --binary PATH  profile this game executable instead of the release build's (its data
#                    folder must lie beside it, as the build puts it)
#     --summary      print only the two counts, as "startup_instructions N" and
#                    "idle_frame_instructions N" (scripts/bench.sh --table reads them)
set -euo pipefail
cd "$(dirname "$0")/.."

scale=1
top=30
game=""
summary=""
while [ $# -gt 0 ]; do
    case "$1" in
        --scale) scale=$2; shift 2 ;;
        --top) top=$2; shift 2 ;;
        --binary) game=$(readlink -f "$2"); shift 2 ;;
        --summary) summary=yes; shift ;;
        *) echo "usage: scripts/startup-profile.sh [--scale N] [--top N] [--binary PATH] [--summary]" >&2; exit 2 ;;
    esac
done
for tool in valgrind python3 c++filt; do
    if ! command -v "$tool" >/dev/null; then
        echo "startup-profile.sh: needs $tool" >&2
        exit 1
    fi
done

cmake --preset release >/dev/null
# With --summary the build's lines stay out of the output, which another script reads.
quiet=/dev/stdout
[ -n "$summary" ] && quiet=/dev/null
if [ -z "$game" ]; then
    cmake --build --preset release --target farrowdale localserver >"$quiet"
    game=$(readlink -f build/release/src/app/farrowdale)
else
    cmake --build --preset release --target localserver >"$quiet"
fi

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

build/release/tools/localserver/localserver --port 0 --scale "$scale" --data tools/localserver/data \
    --keep-alive >"$work/server.log" 2>&1 &
server_pid=$!
server_url=""
for _ in $(seq 100); do
    server_url=$(sed -n 's/^listening on //p' "$work/server.log")
    [ -n "$server_url" ] && break
    sleep 0.1
done
if [ -z "$server_url" ]; then
    cat "$work/server.log" >&2
    echo "startup-profile.sh: the local game server did not start" >&2
    exit 1
fi

mkdir -p "$work/home/fd-client" "$work/profiles"
echo '{"format":"fd-prefs","values":[{"key":"UserAgreementFlagKey","type":"int","value":1}],"version":1}' \
    >"$work/home/fd-client/prefs.json"
# The functions whose end closes a profile: the log of each answer and the ready step; and the
# engine's frame, whose start does.
answer_logged=_ZNK2fd14MServerRequest11LogReceivedERKNS_11RequestDataE
ready=_ZN2fd26PostLoadingActionsComplete7ExecuteEv
frame_start=_ZN2fd6engine6Engine4TickEf
nm "$game" >"$work/symbols"
for name in "$answer_logged" "$ready" "$frame_start"; do
    if ! grep -q " $name\$" "$work/symbols"; then
        echo "startup-profile.sh: no $name in $game (renamed?)" >&2
        exit 1
    fi
done
# Fair scheduling: under valgrind the main thread could otherwise keep the request thread waiting
# until the server drops the kept connection.
XDG_DATA_HOME="$work/home" valgrind --tool=callgrind --fair-sched=yes --demangle=no \
    --compress-strings=no --compress-pos=no --dump-instr=no \
    --dump-after="$answer_logged" --dump-after="$ready" --dump-before="$frame_start" \
    --callgrind-out-file="$work/profiles/profile" \
    "$game" --server "$server_url" --frames 2400 >/dev/null 2>"$work/game.log"
if ! grep -q "The game is ready." "$work/game.log"; then
    tail -20 "$work/game.log" >&2
    echo "startup-profile.sh: the game did not get ready under valgrind" >&2
    exit 1
fi

python3 - "$work/profiles" "$top" "$scale" "$game" "$work/game.log" "$summary" <<'PY'
import collections
import os
import re
import subprocess
import sys

folder, top, scale, game, log = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
summary = sys.argv[6] == "yes"
# The answers logged before "The game is ready." (the ready step may log one more after it).
expected = 0
with open(log, errors="replace") as lines:
    for line in lines:
        if "The game is ready." in line:
            break
        if "Request Received:" in line:
            expected += 1
numbered = sorted((int(m.group(1)), name) for name in os.listdir(folder)
                  if (m := re.fullmatch(r"profile\.(\d+)", name)))

def read(path):
    """Own costs by (object, function), inclusive costs of calls by function, the trigger."""
    own, calls = collections.Counter(), collections.Counter()
    trigger, obj, fn, callee, after_calls = "", None, None, None, False
    with open(path) as profile:
        for line in profile:
            if line.startswith("desc: Trigger:"):
                trigger = line.split(":", 2)[2].strip()
            elif line.startswith("ob="):
                obj = os.path.basename(line[3:].strip())
            elif line.startswith("fn="):
                fn = line[3:].strip()
            elif line.startswith("cfn="):
                callee = line[4:].strip()
            elif line.startswith("calls="):
                after_calls = True
            elif line[:1].isdigit() or line[:1] in "+-*":
                fields = line.split()
                if len(fields) < 2:
                    continue
                cost = int(fields[1])
                if after_calls:
                    after_calls = False
                    if callee != fn:
                        calls[fn] += cost
                else:
                    own[(obj, fn)] += cost
    return own, calls, trigger

def trigger_of(path):
    """The trigger of a profile's dump, from its header."""
    with open(path) as profile:
        for line in profile:
            if line.startswith("desc: Trigger:"):
                return line.split(":", 2)[2].strip()
            if line.startswith("fn="):
                break
    return ""

def instructions(path):
    """The total of a profile, from its "summary:" line."""
    with open(path) as profile:
        for line in profile:
            if line.startswith("summary:"):
                return int(line.split()[1])
    return 0

# The profiles up to the last answer logged before "The game is ready.", and up to the end of the
# ready step; after it, one profile a frame.
to_answer, to_ready, answers = [], [], 0
ready_at = None
for index, (_, name) in enumerate(numbered):
    own, calls, trigger = read(os.path.join(folder, name))
    to_ready.append((own, calls))
    if "PostLoadingActionsComplete" in trigger:
        ready_at = index
        break
    if "LogReceived" in trigger and answers < expected:
        answers += 1
        to_answer = list(to_ready)
if ready_at is None:
    sys.exit("startup-profile.sh: no profile ends with the ready step")
# The idle frames: the profiles that begin a frame, from two seconds (120 frames) after the frame
# of the ready step on; the profile written at the exit holds the last frame and the quit.
frames = [instructions(os.path.join(folder, name)) for _, name in numbered[ready_at + 1:]
          if "Tick" in trigger_of(os.path.join(folder, name))][120:]
if len(frames) < 300:
    sys.exit(f"startup-profile.sh: only {len(frames)} idle frames after ready in the profile")
idle_frame = sorted(frames)[len(frames) // 2]

def total(parts):
    own, calls = collections.Counter(), collections.Counter()
    for part_own, part_calls in parts:
        own.update(part_own)
        calls.update(part_calls)
    return own, calls

def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout
    return out.splitlines()

own, calls = total(to_answer)
ready_own, _ = total(to_ready)
sum_answer, sum_ready = sum(own.values()), sum(ready_own.values())
if summary:
    print(f"startup_instructions {sum_answer}")
    print(f"idle_frame_instructions {idle_frame}")
    sys.exit(0)
print(f"{os.path.basename(game)} against the sample city at --scale {scale}: {answers} answers before ready")
print(f"instructions to the last start-up answer: {sum_answer / 1e6:.2f} M; "
      f"to the end of the ready step: {sum_ready / 1e6:.2f} M")
print(f"an idle frame after ready: {idle_frame} instructions (the median of {len(frames)} frames)")
print("\nto the last answer, by shared object:")
by_object = collections.Counter()
for (obj, _), cost in own.items():
    by_object[obj] += cost
for obj, cost in by_object.most_common(12):
    print(f"  {cost / 1e6:8.2f} M  {100 * cost / sum_answer:5.1f} %  {obj}")

by_function = collections.Counter()
objects = {}
for (obj, fn), cost in own.items():
    by_function[fn] += cost
    objects[fn] = obj
rows = by_function.most_common(top)
print(f"\nto the last answer, the {top} largest own counts:")
for (fn, cost), name in zip(rows, demangle([fn for fn, _ in rows])):
    print(f"  {cost / 1e6:8.2f} M  {objects[fn][:22]:22}  {name[:110]}")
inclusive = collections.Counter()
for fn, cost in by_function.items():
    inclusive[fn] = cost + calls.get(fn, 0)
# Functions of the game only: the loader's and the libraries' own frames say little inclusively.
rows = [(fn, cost) for fn, cost in inclusive.most_common() if objects.get(fn) == os.path.basename(game)]
rows = rows[:top]
print(f"\nto the last answer, the game's {top} largest inclusive counts (a recursive call counted once):")
for (fn, cost), name in zip(rows, demangle([fn for fn, _ in rows])):
    print(f"  {cost / 1e6:8.2f} M  {name[:120]}")
PY

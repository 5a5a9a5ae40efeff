#!/usr/bin/env bash
# Sets up what is missing, builds the release preset and starts the game. Before the game it starts
# the local game server in the background on a free loopback port and stops it when the game ends
# (also on Ctrl-C); `--no-server` skips the server, `--reset-city` has it forget the city it kept for
# this data folder, `--event` has it serve its sample live event. Every other argument goes to the game (for
# example --frames 600); without --frames the game runs until interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."

start_server=1
game_args=()
server_args=()
for argument in "$@"; do
    if [ "$argument" = "--no-server" ]; then
        start_server=0
    elif [ "$argument" = "--reset-city" ]; then
        server_args+=(--reset)
    elif [ "$argument" = "--event" ]; then
        server_args+=(--event)
    else
        game_args+=("$argument")
    fi
done

scripts/setup.sh
cmake --preset release
targets=(farrowdale)
if [ "$start_server" -eq 1 ]; then
    targets+=(localserver)
fi
cmake --build --preset release --target "${targets[@]}"

if [ "$start_server" -eq 0 ]; then
    exec build/release/src/app/farrowdale "${game_args[@]}"
fi

server_log=build/release/localserver.log
server_pid=""
stop_server() {
    if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
        kill -TERM "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    server_pid=""
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Port 0: the server binds a free loopback port itself and prints its address once it listens.
# The server keeps the city in the game's data folder (as the game finds it), so a device keeps its
# city from run to run and a fresh data folder starts from the sample city; --reset-city starts over.
if [ -n "${XDG_DATA_HOME:-}" ]; then game_data="$XDG_DATA_HOME/fd-client"; elif [ -n "${HOME:-}" ]; then game_data="$HOME/.local/share/fd-client"; else game_data=persistent; fi
build/release/tools/localserver/localserver --port 0 --data tools/localserver/data --state "$game_data/localserver" \
    "${server_args[@]}" >"$server_log" 2>&1 &
server_pid=$!
server_url=""
for _ in $(seq 100); do
    server_url=$(sed -n 's/^listening on //p' "$server_log")
    if [ -n "$server_url" ]; then
        break
    fi
    if ! kill -0 "$server_pid" 2>/dev/null; then
        server_pid=""
        cat "$server_log" >&2
        echo "run.sh: the local game server did not start" >&2
        exit 1
    fi
    sleep 0.1
done
if [ -z "$server_url" ]; then
    echo "run.sh: the local game server did not report its address in 10 s" >&2
    exit 1
fi
echo "Local game server at $server_url (log: $server_log)"

# Not exec: the script stays to stop the server after the game.
build/release/src/app/farrowdale --server "$server_url" "${game_args[@]}"

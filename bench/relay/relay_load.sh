#!/usr/bin/env bash
# The relay under load: 100, 500, 1,000 and 2,000 rooms of two peers sending
# 31 messages a second each, on loopback, ~10 s each; prints one line per
# size: the relay's CPU use and the latency it adds (p50, p99, max).
# Usage: bench/relay/relay_load.sh [build-dir] [seconds] [room counts...]
# Build first: cmake --build build --target fuzepop-relay fuzepop_relay_load
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/relay_match.bash"
build=${1:-build}
seconds=${2:-10}
shift $(( $# > 2 ? 2 : $# ))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(100 500 1000 2000)
relay=$build/fuzepop-relay
load=$build/fuzepop_relay_load
[ -x "$relay" ] && [ -x "$load" ] || { echo "build fuzepop-relay and fuzepop_relay_load first" >&2; exit 1; }
# Two sockets a peer on this machine (the generator's and the relay's end).
ulimit -n "$(ulimit -Hn)"
work=$(mktemp -d /tmp/fuzepop-relay-load-XXXXXX)
relay_pid=
cleanup() {
  [ -z "$relay_pid" ] || kill "$relay_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "relay load on $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
for rooms in "${counts[@]}"; do
  start_test_relay "$relay" "$work/relay" --max-rooms-per-address 1000000 ||
    { echo "the relay did not start" >&2; exit 1; }
  "$load" --port "$relay_port" --relay-pid "$relay_pid" --rooms "$rooms" --seconds "$seconds" ||
    echo "($rooms rooms: some peers failed)"
  kill "$relay_pid"
  wait "$relay_pid" 2>/dev/null || true
  relay_pid=
done

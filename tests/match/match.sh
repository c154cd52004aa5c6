#!/usr/bin/env bash
# Two headless peers (the bot at each keyboard) play matches through the relay,
# every socket on 127.0.0.1, every wait bounded:
#   1. a plain match: the host chooses a side, the guest joins as player 2 with
#      Enter, both play stage 0 to its clear or a game over; the state hash of
#      every frame is equal on both sides, stage play was reached, and each
#      side's record replays offline to the same hashes;
#   2. the same through the relay's test mode (100 ms delay, 0-80 ms jitter and
#      a 2 s stall), for a bounded number of frames: hashes equal, no frame
#      during the stall, the waiting line shown, the input delay reported;
#   3. the guest killed with kill -9 mid-stage: the host is told within 3 s,
#      plays on, and its SAVE.DAT stays whole.
# Usage: match.sh PEER RELAY ASSET_DIR
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/../../scripts/lib/relay_match.bash"
peer=$(realpath "$1")
relay=$(realpath "$2")
assets=$(realpath "$3")
work=$(mktemp -d)
pids=()
# A peer runs under timeout: the peer is the child of the pid kept.
kill_hard() {
  kill -9 $(pgrep -P "$1") "$1" 2>/dev/null || true
}
cleanup() {
  for pid in "${pids[@]}"; do kill_hard "$pid"; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "match: $*" >&2
  for f in "$work"/*/*.err "$work"/relay*.err; do
    [ -f "$f" ] && { echo "--- $f" >&2; tail -n 15 "$f" >&2; }
  done
  exit 1
}

# Waits (at most $2 tenths of a second) until the command in $1 succeeds.
wait_for() {
  for _ in $(seq "$2"); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}

start_relay() {
  local name=$1
  shift
  start_test_relay "$relay" "$work/$name" "$@" || { pids+=($relay_pid); fail "the relay did not start"; }
  pids+=($relay_pid)
  port=$relay_port
}

# A game folder: the assets linked in and a SAVE.DAT of the game's size.
game_dir() {
  mkdir -p "$1"
  for folder in cg sound music; do ln -s "$assets/$folder" "$1/$folder"; done
  head -c 412 /dev/urandom >"$1/SAVE.DAT"
}

# Starts host and guest of a match in $work/$1 with the peer options given
# after the name; sets host_pid and guest_pid.
start_match() {
  local name=$1
  shift
  game_dir "$work/$name/host"
  game_dir "$work/$name/guest"
  (cd "$work/$name/host" && exec timeout 300 "$peer" --report host.rep --record match.demo \
     "$@" --host --relay "ws://127.0.0.1:$port" 2>host.err) &
  host_pid=$!
  pids+=($host_pid)
  wait_for "grep -q '^fuzepop: Room [A-Z0-9]*' '$work/$name/host/host.err'" 300 ||
    fail "$name: the host showed no room code"
  local code
  code=$(room_code_in "$work/$name/host/host.err")
  (cd "$work/$name/guest" && exec timeout 300 "$peer" --report guest.rep --record match.demo \
     "$@" --join "$code" --relay "ws://127.0.0.1:$port" 2>guest.err) &
  guest_pid=$!
  pids+=($guest_pid)
}

# The frames both reports hold must have the same state hash.
same_hashes() {
  local dir=$1
  set -- $(compare_peer_reports "$dir/host/host.rep" "$dir/guest/guest.rep")
  [ "$1" -gt 0 ] || fail "$dir: no frames to compare"
  [ "$2" -eq 0 ] || fail "$dir: $2 of $1 frames have different state hashes"
  echo "$1"
}

replays() {
  local record=$1
  "$peer" --replay "$record" >"$record.replay" 2>&1 || { cat "$record.replay" >&2; fail "$record does not replay"; }
  sed -n 's/^replay: //p' "$record.replay"
}

# ---- 1. a plain match ------------------------------------------------------------------------
start_relay relay1
start_match plain --until-stage-end --frames 12000
wait "$host_pid" || fail "plain: the host failed"
wait "$guest_pid" || fail "plain: the guest failed"
frames=$(same_hashes "$work/plain")
grep -q ' 1 [0-9]*$' "$work/plain/host/host.rep" || fail "plain: no frame of stage play"
play=$(awk '$3 == 1' "$work/plain/host/host.rep" | wc -l)
ending=$(sed -n 's/^end //p' "$work/plain/host/host.rep")
[ "$ending" = stage-clear ] || [ "$ending" = game-over ] || fail "plain: stage 0 ended by '$ending'"
delay=$(sed -n 's/.*input delay \([0-9]\) frames.*/\1/p' "$work/plain/host/host.err")
echo "plain match: $frames frames with equal hashes, $play of stage play, stage 0 ended in $ending, input delay $delay"
echo "  host record: $(replays "$work/plain/host/match.demo")"
echo "  guest record: $(replays "$work/plain/guest/match.demo")"

# ---- 2. delay, jitter and a stall -------------------------------------------------------------
start_relay relay2 --test-delay 100 --test-jitter 80 --test-stall 6000:2000
start_match delayed --frames 700
wait "$host_pid" || fail "delayed: the host failed"
wait "$guest_pid" || fail "delayed: the guest failed"
frames=$(same_hashes "$work/delayed")
delay=$(sed -n 's/.*input delay \([0-9]\) frames.*/\1/p' "$work/delayed/host/host.err")
[ -n "$delay" ] || fail "delayed: no input delay reported"
longest=$(grep -v '^end' "$work/delayed/host/host.rep" |
          awk 'NR > 1 && $4 - last > gap {gap = $4 - last} {last = $4} END {print gap + 0}')
[ "$longest" -ge 1800 ] || fail "delayed: the longest pause between frames was $longest ms"
grep -q 'Waiting for your partner' "$work/delayed/host/host.err" ||
  fail "delayed: the waiting line was not shown"
echo "delayed match: $frames frames with equal hashes, input delay $delay frames," \
     "no frame for $longest ms during the stall, waiting line shown"
echo "  host record: $(replays "$work/delayed/host/match.demo")"

# ---- 3. a peer killed mid-stage ---------------------------------------------------------------
start_match killed --frames 4000
wait_for "[ \$(awk '\$3 == 1' '$work/killed/guest/guest.rep' | wc -l) -ge 300 ]" 1200 ||
  fail "killed: stage play was not reached"
cp "$work/killed/host/SAVE.DAT" "$work/save.before"
kill_hard "$guest_pid"
killed_at=$(date +%s%N)
wait_for "grep -q 'Lost the connection to your partner' '$work/killed/host/host.err'" 30 ||
  fail "killed: the host was not told within 3 s"
told_ms=$(( ($(date +%s%N) - killed_at) / 1000000 ))
frames_then=$(grep -vc '^end' "$work/killed/host/host.rep")
wait "$host_pid" || fail "killed: the host did not play on to its end"
frames_after=$(grep -vc '^end' "$work/killed/host/host.rep")
[ "$frames_after" -gt "$frames_then" ] || fail "killed: the host stopped"
cmp -s "$work/save.before" "$work/killed/host/SAVE.DAT" || fail "killed: the host's SAVE.DAT changed"
echo "killed peer: host told after $told_ms ms, played on from frame $frames_then to $frames_after," \
     "SAVE.DAT whole"

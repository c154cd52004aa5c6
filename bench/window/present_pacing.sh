#!/usr/bin/env bash
# Pacing and CPU use of real presents under Xvfb, through every screen change
# of two whole games. The first: title, side select (the first side),
# prologue, talk (skipped), stage 0, where the presents are recorded for the
# given seconds while player 1 stands still; the stage is then cleared (the
# probe removes its enemies), the next stage starts, and it is made the last
# and cleared, which brings the ending (the final talk, skipped) and the
# title. The second game starts the same way, and player 1 sits on its own
# bombs in stage 0 until game over, and back to the title.
# Prints the probe's figures for the recorded play and the largest interval
# between presents at each screen change (and, for comparison, in a stretch
# of play with none). With PACING_SCREENSHOTS set to a folder, a picture of
# each screen is left there (taking one holds up the X server, so the
# figures of such a run are not the game's own). The screen is 1920 x 1080,
# with the test window manager (fuzepop_screen_manager, beside the probe);
# with "fullscreen" the game is switched to fullscreen (F11) as stage 0 starts.
# With "match" the game is the host of an online match through a relay on
# 127.0.0.1 (fuzepop-relay, beside the probe), and a second probe window joins
# as the guest: both are recorded in stage 0, both print their figures and the
# input delay chosen, and the run ends there (the stage is not cleared: the
# probe's clearing would put the two games out of step).
# Arguments: fuzepop_present_probe, the generated assets directory,
# window width (1280 or 800), seconds to record (default 20), [fullscreen|match].
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/xvfb.bash"
source "$here/../../scripts/lib/relay_match.bash"
[ $# -ge 3 ] || fail "usage: $0 fuzepop_present_probe assets-dir 1280|800 [seconds] [fullscreen]"
probe=$(realpath "$1") assets=$(realpath "$2") width=$3 seconds=${4:-20} mode=${5:-window}
start_xvfb 1920x1080
start_screen_manager "$(dirname "$probe")/fuzepop_screen_manager"

changes=("start -> title" "title -> side select" "side select -> prologue" "prologue -> talk"
  "talk -> stage start" "(stage 0 play, no change)" "play -> stage clear"
  "stage clear -> next stage" "play -> last stage clear" "stage clear -> ending"
  "ending -> title" "title -> side select (2nd game)" "side select -> prologue (2nd)"
  "prologue -> talk (2nd)" "talk -> stage start (2nd)" "play -> game over" "game over -> title")
match_options=()
if [ "$mode" = match ]; then
  start_test_relay "$(dirname "$probe")/fuzepop-relay" "$work_dir/relay" || fail "the relay did not start"
  started_pids+=($relay_pid)
  relay=ws://127.0.0.1:$relay_port
  match_options=(-- --host --relay "$relay")
fi
start_game_window "$(make_game_dir game "$assets")" "$work_dir/probe.out" "$probe" "$width" \
  "${changes[@]}" "${match_options[@]}"
pid=$game_pid wid=$game_window
if [ "$mode" = match ]; then
  for _ in $(seq 100); do [ -n "$(room_code_in "$work_dir/probe.out")" ] && break; sleep 0.1; done
  code=$(room_code_in "$work_dir/probe.out")
  [ -n "$code" ] || fail "the host showed no room code: $(cat "$work_dir/probe.out")"
  start_game_window "$(make_game_dir guest "$assets")" "$work_dir/guest.out" "$probe" "$width" \
    -- --join "$code" --relay "$relay"
  guest_pid=$game_pid guest_wid=$game_window
fi

# A key held for a few frames, so that the game's once-a-frame read sees it.
tap() {
  key_down "$wid" "$1"
  sleep 0.15
  key_up "$1"
  sleep "${2:-0.5}"
}
# The next screen change is coming.
mark() { kill -USR2 "$pid"; }
shot() {
  [ -n "${PACING_SCREENSHOTS:-}" ] || return 0
  import -window "$wid" "$PACING_SCREENSHOTS/$width-$1.png" 2>/dev/null || true
}
# The talk before a stage, then its 3-2-1 countdown. Q twice in case a busy
# machine made the game miss one (Q does nothing in play).
skip_talk_to_play() {
  tap q 1
  tap q 1
  tap q 6
}
# From the title to the first stage in play, marking each change on the way.
start_game() {
  mark
  tap z 3 # title: start
  shot "side-select$1"
  mark
  tap z 1.5 # side select: the first side; the prologue's first second passes
  shot "prologue$1"
  mark
  tap z 1 # prologue: on to the opening talk scene
  shot "talk$1"
  mark
  skip_talk_to_play
}

sleep 2
shot title
start_game ""
if [ "$mode" = fullscreen ]; then tap F11 1; fi
shot playing
mark
kill -USR1 "$pid" ${guest_pid:-}
sleep "$seconds"
kill -USR1 "$pid" ${guest_pid:-}
mark
if [ "$mode" = match ]; then
  for side in "$wid:$pid" "$guest_wid:$guest_pid"; do
    key_down "${side%:*}" Escape
    wait_exit "${side#*:}" 60
    key_up Escape
  done
  for side in probe guest; do
    grep -h 'match started' "$work_dir/$side.out"
    sed -n '/^fuzepop-/,/hand-overs/p' "$work_dir/$side.out"
  done
  exit 0
fi
kill -s RTMIN "$pid" # every enemy gone: the stage is clear
sleep 2
shot stage-clear
mark
tap z 1 # the clear screen: on to the next stage
skip_talk_to_play
shot next-stage
mark
kill -s RTMIN+1 "$pid" # the last stage, cleared
sleep 2
mark
tap z 1 # the clear screen: on to the ending
shot ending
mark
tap q 1 # the ending's talk, skipped, and back to the title
tap q 2
shot title-after-ending
start_game "-2"
mark
# Each bomb laid where player 1 stands takes a life, once the fuse and the
# 5 s of invincibility after the last death have run out; after the fourth
# the join-in countdown runs out.
for _ in 1 2 3 4; do tap z 11; done
sleep 3
shot game-over
mark
tap z 3 # game over: back to the title
shot title-again
key_down "$wid" Escape
wait_exit "$pid" 60
key_up Escape
cat "$work_dir/probe.out"
[ "$exit_code" = 0 ] || fail "the probe ended with $exit_code"

#!/usr/bin/env bash
# Pacing and CPU use of real presents while stage 0 is played, under Xvfb:
# starts a game (title, side select, prologue and talk skipped), latches
# player 1's invincibility, lets the stage run, records the presents for the
# given seconds and prints the probe's figures. The screen is 1920 x 1080,
# with the test window manager (fuzepop_screen_manager, beside the probe); with
# "fullscreen" the game is switched to fullscreen (F11) before recording.
# Arguments: fuzepop_present_probe, the generated assets directory,
# window width (1280 or 800), seconds to record (default 20), [fullscreen].
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/xvfb.bash"
[ $# -ge 3 ] || fail "usage: $0 fuzepop_present_probe assets-dir 1280|800 [seconds] [fullscreen]"
probe=$(realpath "$1") assets=$(realpath "$2") width=$3 seconds=${4:-20} mode=${5:-window}
start_xvfb 1920x1080
start_screen_manager "$(dirname "$probe")/fuzepop_screen_manager"

game_dir="$work_dir/game"
mkdir -p "$game_dir"
for dir in cg sound music; do ln -s "$assets/$dir" "$game_dir/$dir"; done
(cd "$game_dir" && exec "$probe" "$width") >"$work_dir/probe.out" 2>&1 &
pid=$!
started_pids+=($pid)
wid=$(window_of "$pid") || fail "the probe opened no window"

# A key held for a few frames, so that the game's once-a-frame read sees it.
tap() {
  key_down "$wid" "$1"
  sleep 0.15
  key_up "$1"
  sleep "${2:-0.5}"
}
sleep 2
tap z 2      # title: start
tap z 3      # side select: the first side
tap z 1.5    # prologue, once its first second is over
# The opening talk scene; Q again in case a busy machine made the game miss
# one (Q does nothing in play).
tap q 1
tap q 1
tap q 1
tap Prior 6  # invincible player 1; the 3-2-1 countdown runs out
[ "$mode" = fullscreen ] && tap F11 1
import -window "$wid" "$work_dir/playing.png" 2>/dev/null || true
kill -USR1 "$pid"
sleep "$seconds"
kill -USR1 "$pid"
[ -n "${PACING_SCREENSHOT:-}" ] && cp "$work_dir/playing.png" "$PACING_SCREENSHOT"
key_down "$wid" Escape
wait_exit "$pid" 60
key_up Escape
cat "$work_dir/probe.out"
[ "$exit_code" = 0 ] || fail "the probe ended with $exit_code"

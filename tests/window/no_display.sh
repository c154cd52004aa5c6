#!/usr/bin/env bash
# With no display to reach (none named, one with no server, a name that is no
# display) the game does not run unseen on a window-less driver: it ends at
# once with the start-up failure code (-1, seen as 255) and says why in one
# line on stderr.
# Arguments: fuzepop-1280, fuzepop-800, the generated assets directory.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xvfb.bash"
[ $# -eq 3 ] || fail "usage: $0 fuzepop-1280 fuzepop-800 assets-dir"
program=$(realpath "$1")
work_dir=$(mktemp -d /tmp/fuzepop-window-XXXXXX)
use_leak_suppressions
game_dir=$(make_game_dir game "$3")
mkdir -p "$work_dir/runtime"

# A display number with no server behind it.
free=99
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

# The session's runtime folder is set, as on a desktop, but holds no
# Wayland socket.
for display in "" ":$free" "no-display-here"; do
  (
    cd "$game_dir"
    unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
    [ -z "$display" ] || export DISPLAY="$display"
    export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work_dir/runtime"
    exec "$program"
  ) 2>"$work_dir/stderr" &
  pid=$!
  started_pids+=($pid)
  wait_exit "$pid" 30
  [ "$exit_code" != timeout ] || fail "DISPLAY='$display': the game runs with no display"
  [ "$exit_code" = 255 ] || fail "DISPLAY='$display': exit code $exit_code"
  [ "$(wc -l <"$work_dir/stderr")" = 1 ] && grep -q "^Cannot open the game's window: " "$work_dir/stderr" ||
    fail "DISPLAY='$display': stderr is: $(cat "$work_dir/stderr")"
  echo "ok: DISPLAY='$display': $(cat "$work_dir/stderr")"
done

#!/usr/bin/env bash
# On a 1920 x 1080 screen, F11 and Alt+Enter each make the program's window
# cover the screen with the headless title's picture scaled 2x, centred on
# black, without confirming the title menu; pressed again they give back the
# window, its size, its place and its exact picture. The mouse wheel still
# sets the music volume in fullscreen.
# Arguments: fuzepop-1280 (its folder holds fuzepop_title_frames and
# fuzepop_screen_manager), fuzepop-800, assets dir.
set -euo pipefail
here=$(dirname "$0")
source "$here/../../scripts/lib/xvfb.bash"
source "$here/../../scripts/lib/fullscreen.bash"
[ $# -eq 3 ] || fail "usage: $0 fuzepop-1280 fuzepop-800 assets-dir"
build=$(dirname "$1")
frames="$build/fuzepop_title_frames"
[ -x "$frames" ] || fail "no title picture maker at $frames"
screen=1920x1080
start_xvfb "$screen"
start_screen_manager "$build/fuzepop_screen_manager"

check_program() {
  local program=$1 size=$2
  local game_dir
  game_dir=$(make_game_dir "game-$size" "$3")
  start_game_window "$game_dir" "" "$program"
  local pid=$game_pid id=$game_window
  local reason
  reason=$(shows_look "$id" "$work_dir/window-${size%x*}.sums" "$work_dir/shot-$size-start.png") ||
    fail "$program: the title in its window: $reason"
  for keys in F11 alt+Return; do
    reason=$(fullscreen_round_trip "$id" "$keys" "$work_dir" "$size" "$screen") ||
      fail "$program, $keys: $reason"
    echo "ok: $program $size: $keys fills the screen with the title x2 and gives the window back"
  done
  # In fullscreen the wheel still sets the music volume (kept in SAVE.DAT).
  press_together "$id" F11
  reason=$(takes_geometry "$id" "$screen+0+0") || fail "$program: F11 again: $reason"
  xdotool mousemove 960 540 click 4
  local volumes= deadline=$((SECONDS + 10))
  while [ "$volumes" != "153 128" ] && [ $SECONDS -lt $deadline ]; do
    sleep 0.1
    [ -f "$game_dir/SAVE.DAT" ] && volumes=$(od -An -td4 -N8 "$game_dir/SAVE.DAT" | xargs)
  done
  [ "$volumes" = "153 128" ] || fail "$program: a wheel notch in fullscreen left volumes '$volumes'"
  echo "ok: $program $size: the wheel sets the music volume in fullscreen"
  key_down "$id" Escape
  wait_exit "$pid" 60
  key_up Escape
  [ "$exit_code" = 0 ] || fail "$program: Esc gave exit code $exit_code"
}

for size in 1280x960 800x600; do
  title_looks "$frames" "$size" "$work_dir" "$screen" || fail "no headless title for $size"
done
check_program "$1" 1280x960 "$3"
check_program "$2" 800x600 "$3"

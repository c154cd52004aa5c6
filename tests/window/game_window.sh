#!/usr/bin/env bash
# Both programs open a fixed-size window of their size with the game's title,
# and Esc ends them with exit code 0.
# Arguments: fuzepop-1280, fuzepop-800, the generated assets directory.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xvfb.bash"
[ $# -eq 3 ] || fail "usage: $0 fuzepop-1280 fuzepop-800 assets-dir"
start_xvfb

title="ルミナスタ ボンバリオ　～体験版～"
check_program() {
  local program=$1 width=$2 height=$3
  # The game reads its assets and writes SAVE.DAT in its working directory.
  start_game_window "$(make_game_dir "game-$width" "$4")" "" "$program"
  local pid=$game_pid wid=$game_window

  local info
  info=$(xwininfo -id "$wid")
  grep -q "Width: $width\$" <<<"$info" || fail "$program: window is not $width wide: $info"
  grep -q "Height: $height\$" <<<"$info" || fail "$program: window is not $height high: $info"
  local name
  name=$(xprop -id "$wid" _NET_WM_NAME)
  [ "$name" = "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ] || fail "$program: title is $name"
  local hints
  hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
  grep -q "minimum size: $width by $height" <<<"$hints" &&
    grep -q "maximum size: $width by $height" <<<"$hints" ||
    fail "$program: the window can be resized: $hints"

  key_down "$wid" Escape
  wait_exit "$pid" 60
  key_up Escape
  [ "$exit_code" = 0 ] || fail "$program: Esc gave exit code $exit_code"
  echo "ok: $program ${width}x$height"
}

check_program "$1" 1280 960 "$3"
check_program "$2" 800 600 "$3"

#!/usr/bin/env bash
# Installed into a fresh prefix, the launchers start the game in a real window
# in the player's own folder ($XDG_DATA_HOME/fuzepop): the archives are read
# through the links made there (a stale one is mended), one wheel notch writes
# SAVE.DAT there and not into the prefix, and a second start keeps it. Without
# a usable folder the game plays from a scratch one; without its archives the
# launcher says so.
# Arguments: the build directory, the source directory.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xvfb.bash"
[ $# -eq 2 ] || fail "usage: $0 build-dir source-dir"
start_xvfb

prefix="$work_dir/prefix"
cmake --install "$1" --prefix "$prefix" >"$work_dir/install.log" || fail "install: $(cat "$work_dir/install.log")"
export XDG_DATA_HOME="$work_dir/data"
player_dir="$XDG_DATA_HOME/fuzepop"
title="ルミナスタ ボンバリオ　～体験版～"

# Starts launcher $1 from an unrelated folder and sets pid and wid.
start_launcher() {
  (cd / && exec "$prefix/games/$1") &
  pid=$!
  started_pids+=($pid)
  wid=$(window_of "$pid") || fail "$1 opened no window"
}

# The title screen's picture and music come from the installed archives.
expect_installed_archives_open() {
  local archive deadline
  for archive in CG.DXA MUSIC.DXA; do
    deadline=$((SECONDS + 30))
    until ls -l "/proc/$pid/fd" | grep -q " $prefix/share/fuzepop/$archive\$"; do
      [ $SECONDS -lt $deadline ] || fail "the game has not opened $archive: $(ls -l "/proc/$pid/fd")"
      sleep 0.2
    done
  done
}

quit_game() {
  key_down "$wid" Escape
  wait_exit "$pid" 60
  key_up Escape
  [ "$exit_code" = 0 ] || fail "Esc gave exit code $exit_code"
}

start_launcher fuzepop
name=$(xprop -id "$wid" _NET_WM_NAME)
[ "$name" = "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ] || fail "the title is $name"
# The desktop entry's StartupWMClass ties the window to the entry.
xprop -id "$wid" WM_CLASS | grep -q '"fuzepop-1280"' || fail "$(xprop -id "$wid" WM_CLASS)"
[ "$(readlink -f "/proc/$pid/cwd")" = "$(readlink -f "$player_dir")" ] ||
  fail "the game runs in $(readlink -f "/proc/$pid/cwd")"
expect_installed_archives_open
[ ! -e "$player_dir/SAVE.DAT" ] || fail "SAVE.DAT exists before any change"

xdotool mousemove --window "$wid" 200 200 click 4
deadline=$((SECONDS + 30))
until [ -f "$player_dir/SAVE.DAT" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
[ -f "$player_dir/SAVE.DAT" ] || fail "one wheel notch wrote no SAVE.DAT into $player_dir"
written=$(find "$prefix" -name 'SAVE.DAT*')
[ -z "$written" ] || fail "the game wrote into the prefix: $written"
quit_game
saved=$(cksum <"$player_dir/SAVE.DAT")

# Another start (the 800 x 600 launcher) mends a stale link, as a reinstall
# elsewhere leaves, and keeps the save.
ln -sfn "$work_dir/gone/CG.DXA" "$player_dir/CG.DXA"
start_launcher fuzepop-800
xwininfo -id "$wid" | grep -q "Width: 800\$" || fail "fuzepop-800's window is not 800 wide"
expect_installed_archives_open
quit_game
[ "$(cksum <"$player_dir/SAVE.DAT")" = "$saved" ] || fail "a second start changed SAVE.DAT"
echo "ok: the installed launchers play from $player_dir"

# A player folder that cannot be made (a file stands in the way) still plays,
# from a scratch folder that goes away with the game.
export XDG_DATA_HOME="$work_dir/not-a-folder"
touch "$XDG_DATA_HOME"
(cd / && exec "$prefix/games/fuzepop") 2>"$work_dir/launcher.err" &
pid=$!
started_pids+=($pid)
deadline=$((SECONDS + 30))
until game=$(pgrep -P "$pid" -x fuzepop-1280); do
  [ $SECONDS -lt $deadline ] || fail "no game started: $(cat "$work_dir/launcher.err")"
  sleep 0.1
done
wid=$(window_of "$game") || fail "the game in a scratch folder opened no window"
scratch=$(readlink -f "/proc/$game/cwd")
grep -q "will not be kept" "$work_dir/launcher.err" || fail "no warning: $(cat "$work_dir/launcher.err")"
quit_game
[ ! -e "$scratch" ] || fail "the scratch folder $scratch is left behind"
echo "ok: without a usable player folder the game plays from a scratch one"

# Without its archives the launcher says so and starts nothing.
rm "$prefix/share/fuzepop/SOUND.DXA"
exit_code=0
"$prefix/games/fuzepop" 2>"$work_dir/launcher.err" || exit_code=$?
[ "$exit_code" = 1 ] && grep -q "SOUND.DXA is missing" "$work_dir/launcher.err" ||
  fail "a missing archive gave exit code $exit_code: $(cat "$work_dir/launcher.err")"
echo "ok: a missing archive is reported"

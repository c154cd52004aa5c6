#!/usr/bin/env bash
# Installed into a fresh prefix, the launchers start the game in a real window
# in the player's own folder ($XDG_DATA_HOME/fuzepop): the archives are read
# through the links made there (a stale one is mended), one wheel notch writes
# SAVE.DAT there and not into the prefix, and a second start keeps it; a
# read-only folder whose links lead to the archives is still used. Without a
# usable folder (none can be made, a folder stands where a link goes, no HOME)
# the game plays from a scratch one holding a copy of the save, removed however
# the launcher ends (the game closed, Ctrl-C, SIGTERM, a hang-up, a relative
# TMPDIR). Without its archives the launcher says so.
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

# Runs "$@" (the launcher fuzepop, perhaps through a wrapper) from folder
# $from, in a process group of its own as a terminal would, with its messages
# in launcher.err. Sets pid (the launcher), game (the game process: the
# launcher itself once it has become the game, else its child), wid and
# game_dir (the game's working folder).
start_game() {
  (cd "${from:-/}" && exec setsid "$@") 2>"$work_dir/launcher.err" &
  pid=$!
  started_pids+=($pid)
  local deadline=$((SECONDS + 60))
  game=
  until [ -n "$game" ]; do
    if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = fuzepop-1280 ]; then
      game=$pid
    else
      game=$(pgrep -P "$pid" -x fuzepop-1280) || game=
    fi
    [ -n "$game" ] || kill -0 "$pid" 2>/dev/null || fail "the launcher ended: $(cat "$work_dir/launcher.err")"
    [ $SECONDS -lt $deadline ] || fail "no game started: $(cat "$work_dir/launcher.err")"
    sleep 0.1
  done
  started_pids+=($game)
  wid=$(window_of "$game") || fail "the game opened no window: $(cat "$work_dir/launcher.err")"
  game_dir=$(readlink -f "/proc/$game/cwd")
}

# The game runs in a scratch folder (not the player's), with the warning.
expect_scratch_folder() {
  [[ $game_dir == */fuzepop-?????? ]] || fail "the game runs in $game_dir"
  grep -q "will not be kept" "$work_dir/launcher.err" || fail "no warning: $(cat "$work_dir/launcher.err")"
}

# The title screen's picture and music come from the installed archives, in
# game process $1 (by default the launcher turned game, $pid).
expect_installed_archives_open() {
  local archive deadline process=${1:-$pid}
  for archive in CG.DXA MUSIC.DXA; do
    deadline=$((SECONDS + 30))
    until ls -l "/proc/$process/fd" | grep -q " $prefix/share/fuzepop/$archive\$"; do
      [ $SECONDS -lt $deadline ] || fail "the game has not opened $archive: $(ls -l "/proc/$process/fd")"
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
start_game "$prefix/games/fuzepop"
expect_scratch_folder
quit_game
[ ! -e "$game_dir" ] || fail "the scratch folder $game_dir is left behind"
echo "ok: without a usable player folder the game plays from a scratch one"

# A folder where an archive's link goes is reported and left alone; the game
# plays from a scratch folder, with the player's save.
export XDG_DATA_HOME="$work_dir/blocked"
mkdir -p "$XDG_DATA_HOME/fuzepop/CG.DXA"
cp "$player_dir/SAVE.DAT" "$XDG_DATA_HOME/fuzepop/"
start_game "$prefix/games/fuzepop"
expect_scratch_folder
grep -q "folder $XDG_DATA_HOME/fuzepop/CG.DXA stands where" "$work_dir/launcher.err" ||
  fail "the folder in the way is not reported: $(cat "$work_dir/launcher.err")"
expect_installed_archives_open "$game"
[ "$(cksum <"$game_dir/SAVE.DAT")" = "$saved" ] || fail "the scratch folder lacks the player's save"
quit_game
[ -z "$(ls -A "$XDG_DATA_HOME/fuzepop/CG.DXA")" ] || fail "a link was put inside the folder CG.DXA"
echo "ok: a folder in an archive's place is reported and the game still plays"

# A read-only player folder that holds the links is used as it is (its
# SAVE.DAT is read there). Root writes through file modes, so it gets a
# read-only mount in a mount namespace of its own.
export XDG_DATA_HOME="$work_dir/data"
if [ "$(id -u)" = 0 ]; then
  start_game unshare -m sh -c 'mount --bind -o ro "$1" "$1" && exec "$2"' - "$player_dir" \
    "$prefix/games/fuzepop"
else
  chmod a-w "$player_dir"
  start_game "$prefix/games/fuzepop"
fi
[ "$game_dir" = "$(readlink -f "$player_dir")" ] ||
  fail "with a read-only player folder the game runs in $game_dir: $(cat "$work_dir/launcher.err")"
expect_installed_archives_open "$game"
quit_game
chmod u+w "$player_dir"
echo "ok: a read-only player folder is used"

# Without HOME or XDG_DATA_HOME the game plays from a scratch folder.
start_game env -u HOME -u XDG_DATA_HOME "$prefix/games/fuzepop"
expect_scratch_folder
quit_game
[ ! -e "$game_dir" ] || fail "the scratch folder $game_dir is left behind"
echo "ok: without HOME the game plays from a scratch folder"

# The scratch folder goes away when the launcher is interrupted from its
# terminal (Ctrl-C to the whole process group), ended by SIGTERM, or hung up,
# and it is made in /tmp when TMPDIR is relative (and so gone at the end).
export XDG_DATA_HOME="$work_dir/not-a-folder"
mkdir -p "$work_dir/start/temp"
for ending in "INT -" "TERM " "HUP -" "exit"; do
  read -r signal group <<<"$ending"
  if [ "$signal" = exit ]; then
    from="$work_dir/start" start_game env TMPDIR=temp "$prefix/games/fuzepop"
    expect_scratch_folder
    quit_game
  else
    start_game "$prefix/games/fuzepop"
    expect_scratch_folder
    kill "-$signal" "$group$pid"
    wait_exit "$pid" 60
    [ "$exit_code" != timeout ] || fail "SIG$signal did not end the launcher"
    ! kill -0 "$game" 2>/dev/null || fail "the game outlived its launcher's SIG$signal"
  fi
  [ ! -e "$game_dir" ] || fail "after $ending the scratch folder $game_dir is left behind"
done
[ -d "$work_dir/start/temp" ] && [ -z "$(ls -A "$work_dir/start/temp")" ] ||
  fail "a relative TMPDIR was used from the game's folder: $(ls -AR "$work_dir/start")"
echo "ok: the scratch folder is removed on SIGINT, SIGTERM and SIGHUP and with a relative TMPDIR"

# Without its archives the launcher says so and starts nothing.
rm "$prefix/share/fuzepop/SOUND.DXA"
exit_code=0
"$prefix/games/fuzepop" 2>"$work_dir/launcher.err" || exit_code=$?
[ "$exit_code" = 1 ] && grep -q "SOUND.DXA is missing" "$work_dir/launcher.err" ||
  fail "a missing archive gave exit code $exit_code: $(cat "$work_dir/launcher.err")"
echo "ok: a missing archive is reported"

# Helpers of the scripts that play in a real window (window and install tests,
# the present probe, the Windows edition under Wine): a private Xvfb display,
# windows found by the process that opened them, keys, and clean-up of
# everything started here. Source it from bash.

started_pids=()
cleanup_commands=()  # run at exit before the processes are stopped
cleanup() {
  local command
  for command in "${cleanup_commands[@]}"; do eval "$command" 2>/dev/null || true; done
  for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -n "${work_dir:-}" ] && rm -rf "$work_dir"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/failures.bash"

# Makes the folder $work_dir/$1 that sees the assets of folder $2 (cg/,
# sound/ and music/ linked in), as the game reads them from its working
# folder, and prints its path.
make_game_dir() {
  local game_dir="$work_dir/$1" dir
  mkdir -p "$game_dir"
  for dir in cg sound music; do ln -s "$(realpath "$2")/$dir" "$game_dir/$dir"; done
  echo "$game_dir"
}

# Starts program $3 (and the arguments after it) in the game folder $1, its
# output to file $2 (empty: to this script's own), and waits for its window:
# game_pid and game_window name them.
start_game_window() {
  local game_dir=$1 output=$2 program=$3
  shift 2
  if [ -n "$output" ]; then
    (cd "$game_dir" && exec "$@") >"$output" 2>&1 &
  else
    (cd "$game_dir" && exec "$@") &
  fi
  game_pid=$!
  started_pids+=($game_pid)
  game_window=$(window_of "$game_pid") || fail "$program opened no window"
}

# Starts Xvfb on a free display (Xvfb picks it) with a screen of $1 (default
# 1600x1200), waits until it takes clients, and exports DISPLAY. work_dir is
# a scratch folder removed at exit.
start_xvfb() {
  local screen=${1:-1600x1200}
  work_dir=$(mktemp -d /tmp/fuzepop-window-XXXXXX)
  # -noreset: the server does not reset when its last client leaves, so a
  # program started right after another never meets it in the middle of one.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work_dir/display" \
    >"$work_dir/xvfb.log" 2>&1 &
  started_pids+=($!)
  for _ in $(seq 100); do
    [ -s "$work_dir/display" ] && break
    sleep 0.1
  done
  [ -s "$work_dir/display" ] || fail "Xvfb did not start: $(cat "$work_dir/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work_dir/display")"
  export SDL_AUDIODRIVER=dummy
  use_leak_suppressions
}

# In the sanitizer build: what system libraries keep until exit is not ours.
use_leak_suppressions() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}

# Starts the window manager $1 (fuzepop_screen_manager) on the display.
start_screen_manager() {
  [ -x "$1" ] || fail "no window manager at $1"
  "$1" >"$work_dir/manager.log" 2>&1 &
  started_pids+=($!)
  for _ in $(seq 100); do
    grep -q managing "$work_dir/manager.log" && return 0
    sleep 0.1
  done
  fail "the window manager did not start: $(cat "$work_dir/manager.log")"
}

# Prints the id of the first visible window of process $1, waiting up to 60 s
# (a sanitizer build on a busy machine starts slowly).
window_of() {
  local pid=$1 wid deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1) || true
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Focuses window $1 and presses key $2 down (xdotool key names); it stays
# down until key_up, so a program busy loading still finds it down when it
# next looks.
key_down() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  xdotool keydown "$2"
}
key_up() { xdotool keyup "$1"; }

# Waits up to $2 seconds for process $1 (a child of this shell) to end and
# sets exit_code to its exit code, or to "timeout". Runs in this shell, not in
# a $(...) subshell, which could not collect the child's exit code.
wait_exit() {
  local pid=$1 deadline=$((SECONDS + $2))
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    exit_code=timeout
    return
  fi
  exit_code=0
  wait "$pid" || exit_code=$?
}

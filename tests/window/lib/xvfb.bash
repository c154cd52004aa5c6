# Helpers of the window tests: a private Xvfb display, windows found by the
# process that opened them, and clean-up of everything started here.

started_pids=()
cleanup() {
  for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${work_dir:-}" ] && rm -rf "$work_dir"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on a free display (Xvfb picks it) and exports DISPLAY.
start_xvfb() {
  work_dir=$(mktemp -d /tmp/fuzepop-window-XXXXXX)
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work_dir/display" \
    >"$work_dir/xvfb.log" 2>&1 &
  started_pids+=($!)
  for _ in $(seq 100); do
    [ -s "$work_dir/display" ] && break
    sleep 0.1
  done
  [ -s "$work_dir/display" ] || fail "Xvfb did not start: $(cat "$work_dir/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work_dir/display")"
  export SDL_AUDIODRIVER=dummy
}

# Prints the id of the first visible window of process $1, waiting up to 20 s.
window_of() {
  local pid=$1 wid
  for _ in $(seq 200); do
    wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1) || true
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Focuses window $1 and holds key $2 down for a moment.
press_key() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  xdotool keydown "$2"
  sleep 0.3
  xdotool keyup "$2"
}

# Waits up to $2 seconds for process $1 to end; prints its exit code.
exit_code_of() {
  local pid=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && { echo timeout; return; }
  local code=0
  wait "$pid" || code=$?
  echo "$code"
}

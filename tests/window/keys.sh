#!/usr/bin/env bash
# Keys typed on the real keyboard reach KeyDown as the game's scan codes:
# a letter, an extended arrow key and the keypad's Enter.
# Arguments: fuzepop-1280 (its folder holds kit_key_probe), fuzepop-800, assets dir.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xvfb.bash"
probe="$(dirname "$1")/kit_key_probe"
[ -x "$probe" ] || fail "no key probe at $probe"
start_xvfb

"$probe" 2C C8 9C >"$work_dir/probe.log" 2>&1 &
pid=$!
started_pids+=($pid)
wid=$(window_of "$pid") || fail "the probe opened no window: $(cat "$work_dir/probe.log")"
# Each key is held until the probe has seen it.
for key_and_code in z:2C Up:C8 KP_Enter:9C; do
  key=${key_and_code%%:*}
  key_down "$wid" "$key"
  deadline=$((SECONDS + 30))
  until grep -q "seen ${key_and_code##*:}" "$work_dir/probe.log" || [ $SECONDS -ge $deadline ]; do
    sleep 0.1
  done
  key_up "$key"
done
wait_exit "$pid" 30
cat "$work_dir/probe.log"
[ "$exit_code" = 0 ] || fail "not every key reached KeyDown (exit $exit_code)"
echo "ok: keys reach KeyDown"

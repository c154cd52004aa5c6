#!/usr/bin/env bash
# Keys typed on the real keyboard reach KeyDown as the game's scan codes:
# a letter, an extended arrow key and the keypad's Enter.
# Arguments: fuzepop-1280 (its folder holds kit_key_probe), fuzepop-800, assets dir.
set -euo pipefail
source "$(dirname "$0")/lib/xvfb.bash"
probe="$(dirname "$1")/kit_key_probe"
[ -x "$probe" ] || fail "no key probe at $probe"
start_xvfb

"$probe" 2C C8 9C >"$work_dir/probe.log" 2>&1 &
pid=$!
started_pids+=($pid)
wid=$(window_of "$pid") || fail "the probe opened no window: $(cat "$work_dir/probe.log")"
for key in z Up KP_Enter; do
  press_key "$wid" "$key"
done
code=$(exit_code_of "$pid" 10)
cat "$work_dir/probe.log"
[ "$code" = 0 ] || fail "not every key reached KeyDown (exit $code)"
grep -q "seen 2C" "$work_dir/probe.log" || fail "Z was not seen"
echo "ok: keys reach KeyDown"

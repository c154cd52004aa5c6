# Helpers of the scripts that meet at a relay on this machine (the match
# test, the Windows edition's test, the present probe's match, the relay load
# bench): the relay started on 127.0.0.1, the host's room code, and two
# peers' reports compared. Source it from bash.

# Starts the relay program $1 on a free port of 127.0.0.1 with the options
# after $2, its output to $2.out and $2.err; sets relay_pid, and relay_port
# once it listens (empty, and a non-zero status, if it does not within 10 s).
start_test_relay() {
  local program=$1 output=$2
  shift 2
  "$program" --listen 127.0.0.1:0 "$@" >"$output.out" 2>"$output.err" &
  relay_pid=$!
  relay_port=
  for _ in $(seq 100); do
    grep -q 'listening on' "$output.out" 2>/dev/null && break
    sleep 0.1
  done
  relay_port=$(sed -n 's/^listening on [0-9.]*:\([0-9]*\).*/\1/p' "$output.out" | head -n 1)
  [ -n "$relay_port" ]
}

# The room code a host's output $1 shows, or nothing yet.
room_code_in() {
  sed -n 's/^fuzepop: Room \([A-Z0-9]*\).*/\1/p' "$1" | head -n 1
}

# Two peers' reports (a line a frame: frame, state hash, 1 while a stage is
# played) compared: prints how many frames both hold, how many of those have
# different hashes, and how many the host spent in stage play.
compare_peer_reports() {
  join <(grep -v '^end' "$1" | awk '{print $1, $2, $3}' | sort -k1,1) \
    <(grep -v '^end' "$2" | awk '{print $1, $2}' | sort -k1,1) |
    awk '{n++} $2 != $4 {bad++} $3 == 1 {play++} END {print n + 0, bad + 0, play + 0}'
}

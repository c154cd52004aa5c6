# How the scripts report a failed check: one line starting "FAIL:" on stderr,
# and a non-zero exit. Source it from bash.

# A script that runs every check and fails at the end counts here.
failures=${failures:-0}

# Reports a failed check and goes on with the next; end_checks fails the script.
fail_later() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Reports a failure and ends the script.
fail() {
  fail_later "$@"
  exit 1
}

# Ends the checks of $1 (what was checked): a success line, or the number of
# failed checks and exit status 1.
end_checks() {
  if [ "$failures" -gt 0 ]; then
    echo "$1: $failures check(s) failed" >&2
    exit 1
  fi
  echo "$1: every check passed"
}

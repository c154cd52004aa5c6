# The frames of the suite's scripted run (FrameDigest.*) held against the Linux
# build's, for the Windows and the browser editions. Source it from bash in the
# repository's root, after building build/fuzepop_tests.

source "$(dirname "${BASH_SOURCE[0]}")/failures.bash"

# compare_frame_digests EDITION_FILE EDITION LINUX_FILE: writes the Linux
# build's frame digests to LINUX_FILE and compares them with EDITION_FILE,
# which the suite of EDITION (Windows, wasm) wrote; a difference names the
# first frame that differs.
compare_frame_digests() {
  local edition_file=$1 edition=$2 linux_file=$3 first
  FUZEPOP_FRAME_DIGESTS=$linux_file build/fuzepop_tests \
    --gtest_filter='FrameDigest.*' --gtest_brief=1 >/dev/null || fail_later "frame digests on Linux"
  if cmp -s "$linux_file" "$edition_file"; then
    echo "frame digests: $(wc -l <"$linux_file") frames equal on Linux and $edition"
  else
    # The line number is the frame: side 0's frames first, then side 1's.
    first=$(cmp "$linux_file" "$edition_file" 2>&1 | sed -n 's/.*line \([0-9]*\).*/\1/p')
    fail_later "frame digests differ between Linux and $edition," \
      "first at line ${first:-?} of $(cat "$linux_file" 2>/dev/null | wc -l)"
  fi
}

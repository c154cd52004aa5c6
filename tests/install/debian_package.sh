#!/usr/bin/env bash
# The Debian package holds exactly the installed files below /usr, depends on
# the libraries dpkg-shlibdeps found and on the font, and lintian passes it.
# Arguments: the build directory, the source directory.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xvfb.bash"
[ $# -eq 2 ] || fail "usage: $0 build-dir source-dir"
work_dir=$(mktemp -d /tmp/fuzepop-package-XXXXXX)
cpack --config "$1/CPackConfig.cmake" -B "$work_dir" >"$work_dir/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work_dir/cpack.log")"
debs=("$work_dir"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = fuzepop ] || fail "Package: $(field Package)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
for needed in fonts-ipafont-gothic 'libc6 (>=' 'libsdl2-2.0-0 (>=' 'libsdl2-mixer-2.0-0 (>=' \
  'libpng16-16 (>=' 'libfreetype6 (>=' 'libfontconfig1 (>='; do
  [[ ", $depends," == *", $needed"* ]] || fail "Depends lacks $needed: $depends"
done
[[ $depends != *-dev* ]] || fail "Depends names a development package: $depends"

entry=$(dpkg-deb -c "$deb" | grep -o './usr/share/applications/.*\.desktop$') || fail "no desktop entry"
id=$(basename "$entry" .desktop)
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $6 }' | sort >"$work_dir/contents"
{
  for launcher in fuzepop fuzepop-800; do echo "-rwxr-xr-x ./usr/games/$launcher"; done
  for program in fuzepop-1280 fuzepop-800; do echo "-rwxr-xr-x ./usr/libexec/fuzepop/$program"; done
  echo "-rwxr-xr-x ./usr/games/fuzepop-relay"
  echo "-rw-r--r-- ./usr/lib/systemd/system/fuzepop-relay.service"
  echo "-rw-r--r-- ./usr/share/man/man6/fuzepop-relay.6.gz"
  for archive in CG SOUND MUSIC; do echo "-rw-r--r-- ./usr/share/fuzepop/$archive.DXA"; done
  for size in 16 24 32 48 64 128 256; do
    echo "-rw-r--r-- ./usr/share/icons/hicolor/${size}x$size/apps/$id.png"
  done
  echo "-rw-r--r-- ./usr/share/applications/$id.desktop"
  echo "-rw-r--r-- ./usr/share/metainfo/$id.metainfo.xml"
  echo "-rw-r--r-- ./usr/share/man/man6/fuzepop.6.gz"
  echo "-rw-r--r-- ./usr/share/man/man6/fuzepop-800.6.gz"
  echo "-rw-r--r-- ./usr/share/doc/fuzepop/changelog.gz"
  echo "-rw-r--r-- ./usr/share/doc/fuzepop/copyright"
} | sort >"$work_dir/expected"
diff -u "$work_dir/expected" "$work_dir/contents" || fail "the package's files differ from the list"

# The menu starts the packaged launchers.
dpkg-deb -x "$deb" "$work_dir/root"
[ "$(grep '^Exec=' "$work_dir/root/usr/share/applications/$id.desktop")" = \
  "$(printf 'Exec=/usr/games/fuzepop\nExec=/usr/games/fuzepop-800')" ] ||
  fail "the packaged entry does not start /usr/games/fuzepop"

lintian --fail-on error,warning "$deb" >"$work_dir/lintian.log" 2>&1 ||
  fail "lintian: $(grep -v 'root privileges' "$work_dir/lintian.log")"
echo "ok: $(basename "$deb"), $(stat -c %s "$deb") bytes, Depends: $depends"

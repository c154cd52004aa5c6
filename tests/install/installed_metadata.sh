#!/usr/bin/env bash
# The installed desktop entry and AppStream metadata pass their validators and
# point at what is installed: the launchers, the icon at every size, and the
# screenshot kept in docs/.
# Arguments: the build directory, the source directory.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xvfb.bash"
[ $# -eq 2 ] || fail "usage: $0 build-dir source-dir"
work_dir=$(mktemp -d /tmp/fuzepop-install-XXXXXX)
prefix="$work_dir/prefix"
cmake --install "$1" --prefix "$prefix" >"$work_dir/install.log" || fail "install: $(cat "$work_dir/install.log")"

# Width x height of PNG $1, from its header.
png_size() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || return 1
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

entries=("$prefix"/share/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || fail "not one desktop entry: ${entries[*]}"
entry=${entries[0]}
id=$(basename "$entry" .desktop)
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$entry" || fail "desktop-file-validate: $entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate: $metainfo"

# Every Exec starts an installed launcher; the icon is the component's id.
for exec in $(sed -n 's/^Exec=//p' "$entry"); do
  [ -x "$exec" ] && [[ $exec == "$prefix/games/"* ]] || fail "Exec=$exec is not an installed launcher"
done
grep -qx "Icon=$id" "$entry" || fail "the entry's icon is not $id"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
  [ "$(png_size "$icon")" = "${size}x$size" ] || fail "$icon is not a ${size}x$size PNG"
done

# The screenshot the metainfo names is the one in docs/, at the size it says.
image=$(grep -o '<image[^>]*>[^<]*</image>' "$metainfo") || fail "no screenshot in $metainfo"
url=$(sed 's/<[^>]*>//g' <<<"$image")
width=$(sed -n 's/.*width="\([0-9]*\)".*/\1/p' <<<"$image")
height=$(sed -n 's/.*height="\([0-9]*\)".*/\1/p' <<<"$image")
shot="$2/docs/$(basename "$url")"
[ "$(png_size "$shot")" = "${width}x$height" ] || fail "$url: $shot is not a ${width}x$height PNG"
echo "ok: the desktop entry, icons and metainfo of $id are valid and match"

# Fetching Debian source packages through a private apt configuration (its own
# deb-src list, package lists and cache), so the system's lists are never
# touched. Sourced by the third-party build scripts.

# The -o options of the private configuration under $1; sets debian_source_apt_opts
# and reads the source indexes once.
debian_source_setup() {
  local apt_dir=$1 f
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  rm -f "$apt_dir/sources.list.d/"*
  : >"$apt_dir/sources.list"
  # The machine's own sources, with the type changed to deb-src.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb\s/deb-src /p' "$f" >>"$apt_dir/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  debian_source_apt_opts=(-o APT::Sandbox::User=root
                          -o "Dir::Etc::SourceList=$apt_dir/sources.list"
                          -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
                          -o "Dir::State::Lists=$apt_dir/lists"
                          -o "Dir::Cache=$apt_dir/cache")
  # A third-party repository without sources only costs a warning.
  apt-get "${debian_source_apt_opts[@]}" update -q || true
}

# The source package name=version pairs behind the given installed binary packages.
debian_source_versions() {
  dpkg-query -W -f='${source:Package}=${source:Version}\n' "$@"
}

# Downloads and unpacks (with Debian's patches) one source package, given as
# name=version, into ./<name> and notes it in ./versions.txt; a version whose
# files are gone from the mirror falls back to the next version the source
# indexes offer.
debian_source_fetch() {
  local name=${1%%=*} wanted=${1#*=} version
  local candidates=("$wanted")
  mapfile -t -O 1 candidates < <(apt-cache "${debian_source_apt_opts[@]}" madison "$name" |
                                 awk -F'|' '/Sources/ {gsub(/ /, "", $2); print $2}' | grep -vxF "$wanted" || true)
  for version in "${candidates[@]}"; do
    mkdir -p "dl-$name"
    if (cd "dl-$name" && apt-get "${debian_source_apt_opts[@]}" source --download-only -q "$name=$version" >/dev/null); then
      dpkg-source -x --no-check "dl-$name"/*.dsc "$name" >/dev/null
      echo "$name $version" >>versions.txt
      return 0
    fi
    echo "fetch: $name $version is not available, trying the next version" >&2
    rm -rf "dl-$name"
  done
  echo "fetch: no version of $name could be downloaded" >&2
  return 1
}

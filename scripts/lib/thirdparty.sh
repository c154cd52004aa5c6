# The recipe of the cross-built libraries: Debian's own source packages, at the
# versions the Linux build uses, built with CMake (or a library's own build)
# into a prefix kept under ~/.cache/fuzepop/<target>/<key>/ with each
# library's licence. Sourced by scripts/windows/thirdparty and
# scripts/web/thirdparty, which say only what differs for their target.
#
# The key holds the source versions, the compiler's version and a hash of this
# recipe, of the caller and of the files the caller names, so that a change
# in any of them, a build option say, builds the libraries afresh.
#
# A caller sets, before thirdparty_start:
#   thirdparty_compiler   the Debian package of its compiler
#   thirdparty_key_files  other files its build reads (a CMake toolchain file)
# and after it, when it builds with CMake:
#   thirdparty_cmake      the configure command with the target's own options
# thirdparty_start sets prefix (the install prefix), work (the folder holding
# the sources, the current directory until thirdparty_finish) and jobs.

thirdparty_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$thirdparty_lib/debian_source.sh"
source "$thirdparty_lib/sdl2_mixer_pc.sh"
source "$thirdparty_lib/failures.bash"
thirdparty_key_files=()
thirdparty_cmake=()

# Source packages unpack under their Debian names; the builds and the licence
# files use the libraries' own.
declare -A thirdparty_folder=([libpng1.6]=libpng [libsdl2]=sdl2 [libsdl2-mixer]=sdl2-mixer)

# thirdparty_start TARGET CALLER DEV_PACKAGE...: the libraries behind the
# Linux build's DEV_PACKAGEs, for TARGET. When they are built already, prints
# their prefix and ends the script; otherwise fetches their sources into a
# fresh work folder and enters it.
thirdparty_start() {
  local target=$1 caller=$2
  shift 2
  local cache=${FUZEPOP_CACHE:-$HOME/.cache/fuzepop} sources key hash
  jobs=${JOBS:-$(nproc)}
  # The Linux build's -dev packages name the source packages and versions.
  mapfile -t sources < <(debian_source_versions "$@")
  hash=$(cat "$thirdparty_lib/thirdparty.sh" "$thirdparty_lib/debian_source.sh" \
    "$thirdparty_lib/sdl2_mixer_pc.sh" "$caller" "${thirdparty_key_files[@]}" | sha1sum | cut -c1-8)
  key=$(IFS=_; echo "${sources[*]//[=+~:]/-}")
  key=${key}_$thirdparty_compiler-$(dpkg-query -W -f='${Version}' "$thirdparty_compiler" | tr '=+~:' -)_$hash
  prefix=$cache/$target/$key
  mkdir -p "$cache/$target"
  # A second build of the same libraries waits for the first and takes its result.
  exec {thirdparty_build_lock}>"$prefix.lock"
  flock "$thirdparty_build_lock"
  if [ -f "$prefix/.done" ]; then
    echo "$prefix"
    exit 0
  fi
  thirdparty_started=$(date +%s)
  work=$cache/$target/work-$key
  rm -rf "$work" "$prefix"
  mkdir -p "$work"
  cd "$work"
  # The source lists and the download cache are shared by every target: one
  # script at a time reads and fetches.
  exec {thirdparty_apt_lock}>"$cache/apt.lock"
  flock "$thirdparty_apt_lock"
  debian_source_setup "$cache/apt"
  local s name
  for s in "${sources[@]}"; do
    debian_source_fetch "$s"
    name=${s%%=*}
    [ -z "${thirdparty_folder[$name]:-}" ] || mv "$name" "${thirdparty_folder[$name]}"
  done
  flock -u "$thirdparty_apt_lock"
}

# thirdparty_run NAME COMMAND...: runs a library's build step with its output
# in build-NAME.log; on failure shows the log's end and ends the script.
thirdparty_run() {
  local name=$1
  shift
  "$@" >>"build-$name.log" 2>&1 || {
    tail -n 40 "build-$name.log" >&2
    fail "thirdparty: building $name failed; the whole log is $work/build-$name.log"
  }
}

# thirdparty_cmake_build DIR OPTION...: configures, builds and installs the
# library in DIR as a static library with the target's thirdparty_cmake.
thirdparty_cmake_build() {
  local dir=$1
  shift
  thirdparty_run "$dir" "${thirdparty_cmake[@]}" -S "$dir" -B "build-$dir" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  thirdparty_run "$dir" cmake --build "build-$dir" -j "$jobs"
  thirdparty_run "$dir" cmake --install "build-$dir"
}

# thirdparty_licence DIR [FILE]: the library in DIR travels with its Debian
# copyright file and, given, its own licence FILE (relative to DIR).
thirdparty_licence() {
  local dir=$1 file=${2:-}
  mkdir -p "$prefix/licenses"
  cp "$dir/debian/copyright" "$prefix/licenses/$dir-debian-copyright.txt"
  [ -z "$file" ] || cp "$dir/$file" "$prefix/licenses/$dir-$(basename "${file%.*}").txt"
}

# The libraries every target builds alike; each takes the target's own options.
thirdparty_libpng() {
  thirdparty_cmake_build libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DSKIP_INSTALL_PROGRAMS=ON "$@"
  thirdparty_licence libpng LICENSE
}

thirdparty_freetype() {
  thirdparty_cmake_build freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON "$@"
  thirdparty_licence freetype docs/FTL.TXT
}

thirdparty_sdl2() {
  thirdparty_cmake_build sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF "$@"
  thirdparty_licence sdl2 LICENSE.txt
}

# SDL2_mixer plays WAV and, with its built-in decoder, MP3: nothing else.
thirdparty_sdl2_mixer() {
  thirdparty_cmake_build sdl2-mixer -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON \
    -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_SDL2MAIN=OFF "$@"
  write_sdl2_mixer_pc "$prefix" "$(sed -n 's/^libsdl2-mixer \([0-9.]*\).*/\1/p' versions.txt)"
  thirdparty_licence sdl2-mixer LICENSE.txt
}

# Marks the prefix complete, removes the work folder and prints the prefix.
thirdparty_finish() {
  cp versions.txt "$prefix/versions.txt"
  echo "built in $(($(date +%s) - thirdparty_started)) s" >"$prefix/build-time.txt"
  cd /
  rm -rf "$work"
  touch "$prefix/.done"
  echo "$prefix"
}

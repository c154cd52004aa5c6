# SDL2_mixer writes a pkg-config file for a shared build only; this gives a
# static build the same description. Sourced by the third-party build scripts.

# write_sdl2_mixer_pc PREFIX VERSION
write_sdl2_mixer_pc() {
  local prefix=$1 version=$2
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: mixer library for Simple DirectMedia Layer
Version: $version
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC
}

// The audio half of the generator: every sound effect as WAV and every music
// track as MP3.
#include <cstdio>
#include <cstdlib>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/sfx.h"
#include "tools/assetgen/synth_wav.h"

namespace {

void Fail(const std::string& path) {
  std::fprintf(stderr, "fuzepop-assetgen: cannot write %s\n", path.c_str());
  std::exit(1);
}

void WriteEffects(const std::string& outDir) {
  std::vector<NamedSound> sounds = SystemSounds();
  for (NamedSound& sound : SideSounds()) sounds.push_back(std::move(sound));
  for (NamedSound& sound : sounds) {
    Normalise(sound.mix, sound.peakDb);
    std::string path = outDir + "/" + sound.path;
    if (!WriteBinaryFile(path, EncodeWav(ToPcm16(sound.mix), sound.mix.channels, kSynthRate))) {
      Fail(path);
    }
  }
}

}  // namespace

void GenerateAudio(const std::string& outDir) { WriteEffects(outDir); }

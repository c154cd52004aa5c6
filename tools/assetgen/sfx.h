// The game's sound effects, built from synthesiser tones. Each comes back as a
// mono mix under its file path with the level it should peak at; the caller
// levels and writes them.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/synth_tone.h"

struct NamedSound {
  std::string path;  // relative to the asset folder, e.g. "sound/sys/hit.wav"
  Mix mix;
  float peakDb = -1.0f;  // loudest sample, dB below full scale
};

// sound/sys/: menu, player, bomb and game-over sounds shared by both sides.
std::vector<NamedSound> SystemSounds();
// sound/kirane/ and sound/sova/: enemy death, boss death and boss attack, each
// side in its own colour.
std::vector<NamedSound> SideSounds();

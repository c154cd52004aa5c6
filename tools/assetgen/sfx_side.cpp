// Enemy death, boss death and boss attack for each side. The same shapes are
// voiced by each side's own colour: kirane bright and sparkling, sova low and round.
#include "tools/assetgen/sfx.h"

namespace {

struct SideColour {
  const char* dir;
  Wave voice;        // the tonal part of every sound
  float pitch;       // scales every pitch
  float brightness;  // scales every filter cutoff
  int sparkleNote;   // the glint on top of a death; 0 = none
  uint32_t seed;
};

constexpr SideColour kSides[] = {
    {"kirane", Wave::kSquare, 1.0f, 1.0f, 88, 101},
    {"sova", Wave::kTriangle, 0.62f, 0.45f, 0, 202},
};

// An enemy pops into goo: a wobbling downward bend over a wet noise splat.
Mix Squish(const SideColour& c) {
  std::vector<TimedTone> tones = {
      {0.0,
       {.wave = c.voice,
        .duty = 0.25f,
        .hz = 880 * c.pitch,
        .endHz = 170 * c.pitch,
        .gate = 0.18f,
        .envelope = {0.002f, 0.2f, 0.2f, 0.06f},
        .gain = 0.7f,
        .vibratoHz = 24,
        .vibratoSemitones = 2.5f}},
      {0.0,
       {.wave = Wave::kNoise,
        .hz = 14000 * c.pitch,
        .endHz = 2500 * c.pitch,
        .gate = 0.12f,
        .envelope = {0.001f, 0.14f, 0.0f, 0.05f},
        .gain = 0.6f,
        .lowpassHz = 3600 * c.brightness,
        .lowpassEndHz = 700 * c.brightness,
        .seed = c.seed}},
  };
  if (c.sparkleNote != 0) {
    tones.push_back({0.12,
                     {.duty = 0.125f,
                      .hz = NoteHz(c.sparkleNote),
                      .gate = 0.03f,
                      .envelope = {0.001f, 0.08f, 0.0f, 0.05f},
                      .gain = 0.3f,
                      .arpeggio = {0, 7, 12},
                      .arpeggioHz = 40}});
  }
  return MixTones(tones);
}

// The boss falls: four blasts one after another under a long falling wail.
Mix LongCrash(const SideColour& c) {
  std::vector<TimedTone> tones = {
      {0.0,
       {.wave = c.voice,
        .duty = 0.5f,
        .hz = 1100 * c.pitch,
        .endHz = 55 * c.pitch,
        .gate = 2.0f,
        .envelope = {0.01f, 2.0f, 0.3f, 0.6f},
        .gain = 0.35f,
        .vibratoHz = 9,
        .vibratoSemitones = 1.2f}},
  };
  const double blastTimes[] = {0.0, 0.35, 0.8, 1.4};
  for (int i = 0; i < 4; ++i) {
    float fade = 1.0f - 0.15f * i;
    uint32_t seed = c.seed + static_cast<uint32_t>(i);
    tones.push_back({blastTimes[i],
                     {.wave = Wave::kNoise,
                      .hz = (4800.0f - 700.0f * i) * c.pitch,
                      .endHz = 500 * c.pitch,
                      .gate = 0.6f + 0.3f * i,
                      .envelope = {0.002f, 0.8f + 0.3f * i, 0.0f, 0.4f},
                      .gain = 0.8f * fade,
                      .lowpassHz = 7000 * c.brightness,
                      .lowpassEndHz = 400 * c.brightness,
                      .seed = seed}});
    tones.push_back({blastTimes[i],
                     {.wave = Wave::kSine,
                      .hz = 120 * c.pitch,
                      .endHz = 30,
                      .gate = 0.4f,
                      .envelope = {0.001f, 0.5f, 0.0f, 0.2f},
                      .gain = 0.8f * fade}});
  }
  if (c.sparkleNote != 0) {
    tones.push_back({1.9,
                     {.duty = 0.125f,
                      .hz = NoteHz(c.sparkleNote - 12),
                      .gate = 0.5f,
                      .envelope = {0.005f, 0.6f, 0.2f, 0.5f},
                      .gain = 0.25f,
                      .arpeggio = {0, 4, 7, 12, 16},
                      .arpeggioHz = 24}});
  }
  return MixTones(tones);
}

// The boss throws: air rushing past, rising then easing off.
Mix Whoosh(const SideColour& c) {
  return MixTones({
      {0.0,
       {.wave = Wave::kNoise,
        .hz = 40000,
        .gate = 0.3f,
        .envelope = {0.18f, 0.3f, 0.6f, 0.25f},
        .gain = 0.9f,
        .lowpassHz = 350 * c.brightness,
        .lowpassEndHz = 5000 * c.brightness,
        .seed = c.seed + 10}},
      {0.0,
       {.wave = c.voice,
        .duty = 0.125f,
        .hz = 300 * c.pitch,
        .endHz = 900 * c.pitch,
        .gate = 0.3f,
        .envelope = {0.15f, 0.3f, 0.3f, 0.2f},
        .gain = 0.12f,
        .lowpassHz = 1800 * c.brightness}},
  });
}

}  // namespace

std::vector<NamedSound> SideSounds() {
  std::vector<NamedSound> sounds;
  for (const SideColour& side : kSides) {
    std::string dir = std::string("sound/") + side.dir + "/";
    sounds.push_back({dir + "t1-1_ded.wav", Squish(side)});
    sounds.push_back({dir + "b1_ded.wav", LongCrash(side)});
    sounds.push_back({dir + "b1_a.wav", Whoosh(side)});
  }
  return sounds;
}

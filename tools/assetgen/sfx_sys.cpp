// Sounds shared by both sides: short, punchy chip sounds with a little noise.
#include <cstddef>

#include "tools/assetgen/sfx.h"

namespace {

// Menu click: a bright blip with a tick of noise on its front edge.
Mix Click() {
  return MixTones({
      {0.0,
       {.duty = 0.25f,
        .hz = 1480,
        .endHz = 990,
        .gate = 0.03f,
        .envelope = {0.001f, 0.03f, 0.0f, 0.01f}}},
      {0.0,
       {.wave = Wave::kNoise,
        .hz = 30000,
        .gate = 0.008f,
        .envelope = {0.0005f, 0.008f, 0.0f, 0.004f},
        .gain = 0.35f,
        .lowpassHz = 7000}},
  });
}

// Start chime: a major arpeggio up, each note ringing like a small bell.
Mix Chime() {
  std::vector<TimedTone> tones;
  const int notes[] = {72, 76, 79, 84, 88};
  for (size_t i = 0; i < std::size(notes); ++i) {
    double at = 0.07 * static_cast<double>(i);
    float last = i + 1 == std::size(notes) ? 1.0f : 0.0f;
    tones.push_back({at,
                     {.duty = 0.25f,
                      .hz = NoteHz(notes[i]),
                      .gate = 0.05f + 0.3f * last,
                      .envelope = {0.002f, 0.35f, 0.25f, 0.4f},
                      .gain = 0.5f}});
    tones.push_back({at,
                     {.wave = Wave::kSine,
                      .hz = NoteHz(notes[i] + 12),
                      .gate = 0.02f,
                      .envelope = {0.001f, 0.5f, 0.0f, 0.5f},
                      .gain = 0.35f}});
  }
  return MixTones(tones);
}

// Quit: a soft arpeggio falling an octave and a half, the last note lingering.
Mix FallingArpeggio() {
  std::vector<TimedTone> tones;
  const int notes[] = {79, 76, 72, 67, 64, 60};
  for (size_t i = 0; i < std::size(notes); ++i) {
    float last = i + 1 == std::size(notes) ? 1.0f : 0.0f;
    double at = 0.1 * static_cast<double>(i);
    tones.push_back({at,
                     {.hz = NoteHz(notes[i]),
                      .gate = 0.08f + 0.35f * last,
                      .envelope = {0.003f, 0.2f, 0.35f, 0.3f},
                      .gain = 0.4f}});
    tones.push_back({at,
                     {.wave = Wave::kTriangle,
                      .hz = NoteHz(notes[i] - 12),
                      .gate = 0.08f + 0.35f * last,
                      .envelope = {0.003f, 0.2f, 0.5f, 0.3f},
                      .gain = 0.6f}});
  }
  return MixTones(tones);
}

// Laying a bomb: a round pop that bends upward.
Mix Pop() {
  return MixTones({
      {0.0,
       {.wave = Wave::kSine,
        .hz = 260,
        .endHz = 820,
        .gate = 0.05f,
        .envelope = {0.001f, 0.06f, 0.0f, 0.03f}}},
      {0.0,
       {.duty = 0.5f,
        .hz = 130,
        .endHz = 410,
        .gate = 0.04f,
        .envelope = {0.001f, 0.04f, 0.0f, 0.02f},
        .gain = 0.25f,
        .lowpassHz = 2500}},
      {0.0,
       {.wave = Wave::kNoise,
        .hz = 12000,
        .gate = 0.01f,
        .envelope = {0.0005f, 0.01f, 0.0f, 0.005f},
        .gain = 0.3f,
        .lowpassHz = 4000,
        .seed = 7}},
  });
}

// Kick: a low thump with a dull knock on top.
Mix Thump() {
  return MixTones({
      {0.0,
       {.wave = Wave::kSine,
        .hz = 170,
        .endHz = 48,
        .gate = 0.12f,
        .envelope = {0.001f, 0.16f, 0.0f, 0.04f}}},
      {0.0,
       {.duty = 0.5f,
        .hz = 95,
        .endHz = 60,
        .gate = 0.05f,
        .envelope = {0.001f, 0.05f, 0.0f, 0.02f},
        .gain = 0.3f,
        .lowpassHz = 900}},
      {0.0,
       {.wave = Wave::kNoise,
        .hz = 20000,
        .gate = 0.02f,
        .envelope = {0.0005f, 0.02f, 0.0f, 0.01f},
        .gain = 0.45f,
        .lowpassHz = 2200,
        .seed = 11}},
  });
}

// Bomb burst: a bright crack, a crunchy noise body that darkens, and a deep boom.
Mix CrunchyBoom() {
  return MixTones({
      {0.0,
       {.wave = Wave::kNoise,
        .hz = 30000,
        .gate = 0.04f,
        .envelope = {0.0005f, 0.05f, 0.0f, 0.02f},
        .gain = 0.6f,
        .seed = 3}},
      {0.0,
       {.wave = Wave::kNoise,
        .hz = 5200,
        .endHz = 700,
        .gate = 0.5f,
        .envelope = {0.002f, 0.7f, 0.0f, 0.25f},
        .gain = 0.9f,
        .lowpassHz = 6000,
        .lowpassEndHz = 600,
        .seed = 5}},
      {0.0,
       {.wave = Wave::kSine,
        .hz = 110,
        .endHz = 32,
        .gate = 0.4f,
        .envelope = {0.001f, 0.45f, 0.0f, 0.15f},
        .gain = 0.9f}},
  });
}

// Full laser gauge: a sparkling arpeggio that sweeps up two octaves.
Mix RisingSweep() {
  return MixTones({
      {0.0,
       {.duty = 0.125f,
        .hz = 392,
        .endHz = 1568,
        .gate = 0.38f,
        .envelope = {0.005f, 0.2f, 0.6f, 0.15f},
        .gain = 0.5f,
        .arpeggio = {0, 4, 7, 12},
        .arpeggioHz = 32}},
      {0.0,
       {.wave = Wave::kTriangle,
        .hz = 196,
        .endHz = 784,
        .gate = 0.38f,
        .envelope = {0.005f, 0.2f, 0.7f, 0.15f},
        .gain = 0.6f}},
  });
}

// Laser: a falling zap with a buzzing edge.
Mix Zap() {
  return MixTones({
      {0.0,
       {.duty = 0.5f,
        .hz = 2600,
        .endHz = 180,
        .gate = 0.22f,
        .envelope = {0.001f, 0.25f, 0.2f, 0.08f},
        .gain = 0.6f,
        .vibratoHz = 40,
        .vibratoSemitones = 1.0f}},
      {0.0,
       {.duty = 0.25f,
        .hz = 1300,
        .endHz = 90,
        .gate = 0.22f,
        .envelope = {0.001f, 0.25f, 0.1f, 0.08f},
        .gain = 0.35f}},
      {0.0,
       {.wave = Wave::kNoise,
        .hz = 16000,
        .endHz = 3000,
        .gate = 0.12f,
        .envelope = {0.001f, 0.12f, 0.0f, 0.04f},
        .gain = 0.25f,
        .seed = 9}},
  });
}

// A short voice-like cry: a nasal rise, then a long wobbling fall. `pitch`
// scales the whole cry so the two players do not sound alike.
Mix Cry(float pitch) {
  Envelope voiceEnvelope{0.01f, 0.2f, 0.7f, 0.12f};
  return MixTones({
      {0.0,
       {.duty = 0.3f,
        .hz = 540 * pitch,
        .endHz = 800 * pitch,
        .gate = 0.1f,
        .envelope = voiceEnvelope,
        .gain = 0.7f,
        .lowpassHz = 2400}},
      {0.1,
       {.duty = 0.3f,
        .hz = 800 * pitch,
        .endHz = 280 * pitch,
        .gate = 0.42f,
        .envelope = voiceEnvelope,
        .gain = 0.7f,
        .vibratoHz = 7.5f,
        .vibratoSemitones = 0.7f,
        .vibratoDelay = 0.05f,
        .lowpassHz = 2400,
        .lowpassEndHz = 900}},
      {0.0,
       {.wave = Wave::kTriangle,
        .hz = 270 * pitch,
        .endHz = 400 * pitch,
        .gate = 0.1f,
        .envelope = voiceEnvelope,
        .gain = 0.5f}},
      {0.1,
       {.wave = Wave::kTriangle,
        .hz = 400 * pitch,
        .endHz = 140 * pitch,
        .gate = 0.42f,
        .envelope = voiceEnvelope,
        .gain = 0.5f,
        .vibratoHz = 7.5f,
        .vibratoSemitones = 0.7f,
        .vibratoDelay = 0.05f}},
  });
}

// Footsteps, left and right in turn, 3.5 s long so the game's restart every
// 3500 ms lands exactly on the next step.
Mix Footsteps() {
  constexpr double kLength = 3.5;
  constexpr double kStep = 0.25;
  Mix mix = MakeMix(1, kLength, true);
  for (int i = 0; i * kStep < kLength - 1e-9; ++i) {
    float side = (i % 2 == 0) ? 1.0f : 1.2f;
    float weight = (i % 2 == 0) ? 1.0f : 0.8f;
    AddTone(mix, i * kStep,
            {.wave = Wave::kSine,
             .hz = 120 * side,
             .endHz = 70 * side,
             .gate = 0.05f,
             .envelope = {0.002f, 0.06f, 0.0f, 0.02f},
             .gain = 0.7f * weight});
    AddTone(mix, i * kStep,
            {.wave = Wave::kNoise,
             .hz = 9000,
             .gate = 0.035f,
             .envelope = {0.002f, 0.04f, 0.0f, 0.02f},
             .gain = 0.5f * weight,
             .lowpassHz = 1400 * side,
             .seed = static_cast<uint32_t>(21 + i % 2)});
  }
  return mix;
}

// Game over title landing: a heavy, dull thud.
Mix HeavyThud() {
  return MixTones({
      {0.0,
       {.wave = Wave::kSine,
        .hz = 130,
        .endHz = 34,
        .gate = 0.3f,
        .envelope = {0.001f, 0.45f, 0.0f, 0.2f}}},
      {0.0,
       {.duty = 0.5f,
        .hz = 62,
        .endHz = 40,
        .gate = 0.15f,
        .envelope = {0.001f, 0.15f, 0.0f, 0.05f},
        .gain = 0.4f,
        .lowpassHz = 500}},
      {0.0,
       {.wave = Wave::kNoise,
        .hz = 8000,
        .gate = 0.2f,
        .envelope = {0.001f, 0.25f, 0.0f, 0.1f},
        .gain = 0.7f,
        .lowpassHz = 900,
        .lowpassEndHz = 150,
        .seed = 13}},
  });
}

}  // namespace

std::vector<NamedSound> SystemSounds() {
  return {
      {"sound/sys/hit.wav", Click()},
      {"sound/sys/start.wav", Chime()},
      {"sound/sys/end.wav", FallingArpeggio()},
      {"sound/sys/out1.wav", Pop()},
      {"sound/sys/kick1.wav", Thump()},
      {"sound/sys/burst1.wav", CrunchyBoom()},
      {"sound/sys/m_max1.wav", RisingSweep()},
      {"sound/sys/laser1.wav", Zap()},
      {"sound/sys/pl1_ded.wav", Cry(1.0f)},
      {"sound/sys/pl2_ded.wav", Cry(0.72f)},
      // Kept well below the others: it repeats for as long as a player walks.
      {"sound/sys/walk1.wav", Footsteps(), -7.0f},
      {"sound/sys/gameov_t.wav", HeavyThud()},
  };
}

// The instrument voices the music tracks share.
#include "tools/assetgen/music.h"

// The only voice with vibrato and echo. Its pan of 0.12 sits on the other side of centre from the
// harmony's -0.35.
Instrument PulseLead(float duty, float gain, float echoGain) {
  return {.tone = {.duty = duty,
                   .envelope = {0.004f, 0.18f, 0.6f, 0.06f},
                   .gain = gain,
                   .pan = 0.12f,
                   .vibratoHz = 5.5f,
                   .vibratoSemitones = 0.22f,
                   .vibratoDelay = 0.2f},
          .articulation = 0.88f,
          .echoRows = 3,
          .echoGain = echoGain};
}

// Unlike the lead, it sets a 4500 Hz lowpass and a longer articulation, 0.92 against 0.88.
Instrument PulseHarmony(float duty, float gain) {
  return {.tone = {.duty = duty,
                   .envelope = {0.01f, 0.25f, 0.55f, 0.08f},
                   .gain = gain,
                   .pan = -0.35f,
                   .lowpassHz = 4500},
          .articulation = 0.92f};
}

// stepsPerSecond goes straight into arpeggioHz; the songs pass values from 36 to 55.
Instrument ChordArpeggio(float duty, float gain, float stepsPerSecond) {
  return {.tone = {.duty = duty,
                   .envelope = {0.003f, 0.3f, 0.45f, 0.05f},
                   .gain = gain,
                   .pan = 0.4f,
                   .lowpassHz = 5000,
                   .arpeggioHz = stepsPerSecond},
          .articulation = 0.95f};
}

// The one voice with a triangle wave and no duty. Callers pass articulations from 0.5 to 0.85.
Instrument TriangleBass(float gain, float articulation) {
  return {.tone = {.wave = Wave::kTriangle, .envelope = {0.003f, 0.08f, 0.8f, 0.03f}, .gain = gain},
          .articulation = articulation};
}

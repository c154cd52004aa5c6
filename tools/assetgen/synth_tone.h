// The synthesiser's voices: one Tone is a single note or noise burst with its own
// oscillator, envelope and sweeps, added into a Mix of float samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kSynthRate = 44100;

enum class Wave { kSquare, kTriangle, kSine, kNoise };

// Attack, decay and release in seconds; sustain is a level 0..1. Decay and
// release fall along a curve, which sounds more natural than a straight line.
struct Envelope {
  float attack = 0.002f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.02f;
};

struct Tone {
  Wave wave = Wave::kSquare;
  float duty = 0.5f;   // high fraction of a square wave
  float hz = 440.0f;   // start pitch; for noise the rate new random values are drawn at
  float endHz = 0.0f;  // non-zero: the pitch glides exponentially to it over the gate
  float gate = 0.1f;   // seconds the note is held before its release starts
  Envelope envelope = {};
  float gain = 1.0f;
  float pan = 0.0f;        // -1 left .. 1 right; stereo mixes only
  float vibratoHz = 0.0f;  // pitch wobble, after vibratoDelay seconds
  float vibratoSemitones = 0.0f;
  float vibratoDelay = 0.0f;
  float lowpassHz = 0.0f;          // non-zero: a one-pole low-pass at this cutoff
  float lowpassEndHz = 0.0f;       // non-zero: the cutoff glides to it over the gate
  std::vector<int> arpeggio = {};  // semitone offsets cycled through at arpeggioHz
  float arpeggioHz = 0.0f;
  uint32_t seed = 1;  // noise sequence; fixed so every run writes the same bytes
};

// Interleaved float frames. A looping mix wraps everything that rings past its
// end back to its start, so played end to start it sounds like one unbroken take;
// a one-shot mix grows to hold the last tail.
struct Mix {
  int channels = 1;
  bool loops = false;
  std::vector<float> samples;
  size_t Frames() const { return samples.size() / channels; }
};

Mix MakeMix(int channels, double seconds, bool loops);
size_t SecondsToFrames(double seconds);

// Seconds from the note's start until its release has died away.
float ToneLength(const Tone& tone);
void AddTone(Mix& mix, double atSeconds, const Tone& tone);

// A one-shot mono mix of tones, each starting at its own time.
struct TimedTone {
  double at;
  Tone tone;
};
Mix MixTones(const std::vector<TimedTone>& tones);

// Scales the mix so its loudest sample sits at peakDb (dB below full scale).
// A silent mix stays silent.
void Normalise(Mix& mix, float peakDb);
float PeakLevel(const Mix& mix);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(int midiNote);

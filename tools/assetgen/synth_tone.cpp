// The synthesiser's voices.
#include "tools/assetgen/synth_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Attack rises linearly to 1, then decay falls quadratically to sustain, and the level holds while
// t is below the gate. Example: decay 0.14, sustain 0, 0.071 s after the attack gives d = 0.5 and
// a level of 0.25. The 1e-6 floors keep a zero decay or release from dividing by zero.
float EnvelopeLevel(const Envelope& e, float gate, float t) {
  auto held = [&e](float s) {
    if (s < e.attack) return s / e.attack;
    float d = (s - e.attack) / std::max(e.decay, 1e-6f);
    if (d >= 1.0f) return e.sustain;
    return e.sustain + (1.0f - e.sustain) * (1.0f - d) * (1.0f - d);
  };
  if (t < gate) return held(t);
  float r = (t - gate) / std::max(e.release, 1e-6f);
  if (r >= 1.0f) return 0.0f;
  // The release fades quadratically from whatever level the gate reached, so a gate that cuts the
  // attack short does not jump.
  return held(gate) * (1.0f - r) * (1.0f - r);
}

// Smooths the jump of a square edge over one sample each side, which keeps
// high notes from ringing with aliased overtones.
double PolyBlep(double phase, double step) {
  // Phase is in [0, 1) and step is the phase advance per sample; the correction is non-zero only
  // within one step of the wrap.
  if (phase < step) {
    double x = phase / step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - step) {
    double x = (phase - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

// Pitch (or noise clock) of the tone, sample by sample. The glide and the
// arpeggio steps are worked out once, as most notes need no per-sample powers.
class PitchTrack {
 public:
  explicit PitchTrack(const Tone& tone) : tone_(tone), hz_(tone.hz) {
    // A glide needs both pitches positive. The per-frame ratio (endHz/hz)^(1/frames) reaches endHz
    // after the gate, and the pitch then holds there.
    if (tone.endHz > 0.0f && tone.hz > 0.0f) {
      glideFrames_ = std::max<size_t>(1, static_cast<size_t>(tone.gate * kSynthRate));
      glideStep_ = std::pow(static_cast<double>(tone.endHz) / tone.hz, 1.0 / glideFrames_);
    }
    // Each step becomes a frequency ratio 2^(s/12), so 12 doubles the pitch.
    for (int semitones : tone.arpeggio) arpeggioRatios_.push_back(std::exp2(semitones / 12.0));
  }

  double Next(size_t frame) {
    // The value before the update is returned, so frame 0 plays the starting pitch.
    double hz = hz_;
    if (frame < glideFrames_) hz_ *= glideStep_;
    double t = static_cast<double>(frame) / kSynthRate;
    if (!arpeggioRatios_.empty()) {
      // Steps advance arpeggioHz times a second and cycle through the ratios.
      hz *= arpeggioRatios_[static_cast<size_t>(t * tone_.arpeggioHz) % arpeggioRatios_.size()];
    }
    if (tone_.vibratoSemitones > 0.0f && t > tone_.vibratoDelay) {
      double wobble = std::sin(kTwoPi * tone_.vibratoHz * (t - tone_.vibratoDelay));
      hz *= std::exp2(tone_.vibratoSemitones * wobble / 12.0);
    }
    return hz;
  }

 private:
  const Tone& tone_;
  double hz_;
  size_t glideFrames_ = 0;
  double glideStep_ = 1.0;
  std::vector<double> arpeggioRatios_;
};

class Oscillator {
 public:
  // Zero becomes 1 because an all-zero xorshift state would stay zero.
  explicit Oscillator(const Tone& tone) : tone_(tone), noise_(tone.seed ? tone.seed : 1) {}

  float Next(double hz) {
    // Capped at half a cycle per sample, which keeps the two PolyBlep regions from overlapping.
    double step = std::min(hz / kSynthRate, 0.5);
    double value = 0.0;
    switch (tone_.wave) {
      case Wave::kSquare: {
        double duty = std::clamp<double>(tone_.duty, 0.05, 0.95);
        // Moves the falling edge at the duty point onto phase 0, so the same correction smooths it
        // with opposite sign.
        double shifted = phase_ + 1.0 - duty;
        shifted -= std::floor(shifted);
        value = (phase_ < duty ? 1.0 : -1.0) + PolyBlep(phase_, step) - PolyBlep(shifted, step);
        break;
      }
      case Wave::kTriangle:
        // Runs from -1 at phase 0 to +1 at phase 0.5.
        value = 1.0 - 4.0 * std::abs(phase_ - 0.5);
        break;
      case Wave::kSine:
        value = std::sin(kTwoPi * phase_);
        break;
      case Wave::kNoise:
        // Sample-and-hold of a fixed random sequence; a low clock sounds crunchy.
        // At most one new value per sample, whatever the clock asks for.
        noiseClock_ += std::min(hz, static_cast<double>(kSynthRate)) / kSynthRate;
        if (noiseClock_ >= 1.0) {
          noiseClock_ -= 1.0;
          noise_ ^= noise_ << 13;
          noise_ ^= noise_ >> 17;
          noise_ ^= noise_ << 5;
          // The top 24 bits, divided by 2^23, give 0 to 2; the offset makes that [-1, 1).
          held_ = static_cast<float>(noise_ >> 8) / static_cast<float>(1 << 23) - 1.0f;
        }
        // Noise returns before the phase update, since it does not use phase.
        return held_;
    }
    phase_ += step;
    phase_ -= std::floor(phase_);
    return static_cast<float>(value);
  }

 private:
  const Tone& tone_;
  double phase_ = 0.0;
  double noiseClock_ = 1.0;  // draws the first value at once
  uint32_t noise_;
  float held_ = 0.0f;
};

class LowPass {
 public:
  // A one-pole filter with a = 1 − exp(−2π·fc/rate); cutoffs are capped at 0.45 of the rate.
  explicit LowPass(const Tone& tone) : tone_(tone), a_(Coefficient(tone.lowpassHz)) {
    if (tone.lowpassEndHz > 0.0f) {
      sweepFrames_ = std::max<size_t>(1, static_cast<size_t>(tone.gate * kSynthRate));
    }
  }

  float Next(float x, size_t frame) {
    if (tone_.lowpassHz <= 0.0f) return x;
    if (frame < sweepFrames_) {
      double progress = static_cast<double>(frame) / sweepFrames_;
      // The cutoff moves geometrically from lowpassHz to lowpassEndHz over the gate and keeps the
      // last coefficient afterwards.
      a_ = Coefficient(tone_.lowpassHz * std::pow(tone_.lowpassEndHz / tone_.lowpassHz, progress));
    }
    y_ += a_ * (x - y_);
    return static_cast<float>(y_);
  }

 private:
  static double Coefficient(double cutoffHz) {
    return 1.0 - std::exp(-kTwoPi * std::min(cutoffHz, kSynthRate * 0.45) / kSynthRate);
  }

  const Tone& tone_;
  double a_;
  size_t sweepFrames_ = 0;
  double y_ = 0.0;
};

}  // namespace

size_t SecondsToFrames(double seconds) {
  // Negative times count as zero; the result is rounded to the nearest frame.
  return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * kSynthRate));
}

Mix MakeMix(int channels, double seconds, bool loops) {
  Mix mix;
  // Any count other than 2 gives mono.
  mix.channels = channels == 2 ? 2 : 1;
  mix.loops = loops;
  mix.samples.assign(SecondsToFrames(seconds) * mix.channels, 0.0f);
  return mix;
}

float ToneLength(const Tone& tone) { return tone.gate + tone.envelope.release; }

void AddTone(Mix& mix, double atSeconds, const Tone& tone) {
  size_t start = SecondsToFrames(atSeconds);
  size_t length = SecondsToFrames(ToneLength(tone));
  // Silent tones, and looping mixes with no frames, add nothing; a non-looping mix grows to fit
  // the whole tone.
  if (length == 0 || (mix.loops && mix.Frames() == 0)) return;
  if (!mix.loops && mix.Frames() < start + length) {
    mix.samples.resize((start + length) * mix.channels, 0.0f);
  }
  // With pan 0.25 the left side gets 0.75 of the gain and the right side the full gain; the centre
  // keeps both at full.
  float left = tone.gain * std::min(1.0f, 1.0f - tone.pan);
  float right = tone.gain * std::min(1.0f, 1.0f + tone.pan);
  Oscillator oscillator(tone);
  PitchTrack pitch(tone);
  LowPass filter(tone);
  const size_t frames = mix.Frames();
  // Writes wrap at the mix's end, which only happens in looping mixes because the others were
  // grown to fit.
  size_t at = start % frames;
  for (size_t i = 0; i < length; ++i, at = (at + 1 == frames) ? 0 : at + 1) {
    float t = static_cast<float>(i) / kSynthRate;
    float value =
        filter.Next(oscillator.Next(pitch.Next(i)), i) * EnvelopeLevel(tone.envelope, tone.gate, t);
    float* frame = &mix.samples[at * mix.channels];
    if (mix.channels == 1) {
      // Mono applies the gain without pan.
      frame[0] += value * tone.gain;
    } else {
      frame[0] += value * left;
      frame[1] += value * right;
    }
  }
}

// A mono, non-looping mix that grows to the end of the latest-ending tone.
Mix MixTones(const std::vector<TimedTone>& tones) {
  Mix mix = MakeMix(1, 0.0, false);
  for (const TimedTone& t : tones) AddTone(mix, t.at, t.tone);
  return mix;
}

float PeakLevel(const Mix& mix) {
  float peak = 0.0f;
  for (float s : mix.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

void Normalise(Mix& mix, float peakDb) {
  float peak = PeakLevel(mix);
  if (peak <= 0.0f) return;
  // The new peak is −|peakDb| dB, so the sign of peakDb is ignored: −1 or 1 both give 10^(−0.05) ≈
  // 0.891. A silent mix is left alone.
  float scale = std::pow(10.0f, -std::abs(peakDb) / 20.0f) / peak;
  for (float& s : mix.samples) s *= scale;
}

// MIDI 69 is 440 Hz, and each semitone is 2^(1/12); note 60 gives about 261.63 Hz.
float NoteHz(int midiNote) { return 440.0f * std::exp2((midiNote - 69) / 12.0f); }

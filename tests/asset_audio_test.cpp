// The asset generator's synthesiser: WAV bytes, sample conversion, levels, the
// tracker notation the music is written in, and the seamless wrap of loops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/assetgen/synth_score.h"
#include "tools/assetgen/synth_tone.h"
#include "tools/assetgen/synth_wav.h"

namespace {

// Reads a little-endian 32-bit value from the four bytes at at. The top byte is cast to uint32_t
// before the shift by 24, so a byte of 0x80 or more does not shift into the sign bit of a promoted
// int.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
// Reads a little-endian 16-bit value, widened to uint32_t. Sample checks cast it back to int16_t,
// so the bytes 0x00 0x80 give 0x8000 and then -32768.
uint32_t U16At(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }
std::string TagAt(const std::vector<uint8_t>& b, size_t at) {
  return std::string(b.begin() + at, b.begin() + at + 4);
}

TEST(WavWriterTest, HeaderFieldsMatchTheLayout) {
  struct Case {
    int channels;
    int rate;
    std::vector<int16_t> samples;
  };
  // The empty case checks that the header is still written in full: 44 bytes with a data size of
  // 0.
  const Case cases[] = {
      {1, 44100, {0, 1, -1, 32767, -32768}},
      {2, 22050, {100, -100, 0x1234, -0x1234}},
      {1, 44100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " ch, " << c.rate << " Hz");
    std::vector<uint8_t> wav = EncodeWav(c.samples, c.channels, c.rate);
    // Each sample takes two bytes whatever the channel count, so the four stereo samples give 8
    // data bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(c.samples.size() * 2);
    ASSERT_EQ(wav.size(), 44u + dataBytes);
    EXPECT_EQ(TagAt(wav, 0), "RIFF");
    // The RIFF size counts everything after its own tag and size field, which is why 8 is
    // subtracted.
    EXPECT_EQ(U32At(wav, 4), wav.size() - 8);
    EXPECT_EQ(TagAt(wav, 8), "WAVE");
    EXPECT_EQ(TagAt(wav, 12), "fmt ");
    EXPECT_EQ(U32At(wav, 16), 16u);
    EXPECT_EQ(U16At(wav, 20), 1u);  // PCM
    EXPECT_EQ(U16At(wav, 22), static_cast<uint32_t>(c.channels));
    EXPECT_EQ(U32At(wav, 24), static_cast<uint32_t>(c.rate));
    // For the stereo case this is 22050 * 2 * 2 = 88200 bytes a second, and the block align below
    // is 4.
    EXPECT_EQ(U32At(wav, 28), static_cast<uint32_t>(c.rate * c.channels * 2));  // byte rate
    EXPECT_EQ(U16At(wav, 32), static_cast<uint32_t>(c.channels * 2));           // block align
    EXPECT_EQ(U16At(wav, 34), 16u);
    EXPECT_EQ(TagAt(wav, 36), "data");
    EXPECT_EQ(U32At(wav, 40), dataBytes);
    for (size_t i = 0; i < c.samples.size(); ++i) {
      // The cast back through int16_t makes negative samples round-trip: -1 is written as 0xFFFF.
      EXPECT_EQ(static_cast<int16_t>(U16At(wav, 44 + 2 * i)), c.samples[i]) << "sample " << i;
    }
  }
}

TEST(WavWriterTest, SamplesBeyondFullScaleClampInsteadOfWrapping) {
  Mix mix = MakeMix(1, 0.0, false);
  mix.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f};
  // Full scale maps to 32767 in both directions, so -1.0 gives -32767 rather than -32768. 0.5 *
  // 32767 = 16383.5 comes out as 16384, and 1.7 and -3.0 clamp to ±32767 rather than wrapping.
  EXPECT_EQ(ToPcm16(mix), (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
}

TEST(SynthTest, NormaliseSetsThePeakAndLeavesSilenceAlone) {
  Mix loud = MakeMix(2, 0.0, false);
  loud.samples = {0.2f, -3.0f, 1.5f, 0.0f};
  Normalise(loud, -1.0f);
  // -1 dBFS is 10^(-1/20), about 0.8913. The peak was |-3.0|, so that sample ends at -0.8913.
  EXPECT_NEAR(PeakLevel(loud), 0.8913f, 1e-4f);  // -1 dBFS
  // One gain is applied to every sample, so ratios between samples are unchanged.
  EXPECT_NEAR(loud.samples[0] / loud.samples[1], 0.2f / -3.0f, 1e-6f);

  // A 0.1 s mix that has had nothing added holds only zeros, so its peak is zero and normalising
  // it must keep it at zero.
  Mix silent = MakeMix(1, 0.1, false);
  Normalise(silent, -1.0f);
  EXPECT_EQ(PeakLevel(silent), 0.0f);
}

// A note that rings past the end of a loop must come back in at its start, so
// the loop played end to start sounds exactly like the note played straight.
TEST(SynthTest, LoopingMixWrapsTailsToItsStart) {
  // The tone starts at 0.15 s and releases at 0.3 s, ending near 0.4 s. That puts up to 0.2 s of
  // it past the 0.2 s loop, which is no more than one loop length.
  const Tone tone{.wave = Wave::kSquare,
                  .hz = 330,
                  .gate = 0.15f,
                  .envelope = {0.01f, 0.1f, 0.5f, 0.1f},
                  .pan = 0.5f};
  const double loopSeconds = 0.2;
  Mix loop = MakeMix(2, loopSeconds, true);
  AddTone(loop, 0.15, tone);
  Mix straight = MakeMix(2, loopSeconds, false);
  AddTone(straight, 0.15, tone);

  // The looping mix keeps its set length, while the straight mix grows to hold the whole tail.
  ASSERT_EQ(loop.Frames(), SecondsToFrames(loopSeconds));
  ASSERT_GT(straight.samples.size(), loop.samples.size());  // the tail really crosses the end
  for (size_t i = 0; i < loop.samples.size(); ++i) {
    // Sample i should be straight[i] plus whatever the straight render holds one loop length
    // later. Folding the tail back once is enough because it is shorter than the loop.
    size_t wrapped = i + loop.samples.size();
    float expected = straight.samples[i] +
                     (wrapped < straight.samples.size() ? straight.samples[wrapped] : 0.0f);
    ASSERT_FLOAT_EQ(loop.samples[i], expected) << "sample " << i;
  }
}

// Tones that last no time or glide from no pitch add nothing harmful: no
// division by an empty mix, no NaN reaching the samples.
TEST(SynthTest, DegenerateTonesLeaveTheMixClean) {
  // The cases are a zero-length tone, a pitch glide from 0 Hz, a noise glide from 0 Hz, and noise
  // at 1e9 Hz whose lowpass sweeps up from 0 Hz.
  const Tone degenerate[] = {
      {.gate = 0.0f, .envelope = {0.0f, 0.0f, 0.0f, 0.0f}},
      {.hz = 0.0f, .endHz = 200.0f, .gate = 0.05f},
      {.wave = Wave::kNoise, .hz = 0.0f, .endHz = 5000.0f, .gate = 0.05f},
      {.wave = Wave::kNoise, .hz = 1e9f, .gate = 0.05f, .lowpassHz = 0.0f, .lowpassEndHz = 100.0f},
  };
  // Both kinds of mix are tried. The looping one has zero length, so any wrapped tail has no
  // frames to land on.
  for (bool loops : {false, true}) {
    Mix mix = MakeMix(2, 0.0, loops);
    for (const Tone& tone : degenerate) AddTone(mix, 0.0, tone);
    for (float s : mix.samples) ASSERT_TRUE(std::isfinite(s));
  }
}

TEST(ScoreTest, ReadsNoteAndChordCells) {
  // MIDI numbers, with C4 = 60 and A4 = 69. Accidentals can cross an octave: Cb4 is 59 and B#3 is
  // 60, and G0 is 12 + 7 = 19.
  const std::pair<const char*, int> notes[] = {
      {"C4", 60}, {"A4", 69}, {"C#5", 73}, {"Bb2", 46}, {"Cb4", 59}, {"B#3", 60}, {"G0", 19},
  };
  for (const auto& [cell, midi] : notes) EXPECT_EQ(ParseNote(cell), midi) << cell;
  // Rejected cells include lowercase letters, a missing or two-digit octave, octave 9, a trailing
  // space, the rest and hold marks, and chord names.
  for (const char* bad : {"", "H4", "C", "C#", "C9", "c4", "C44", "Cx4", "C4 ", ".", "-", "Am"}) {
    EXPECT_FALSE(ParseNote(bad).has_value()) << "'" << bad << "'";
  }

  struct ChordCase {
    const char* cell;
    int root;
    std::vector<int> tones;
  };
  // Tones are semitone offsets from a root taken in octave 4, so C is 60 and Bb is 70.
  const ChordCase chords[] = {
      {"C", 60, {0, 4, 7}},          {"Am", 69, {0, 3, 7}},     {"F#m7", 66, {0, 3, 7, 10}},
      {"Bbmaj7", 70, {0, 4, 7, 11}}, {"G7", 67, {0, 4, 7, 10}}, {"Dsus4", 62, {0, 5, 7}},
  };
  for (const ChordCase& c : chords) {
    std::optional<Chord> chord = ParseChord(c.cell);
    ASSERT_TRUE(chord.has_value()) << c.cell;
    EXPECT_EQ(chord->root, c.root) << c.cell;
    EXPECT_EQ(chord->tones, c.tones) << c.cell;
  }
  // Chord cells carry no octave, so C4 fails. Cmin and Am7b5 use suffixes outside the accepted
  // set.
  for (const char* bad : {"", "X", "Cmin", "Am7b5", "C4", "c"}) {
    EXPECT_FALSE(ParseChord(bad).has_value()) << "'" << bad << "'";
  }
}

TEST(ScoreTest, MalformedNoteDataIsReportedAndNothingRendered) {
  struct Case {
    const char* what;
    Pattern pattern;
    const char* order;
    const char* messagePart;
  };
  // The channels that parse give step × cells = rows (1×4, 2×2, 4×1). The two line-length cases
  // give 2×3 = 6 rows of 8 and 1×5 = 5 rows of 4.
  const Case cases[] = {
      {"unknown note",
       {.name = 'A', .rows = 4, .lead = {1, "C4 . H4 ."}},
       "A",
       "lead: bad cell 'H4'"},
      {"chord in a note channel",
       {.name = 'A', .rows = 4, .bass = {2, "C2 Am"}},
       "A",
       "bass: bad cell 'Am'"},
      {"note in the chord channel",
       {.name = 'A', .rows = 4, .chords = {4, "C4"}},
       "A",
       "chords: bad cell"},
      {"unknown drum",
       {.name = 'A', .rows = 4, .drums = {1, "K . KX ."}},
       "A",
       "drums: bad cell 'KX'"},
      {"line does not divide the pattern",
       {.name = 'A', .rows = 8, .lead = {2, "C4 D4 E4"}},
       "A",
       "pattern 'A', lead"},
      {"line longer than the pattern",
       {.name = 'A', .rows = 4, .lead = {1, "C4 . . . D4"}},
       "A",
       "lead"},
      {"zero step", {.name = 'A', .rows = 4, .harmony = {0, "C4"}}, "A", "harmony"},
      {"order names a missing pattern", {.name = 'A', .rows = 4}, "AB", "'B'"},
      {"nothing to play", {.name = 'A', .rows = 4}, "", "no rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Song song{.patterns = {c.pattern}, .order = c.order};
    // The mix starts as a 1 s loop, so the zero-frame check shows that a failed render leaves the
    // mix empty rather than keeping its old frames.
    Mix mix = MakeMix(2, 1.0, true);
    std::string error;
    EXPECT_FALSE(RenderSong(song, mix, error));
    EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    EXPECT_EQ(mix.Frames(), 0u);
  }
}

// The song's last note and the lead's echo ring past the end of the pattern.
// Played once as a loop, the song must sound exactly like the second pass of
// the same pattern played twice in a row: nothing lost or doubled at the seam.
TEST(ScoreTest, LoopSoundsLikeThePatternPlayedStraightOn) {
  // At 1/7 s a row and 44100 Hz, a row is 6300 frames, so the 8-row pattern is 50400 frames.
  Song song{
      .bpm = 105,  // a row is 1/7 s, a whole number of samples, so both renders line up exactly
      .lead = {.tone = {.envelope = {0.01f, 0.1f, 0.5f, 0.3f}, .pan = 0.3f},
               .echoRows = 3,
               .echoGain = 0.5f},
      .bass = {.tone = {.wave = Wave::kTriangle, .envelope = {0.01f, 0.1f, 0.8f, 0.2f}}},
      .patterns = {{.name = 'A',
                    .rows = 8,
                    .lead = {2, "E5 G5 - C6"},
                    .chords = {4, "C Am"},
                    .bass = {4, "C3 A2"},
                    .drums = {1, "KC . H . S . H O"}}},
      .order = "A",
  };
  // A default mix: RenderSong sets its length from the song.
  Mix once;
  std::string error;
  ASSERT_TRUE(RenderSong(song, once, error)) << error;
  ASSERT_EQ(once.Frames(), SecondsToFrames(SongSeconds(song)));
  ASSERT_EQ(once.Frames(), 8u * 6300u);

  // In the two-pass render, the first pass's ringing tails overlap the start of the second pass.
  // The single loop render should reproduce this by wrapping its own tails.
  song.order = "AA";
  Mix twice;
  ASSERT_TRUE(RenderSong(song, twice, error)) << error;
  ASSERT_EQ(twice.samples.size(), 2 * once.samples.size());
  for (size_t i = 0; i < once.samples.size(); ++i) {
    ASSERT_NEAR(once.samples[i], twice.samples[once.samples.size() + i], 1e-5f) << "sample " << i;
  }
  // Without this check, two silent renders would pass the comparison.
  EXPECT_GT(PeakLevel(once), 0.1f);
}

}  // namespace

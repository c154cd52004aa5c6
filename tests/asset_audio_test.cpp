// The asset generator's synthesiser: WAV bytes, sample conversion, levels and
// the seamless wrap of looping mixes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/assetgen/synth_tone.h"
#include "tools/assetgen/synth_wav.h"

namespace {

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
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
  const Case cases[] = {
      {1, 44100, {0, 1, -1, 32767, -32768}},
      {2, 22050, {100, -100, 0x1234, -0x1234}},
      {1, 44100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " ch, " << c.rate << " Hz");
    std::vector<uint8_t> wav = EncodeWav(c.samples, c.channels, c.rate);
    const uint32_t dataBytes = static_cast<uint32_t>(c.samples.size() * 2);
    ASSERT_EQ(wav.size(), 44u + dataBytes);
    EXPECT_EQ(TagAt(wav, 0), "RIFF");
    EXPECT_EQ(U32At(wav, 4), wav.size() - 8);
    EXPECT_EQ(TagAt(wav, 8), "WAVE");
    EXPECT_EQ(TagAt(wav, 12), "fmt ");
    EXPECT_EQ(U32At(wav, 16), 16u);
    EXPECT_EQ(U16At(wav, 20), 1u);  // PCM
    EXPECT_EQ(U16At(wav, 22), static_cast<uint32_t>(c.channels));
    EXPECT_EQ(U32At(wav, 24), static_cast<uint32_t>(c.rate));
    EXPECT_EQ(U32At(wav, 28), static_cast<uint32_t>(c.rate * c.channels * 2));  // byte rate
    EXPECT_EQ(U16At(wav, 32), static_cast<uint32_t>(c.channels * 2));           // block align
    EXPECT_EQ(U16At(wav, 34), 16u);
    EXPECT_EQ(TagAt(wav, 36), "data");
    EXPECT_EQ(U32At(wav, 40), dataBytes);
    for (size_t i = 0; i < c.samples.size(); ++i) {
      EXPECT_EQ(static_cast<int16_t>(U16At(wav, 44 + 2 * i)), c.samples[i]) << "sample " << i;
    }
  }
}

TEST(WavWriterTest, SamplesBeyondFullScaleClampInsteadOfWrapping) {
  Mix mix = MakeMix(1, 0.0, false);
  mix.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f};
  EXPECT_EQ(ToPcm16(mix), (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
}

TEST(SynthTest, NormaliseSetsThePeakAndLeavesSilenceAlone) {
  Mix loud = MakeMix(2, 0.0, false);
  loud.samples = {0.2f, -3.0f, 1.5f, 0.0f};
  Normalise(loud, -1.0f);
  EXPECT_NEAR(PeakLevel(loud), 0.8913f, 1e-4f);  // -1 dBFS
  EXPECT_NEAR(loud.samples[0] / loud.samples[1], 0.2f / -3.0f, 1e-6f);

  Mix silent = MakeMix(1, 0.1, false);
  Normalise(silent, -1.0f);
  EXPECT_EQ(PeakLevel(silent), 0.0f);
}

// A note that rings past the end of a loop must come back in at its start, so
// the loop played end to start sounds exactly like the note played straight.
TEST(SynthTest, LoopingMixWrapsTailsToItsStart) {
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

  ASSERT_EQ(loop.Frames(), SecondsToFrames(loopSeconds));
  ASSERT_GT(straight.samples.size(), loop.samples.size());  // the tail really crosses the end
  for (size_t i = 0; i < loop.samples.size(); ++i) {
    size_t wrapped = i + loop.samples.size();
    float expected = straight.samples[i] +
                     (wrapped < straight.samples.size() ? straight.samples[wrapped] : 0.0f);
    ASSERT_FLOAT_EQ(loop.samples[i], expected) << "sample " << i;
  }
}

}  // namespace

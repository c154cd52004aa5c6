// ReleaseHandle sends each handle to its own table: an image handle never
// frees a sound, nor a sound handle an image, even when their slots match.
#include <gtest/gtest.h>

#include <fstream>

#include "kit/kit.h"
#include "tests/support/kit_canvas.h"
#include "tools/game_dir/game_dir.h"

namespace {

// A tenth of a second of 8 kHz mono silence.
void WriteWav(const std::string& path) {
  const uint32_t dataBytes = 1600;
  auto le = [](uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
    return out;
  };
  std::string wav = "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
                    le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(dataBytes, 4) +
                    std::string(dataBytes, '\0');
  std::ofstream(path, std::ios::binary) << wav;
}

class KitReleaseTest : public KitCanvas {
 protected:
  ScopedGameDir dir_;
};

TEST_F(KitReleaseTest, EachHandleKindIsReleasedFromItsOwnTable) {
  WriteWav(dir_.File("tick.wav"));
  int images = KitLiveImageCount();
  int sounds = KitLiveSoundCount();
  int image = MakeImage(2, 2);
  int sound = LoadSound(dir_.File("tick.wav").c_str());
  ASSERT_NE(sound, -1);
  EXPECT_EQ(kit::KindOf(image), kit::HandleKind::kImage);
  EXPECT_EQ(kit::KindOf(sound), kit::HandleKind::kSound);
  EXPECT_NE(image, sound);

  ReleaseHandle(sound);
  EXPECT_EQ(KitLiveSoundCount(), sounds);
  EXPECT_EQ(KitLiveImageCount(), images + 1);
  EXPECT_EQ(GetImageSize(sound, nullptr, nullptr), -1);  // a sound is no image
  ReleaseHandle(image);
  EXPECT_EQ(KitLiveImageCount(), images);
}

}  // namespace

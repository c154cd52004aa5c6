// Settings recorded before the kit starts.
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace {

TEST(KitConfigTest, ArchiveKeyKeepsItsFirstTwelveCharacters) {
  struct Case {
    const char* key;
    int result;
    const char* kept;
  };
  // Keys of up to twelve characters are kept whole and longer ones cut to twelve; an empty or null
  // key returns -1 and leaves the previous key, which the loop resets to "unchanged" before each
  // call.
  const Case cases[] = {{"kzyv@r", 0, "kzyv@r"},
                        {"k", 0, "k"},
                        {"123456789012", 0, "123456789012"},
                        {"1234567890123", 0, "123456789012"},
                        {"", -1, "unchanged"},
                        {nullptr, -1, "unchanged"}};
  for (const Case& c : cases) {
    kit::config().archiveKey = "unchanged";
    EXPECT_EQ(KitSetArchiveKey(c.key), c.result) << (c.key ? c.key : "null");
    EXPECT_EQ(kit::config().archiveKey, c.kept);
  }
}

TEST(KitConfigTest, ScreenModeKeepsTheLastSaneSize) {
  KitSetScreenMode(800, 600, 32, 60);
  // A zero width and an oversized width are both ignored, so the 800x600 set first is what
  // remains.
  KitSetScreenMode(0, 600, 32, 60);
  KitSetScreenMode(100000, 600, 32, 60);
  EXPECT_EQ(kit::config().width, 800);
  EXPECT_EQ(kit::config().height, 600);
  KitSetWindowTitle("ルミナスタ");
  ChangeWindowMode(1);
  KitSetRunInBackground(1);
  EXPECT_EQ(kit::config().title, "ルミナスタ");
  EXPECT_TRUE(kit::config().windowed);
  EXPECT_TRUE(kit::config().runInBackground);
}

}  // namespace

// The window's kept picture: what a new picture changes, tile by tile.
#include <gtest/gtest.h>

#include <vector>

#include "kit/shown_picture.h"

namespace {

kit::Surface Picture(int width, int height) {
  kit::Surface picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = 0xFF000000u | i;
  return picture;
}

std::vector<std::vector<int>> Rects(std::span<const kit::PixelRect> changes) {
  std::vector<std::vector<int>> rects;
  for (const kit::PixelRect& r : changes) rects.push_back({r.x, r.y, r.width, r.height});
  return rects;
}

// 100 x 70: three whole tiles and a 4-pixel one across, two and a 6-row one down.
TEST(ShownPicture, ChangesAreTheTilesThatDifferMergedAlongEachTileRow) {
  kit::ShownPicture shown;
  kit::Surface picture = Picture(100, 70);
  using Rects_ = std::vector<std::vector<int>>;
  EXPECT_EQ(Rects(shown.TakeChanges(picture)), (Rects_{{0, 0, 100, 70}}));
  EXPECT_EQ(Rects(shown.TakeChanges(picture)), Rects_{});

  const auto touch = [&](int x, int y) { picture.pixels[y * 100 + x] ^= 0x10101u; };
  touch(5, 31);   // tile (0, 0), its last row
  touch(32, 0);   // tile (1, 0), beside it
  touch(70, 40);  // tile (2, 1), and the narrow one beside it
  touch(99, 40);
  touch(0, 64);  // tile (0, 2), and the corner's small one apart from it
  touch(99, 69);
  EXPECT_EQ(Rects(shown.TakeChanges(picture)),
            (Rects_{{0, 0, 64, 32}, {64, 32, 36, 32}, {0, 64, 32, 6}, {96, 64, 4, 6}}));
  EXPECT_EQ(Rects(shown.TakeChanges(picture)), Rects_{}) << "the changes were kept";

  shown.Forget();
  EXPECT_EQ(Rects(shown.TakeChanges(picture)), (Rects_{{0, 0, 100, 70}}));
  EXPECT_EQ(Rects(shown.TakeChanges(Picture(64, 32))), (Rects_{{0, 0, 64, 32}})) << "another size";
  EXPECT_EQ(Rects(shown.TakeChanges(Picture(0, 0))), Rects_{});
}

}  // namespace

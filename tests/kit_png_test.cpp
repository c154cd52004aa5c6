// LoadImage: PNGs of every colour type decode to exact RGBA; bad files give -1;
// LoadImages gives what one LoadImage after another would.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit/images.h"
#include "kit/kit.h"
#include "kit/png_decode.h"
#include "tests/support/kit_canvas.h"
#include "tools/game_dir/game_dir.h"

namespace {

// One PNG to write and the pixels LoadImage must make from it, one 0xAARRGGBB value per pixel in
// row order.
struct PngCase {
  const char* name;
  int colourType;
  int bitDepth;
  int interlace;
  int width;
  std::vector<std::vector<uint8_t>> rows;  // packed as the PNG stores them
  std::vector<png_color> palette;
  // tRNS alphas for the palette entries in order; under the PNG standard, entries beyond this list
  // stay opaque.
  std::vector<uint8_t> paletteAlpha;
  std::vector<uint32_t> expected;  // 0xAARRGGBB
};

// Writes the case through libpng, with the row count as the height; PLTE and tRNS are written only
// when the case gives them.
void WritePng(const std::string& path, const PngCase& c) {
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, c.width, static_cast<png_uint_32>(c.rows.size()), c.bitDepth,
               c.colourType, c.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!c.palette.empty()) {
    png_set_PLTE(png, info, c.palette.data(), static_cast<int>(c.palette.size()));
  }
  if (!c.paletteAlpha.empty()) {
    png_set_tRNS(png, info, c.paletteAlpha.data(), static_cast<int>(c.paletteAlpha.size()),
                 nullptr);
  }
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  // libpng's row pointer type is not const, hence the cast.
  for (const auto& row : c.rows) rows.push_back(const_cast<png_bytep>(row.data()));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

class KitPngTest : public KitCanvas {
 protected:
  // Gives the test a directory of its own, and File(name) makes paths in it.
  ScopedGameDir dir_;
};

TEST_F(KitPngTest, EveryColourTypeAndDepthDecodesToRgba) {
  // Worked cases: gray16 keeps each sample's high byte (0xABCD becomes 0xAB); gray1's bits 1, 0, 1
  // give white, black, white; gray alpha 0x40 with alpha 0x20 gives 0x20404040; palette2 packs
  // indices 0, 1, 2, and entry 0 has alpha 0.
  const PngCase cases[] = {
      {"rgba8",
       PNG_COLOR_TYPE_RGB_ALPHA,
       8,
       PNG_INTERLACE_NONE,
       2,
       {{255, 0, 0, 255, 0, 255, 0, 128}},
       {},
       {},
       {0xFFFF0000, 0x8000FF00}},
      {"rgb8 interlaced",
       PNG_COLOR_TYPE_RGB,
       8,
       PNG_INTERLACE_ADAM7,
       2,
       {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
       {},
       {},
       {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C}},
      {"gray16",
       PNG_COLOR_TYPE_GRAY,
       16,
       PNG_INTERLACE_NONE,
       2,
       {{0xAB, 0xCD, 0x12, 0x34}},
       {},
       {},
       {0xFFABABAB, 0xFF121212}},
      {"gray1",
       PNG_COLOR_TYPE_GRAY,
       1,
       PNG_INTERLACE_NONE,
       3,
       {{0b10100000}},
       {},
       {},
       {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
      {"gray alpha",
       PNG_COLOR_TYPE_GRAY_ALPHA,
       8,
       PNG_INTERLACE_NONE,
       1,
       {{0x40, 0x20}},
       {},
       {},
       {0x20404040}},
      {"palette2 with transparency",
       PNG_COLOR_TYPE_PALETTE,
       2,
       PNG_INTERLACE_NONE,
       3,
       {{0b00011000}},
       {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}},
       {0},
       {0x00000000, 0xFFFF0000, 0xFF0000FF}},
  };
  for (const PngCase& c : cases) {
    // Every case writes the same file name, overwriting the last, and its image is released before
    // the next.
    std::string path = dir_.File("picture.png");
    WritePng(path, c);
    int image = LoadImage(path.c_str());
    ASSERT_NE(image, -1) << c.name;
    // FindImage gives the decoded surface, so its size and pixels can be checked directly.
    const kit::Surface& decoded = *kit::FindImage(image);
    EXPECT_EQ(decoded.width, c.width) << c.name;
    EXPECT_EQ(decoded.height, static_cast<int>(c.rows.size())) << c.name;
    EXPECT_EQ(decoded.pixels, c.expected) << c.name;
    ReleaseHandle(image);
  }
}

TEST_F(KitPngTest, MissingOrBrokenFilesGiveNoImage) {
  // A 4 x 4 RGB picture whose bytes are all 7; each row holds 4 pixels of 3 bytes, so 12 bytes.
  PngCase good{"good", PNG_COLOR_TYPE_RGB,
               8,      PNG_INTERLACE_NONE,
               4,      std::vector<std::vector<uint8_t>>(4, std::vector<uint8_t>(12, 7)),
               {},     {},
               {}};
  WritePng(dir_.File("good.png"), good);
  std::ifstream in(dir_.File("good.png"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto write = [&](const char* name, const std::string& content) {
    std::ofstream(dir_.File(name), std::ios::binary) << content;
  };
  write("cut.png", bytes.substr(0, bytes.size() / 2));
  // The first 8 bytes are the PNG signature alone.
  write("header_only.png", bytes.substr(0, 8));
  std::string corrupt = bytes;
  // The flipped byte sits halfway into the file.
  corrupt[bytes.size() / 2] ^= 0x5A;  // breaks the image data's checksum
  write("corrupt.png", corrupt);
  write("empty.png", "");
  write("text.png", "not a picture at all");
  // A directory named like a PNG must also fail.
  std::filesystem::create_directory(dir_.File("folder.png"));

  int before = KitLiveImageCount();
  // The game logs nothing, not even the decoder's complaints.
  testing::internal::CaptureStderr();
  for (const char* name : {"cut.png", "header_only.png", "corrupt.png", "empty.png", "text.png",
                           "folder.png", "missing.png", ""}) {
    EXPECT_EQ(LoadImage(dir_.File(name).c_str()), -1) << name;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(LoadImage(nullptr), -1);
  // Failed loads leave no live image behind.
  EXPECT_EQ(KitLiveImageCount(), before);
  int image = LoadImage(dir_.File("good.png").c_str());
  EXPECT_NE(image, -1);
  ReleaseHandle(image);
}

// LoadImages, with or without pictures prefetched for it (all of them, some,
// by several requests, or others that it lets go), gives what one LoadImage
// after another would.
TEST_F(KitPngTest, LoadImagesMatchesOneLoadAfterAnother) {
  // Pictures of different sizes, so that they take different times to
  // decode, among a missing file, a damaged one and no path at all.
  std::vector<std::string> paths;
  // Six squares with sides of 7, 14 and so on up to 42 pixels; each row has side * 21 bytes, 3 for
  // each pixel.
  for (int side = 1; side <= 6; ++side) {
    PngCase c{"square", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, side * 7, {}, {}, {}, {}};
    for (int y = 0; y < side * 7; ++y) {
      std::vector<uint8_t> row(side * 21);
      // The byte values depend on x, y and side, so no two pictures match.
      for (size_t x = 0; x < row.size(); ++x) row[x] = static_cast<uint8_t>(x * side + y);
      c.rows.push_back(row);
    }
    paths.push_back(dir_.File("square" + std::to_string(side) + ".png"));
    WritePng(paths.back(), c);
  }
  std::string damaged;
  {
    // paths[4] is still the fifth square here, before the inserts below shift the list.
    std::ifstream in(paths[4], std::ios::binary);
    damaged.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  damaged[damaged.size() / 2] ^= 0x5A;
  std::ofstream(dir_.File("damaged.png"), std::ios::binary) << damaged;
  // The list becomes square1, missing, square2, square3, damaged, square4, square5, square6, and
  // then the null pushed below: 9 names.
  paths.insert(paths.begin() + 1, dir_.File("missing.png"));
  paths.insert(paths.begin() + 4, dir_.File("damaged.png"));
  std::vector<const char*> names;
  for (const std::string& path : paths) names.push_back(path.c_str());
  names.push_back(nullptr);
  const int count = static_cast<int>(names.size());

  std::vector<std::vector<uint32_t>> alone;
  for (const char* name : names) {
    int image = LoadImage(name);
    // An empty vector marks a name that LoadImage could not load.
    alone.push_back(image == -1 ? std::vector<uint32_t>{} : kit::FindImage(image)->pixels);
    ReleaseHandle(image);
  }
  const std::string other = dir_.File("square2.png") + "x";
  // One path that is not in the list and does not exist, and one that is (square3), so some
  // prefetched work is never asked for.
  const char* const others[] = {other.c_str(), names[3]};
  struct Case {
    const char* what;
    std::function<void()> prefetch;
  };
  // count / 2 is 4: the second half is names 4 to 8, and the two requests overlap at names 2 and
  // 3.
  const Case cases[] = {
      {"none", [] {}},
      {"all", [&] { PrefetchImages(names.data(), count); }},
      {"the second half", [&] { PrefetchImages(names.data() + count / 2, count - count / 2); }},
      {"two requests",
       [&] {
         PrefetchImages(names.data(), count / 2);
         PrefetchImages(names.data() + 2, count - 2);
       }},
      {"others, then all",
       [&] {
         PrefetchImages(others, 2);
         PrefetchImages(names.data(), count);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prefetch();
    const int before = KitLiveImageCount();
    std::vector<int> handles(names.size(), 0);
    testing::internal::CaptureStderr();
    LoadImages(names.data(), count, handles.data());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    int loaded = 0;
    for (size_t i = 0; i < names.size(); ++i) {
      const char* name = names[i] ? names[i] : "(null)";
      if (alone[i].empty()) {
        EXPECT_EQ(handles[i], -1) << name;
        continue;
      }
      ++loaded;
      ASSERT_NE(kit::FindImage(handles[i]), nullptr) << name;
      EXPECT_EQ(kit::FindImage(handles[i])->pixels, alone[i]) << name;
    }
    // The six squares load; the missing file, the damaged one and the null fail.
    EXPECT_EQ(loaded, 6);
    EXPECT_EQ(KitLiveImageCount(), before + loaded);
    // Releases every handle, including the -1 of each failure.
    for (int image : handles) ReleaseHandle(image);
  }
  // Prefetched pictures never loaded are let go at the kit's end.
  PrefetchImages(names.data(), count);
}

// The browser decodes a picture a slice of rows at a time: any slicing gives
// the whole decode's picture, interlaced too, and a broken file fails in
// some slice without harm.
TEST_F(KitPngTest, DecodingInSlicesGivesTheWholePicture) {
  const int width = 5;
  // Nine rows run past one 8-row Adam7 block, so the interlaced picture has a partial second
  // block.
  const int height = 9;
  PngCase picture{"interlaced", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7, width, {}, {}, {}, {}};
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> row;
    for (int x = 0; x < width * 3; ++x) row.push_back(static_cast<uint8_t>(y * 31 + x * 7));
    picture.rows.push_back(row);
  }
  PngCase plain = picture;
  plain.interlace = PNG_INTERLACE_NONE;
  auto bytesOf = [&](const PngCase& c) {
    WritePng(dir_.File("slices.png"), c);
    std::ifstream in(dir_.File("slices.png"), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  };
  for (const PngCase* c : {&picture, &plain}) {
    const std::vector<uint8_t> bytes = bytesOf(*c);
    kit::Surface whole;
    ASSERT_TRUE(kit::DecodePng(bytes, whole)) << c->name;
    // The cut keeps the first two thirds of the file's bytes.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + bytes.size() * 2 / 3);
    // Slices of 1, 3 and 64 rows; 64 is more than all nine rows.
    for (int rows : {1, 3, 64}) {
      kit::PngSliceDecoder decoder(bytes);
      int slices = 1;
      while (!decoder.Step(rows) && slices < 1000) ++slices;
      kit::Surface sliced;
      ASSERT_TRUE(decoder.Take(sliced)) << c->name << " " << rows;
      EXPECT_EQ(sliced.width, width);
      EXPECT_EQ(sliced.pixels, whole.pixels) << c->name << " " << rows;
      if (rows == 1) {
        // With one row per slice, nine rows need at least nine calls.
        EXPECT_GE(slices, height) << c->name;  // a slice is never more than asked
      }

      kit::PngSliceDecoder broken(cut);
      // The cut decoder must reach Done within 1000 steps, and Take must then return false.
      for (int i = 0; i < 1000 && !broken.Done(); ++i) broken.Step(rows);
      EXPECT_TRUE(broken.Done()) << c->name << " " << rows;
      EXPECT_FALSE(broken.Take(sliced)) << c->name << " " << rows;
    }
  }
}

}  // namespace

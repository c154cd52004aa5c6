// A small back buffer for kit drawing tests: starts the kit's core on it and
// ends it afterwards. Pictures are written as rows of letters, one per pixel:
//   . black (transparent in an image)  R red  G green  B blue  W white
//   r, g, b: the same colours at alpha 128 (images only)
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/images.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"

class KitCanvas : public ::testing::Test {
 protected:
  void StartCanvas(int width, int height) {
    kit::config().width = width;
    kit::config().height = height;
    kit::CoreInit();
  }
  void SetUp() override { StartCanvas(8, 8); }
  void TearDown() override { kit::CoreEnd(); }

  // An image made from rows of letters.
  static int ImageFrom(const std::vector<std::string>& rows) {
    int handle = MakeImage(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    kit::Surface* image = kit::FindImage(handle);
    for (size_t y = 0; y < rows.size(); ++y) {
      for (size_t x = 0; x < rows[y].size(); ++x) {
        image->pixels[y * image->width + x] = Colour(rows[y][x]);
      }
    }
    return handle;
  }

  // Fills the back buffer from rows of letters (alpha ignored).
  static void PaintScreen(const std::vector<std::string>& rows) {
    kit::BackBuffer& screen = kit::backBuffer();
    for (size_t y = 0; y < rows.size(); ++y) {
      for (size_t x = 0; x < rows[y].size(); ++x) {
        screen.pixels[y * screen.width + x] = Colour(rows[y][x]) & 0xFFFFFF;
      }
    }
  }

  // The back buffer as rows of letters; '?' for any other colour.
  static std::vector<std::string> Screen() {
    const kit::BackBuffer& screen = kit::backBuffer();
    std::vector<std::string> rows(screen.height, std::string(screen.width, '?'));
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) {
        uint32_t pixel = screen.pixels[static_cast<size_t>(y) * screen.width + x];
        for (char letter : std::string(".RGBW")) {
          if (pixel == (Colour(letter) & 0xFFFFFF)) rows[y][x] = letter;
        }
      }
    }
    return rows;
  }

  // A copy of every back-buffer pixel.
  static std::vector<uint32_t> ScreenPixels() {
    const std::span<uint32_t> pixels = kit::backBuffer().pixels;
    return std::vector<uint32_t>(pixels.begin(), pixels.end());
  }

  static uint32_t Pixel(int x, int y) {
    const kit::BackBuffer& screen = kit::backBuffer();
    return screen.pixels[static_cast<size_t>(y) * screen.width + x];
  }

  static uint32_t Colour(char letter) {
    switch (letter) {
      case 'R':
        return 0xFFFF0000;
      case 'G':
        return 0xFF00FF00;
      case 'B':
        return 0xFF0000FF;
      case 'W':
        return 0xFFFFFFFF;
      case 'r':
        return 0x80FF0000;
      case 'g':
        return 0x8000FF00;
      case 'b':
        return 0x800000FF;
      default:
        return 0;
    }
  }
};

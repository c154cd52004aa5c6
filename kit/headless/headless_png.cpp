// A frame as a PNG file, for looking at what a test saw.
#include <png.h>

#include <cstdio>
#include <vector>

#include "kit/kit_headless.h"
#include "kit/kit_internal.h"
#include "kit/os/file.h"

bool HeadlessSavePng(const char* path) {
  const kit::BackBuffer& back = kit::backBuffer();
  if (path == nullptr || back.width <= 0 || back.height <= 0) return false;
  std::vector<uint8_t> rgb;
  rgb.reserve(back.pixels.size() * 3);
  // Back-buffer pixels are 0x00RRGGBB, and each becomes the bytes R, G, B with the top byte
  // dropped: 0x00FF8000 gives FF 80 00.
  for (uint32_t pixel : back.pixels) {
    rgb.push_back(uint8_t(pixel >> 16));
    rgb.push_back(uint8_t(pixel >> 8));
    rgb.push_back(uint8_t(pixel));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = back.width;
  image.height = back.height;
  image.format = PNG_FORMAT_RGB;
  std::FILE* file = os::OpenFile(path, "wb");
  if (file == nullptr) return false;
  const bool written =
      png_image_write_to_stdio(&image, file, 0, rgb.data(), back.width * 3, nullptr) != 0;
  // The close is checked too, so a failed flush after a successful write still returns false.
  return std::fclose(file) == 0 && written;
}

// A kit notice drawn on a band of the back buffer.
#include "kit/notice_band.h"

#include <sstream>
#include <vector>

#include "kit/kit.h"
#include "kit/pixels.h"
#include "kit/text.h"

namespace kit {

PixelRect DrawNoticeBand(const std::string& text) {
  const int width = backBufferWidth();
  const int height = backBufferHeight();
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Sized to the window: readable at 800 x 600 and at 1280 x 960 alike.
  const int size = std::max(12, height / 30);
  const int lineHeight = size * 3 / 2;
  const PixelRect band{0, height * 3 / 4, width, lineHeight * int(lines.size()) + size};
  const Brightness chosen = brightness;
  ResetBrightness();
  DrawBox(band.x, band.y, band.x + band.width, band.y + band.height, MakeColor(16, 16, 24), 1);
  for (size_t i = 0; i < lines.size(); ++i) {
    DrawKitText(size, band.y + size / 2 + lineHeight * int(i), lines[i], size,
                MakeColor(255, 255, 255));
  }
  brightness = chosen;
  return band;
}

}  // namespace kit

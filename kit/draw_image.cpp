// Axis-aligned image draws: whole, region (optionally mirrored) and stretched,
// and the frame's stretch onto the back buffer or, in parts, a window's pixels.
//
// Sampling rule shared by every scaled draw: a destination pixel shows the
// source pixel under its centre. For a stretch of w source pixels over W
// destination pixels, destination column i (counted from the left edge) shows
// source column floor((i + 0.5) * w / W) = ((2i + 1) * w) / (2W); rows alike.
// So x2 repeats every pixel twice, and x1.25 shows source columns
// 0, 1, 2, 2, 3 for each five destination columns.
#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/backend_seam.h"
#include "kit/images.h"
#include "kit/kit.h"
#include "kit/pixels.h"

namespace {

// Source indices along one axis for the destination run that starts at
// dstStart, one entry per destination pixel.
struct AxisMap {
  int64_t dstStart = 0;
  std::vector<int> source;
};

// Keeps the middle of the run whose destinations lie in [0, dstLimit) and whose
// sources lie in [0, srcLimit). The maps are monotonic, so that part is one piece.
void Trim(AxisMap& map, int dstLimit, int srcLimit) {
  auto outside = [&](size_t i) {
    int64_t dst = map.dstStart + static_cast<int64_t>(i);
    int src = map.source[i];
    return dst < 0 || dst >= dstLimit || src < 0 || src >= srcLimit;
  };
  size_t begin = 0;
  size_t end = map.source.size();
  while (begin < end && outside(begin)) ++begin;
  while (end > begin && outside(end - 1)) --end;
  map.source.erase(map.source.begin() + static_cast<long>(end), map.source.end());
  map.source.erase(map.source.begin(), map.source.begin() + static_cast<long>(begin));
  map.dstStart += static_cast<int64_t>(begin);
}

void MapUnscaled(AxisMap& map, int dstStart, int srcStart, int length, bool mirrored) {
  map.dstStart = dstStart;
  map.source.resize(length);
  for (int i = 0; i < length; ++i)
    map.source[i] = mirrored ? srcStart + length - 1 - i : srcStart + i;
}

void MapStretched(AxisMap& map, int dstStart, int dstLength, int srcLength) {
  map.dstStart = dstStart;
  map.source.resize(dstLength);
  int64_t denominator = 2 * int64_t{dstLength};
  for (int i = 0; i < dstLength; ++i) {
    map.source[i] = static_cast<int>((2 * int64_t{i} + 1) * srcLength / denominator);
  }
}

// How a run of source pixels becomes one opaque destination row.
enum class RowCopy {
  kGather,       // any column map
  kSame,         // source columns s, s+1, s+2, ...: an unscaled draw
  kDouble,       // source columns s, s, s+1, s+1, ...: a stretch by 2
  kFiveForFour,  // s, s+1, s+2, s+2, s+3, then from s+4 again: a stretch by 1.25
};

// Where each of five destination columns looks in its four source columns
// under the stretch by 1.25 (see the sampling rule above).
constexpr int kFiveForFourColumn[5] = {0, 1, 2, 2, 3};

RowCopy ClassifyColumns(const std::vector<int>& source) {
  bool same = true;
  bool doubled = source.size() % 2 == 0;
  bool fiveForFour = source.size() % 5 == 0;
  for (size_t i = 0; i < source.size() && (same || doubled || fiveForFour); ++i) {
    const int offset = source[i] - source[0];
    same = same && offset == static_cast<int>(i);
    doubled = doubled && offset == static_cast<int>(i / 2);
    fiveForFour =
        fiveForFour && offset == static_cast<int>(4 * (i / 5)) + kFiveForFourColumn[i % 5];
  }
  if (same) return RowCopy::kSame;
  if (doubled) return RowCopy::kDouble;
  return fiveForFour ? RowCopy::kFiveForFour : RowCopy::kGather;
}

// Four pixels as one vector, so that the 1.25 stretch moves them with
// shuffles rather than one pixel at a time.
typedef uint32_t Pixels4 __attribute__((vector_size(16)));

Pixels4 LoadPixels4(const uint32_t* from) {
  Pixels4 v;
  std::memcpy(&v, from, sizeof v);
  return v;
}

void StorePixels4(uint32_t* to, Pixels4 v) { std::memcpy(to, &v, sizeof v); }

// Five destination pixels from every four source pixels: 16 become 20 per
// step through vector shuffles, and a short rest goes five at a time.
void CopyRowFiveForFour(uint32_t* dst, const uint32_t* from, size_t width, uint32_t keep) {
  const Pixels4 mask = {keep, keep, keep, keep};
  size_t step = 0;
  for (; (step + 1) * 20 <= width; ++step) {
    const uint32_t* s = from + 16 * step;
    uint32_t* d = dst + 20 * step;
    const Pixels4 a = LoadPixels4(s) & mask;
    const Pixels4 b = LoadPixels4(s + 4) & mask;
    const Pixels4 c = LoadPixels4(s + 8) & mask;
    const Pixels4 e = LoadPixels4(s + 12) & mask;
    StorePixels4(d, __builtin_shufflevector(a, a, 0, 1, 2, 2));
    StorePixels4(d + 4, __builtin_shufflevector(a, b, 3, 4, 5, 6));
    StorePixels4(d + 8, __builtin_shufflevector(b, c, 2, 3, 4, 5));
    StorePixels4(d + 12, __builtin_shufflevector(c, e, 2, 2, 3, 4));
    StorePixels4(d + 16, __builtin_shufflevector(e, e, 1, 2, 2, 3));
  }
  for (size_t i = 20 * step; i < width; ++i) {
    dst[i] = from[4 * (i / 5) + kFiveForFourColumn[i % 5]] & keep;
  }
}

// One opaque row; the back buffer keeps no alpha.
void CopyRow(uint32_t* dst, const uint32_t* src, const std::vector<int>& columns, RowCopy kind) {
  constexpr uint32_t kColour = 0xFFFFFFu;
  const size_t width = columns.size();
  const uint32_t* from = src + columns[0];
  switch (kind) {
    case RowCopy::kSame:
      for (size_t i = 0; i < width; ++i) dst[i] = from[i] & kColour;
      break;
    case RowCopy::kDouble:
      for (size_t i = 0; i < width / 2; ++i) dst[2 * i] = dst[2 * i + 1] = from[i] & kColour;
      break;
    case RowCopy::kFiveForFour:
      CopyRowFiveForFour(dst, from, width, kColour);
      break;
    case RowCopy::kGather:
      for (size_t i = 0; i < width; ++i) dst[i] = src[columns[i]] & kColour;
      break;
  }
}

// Two pixels' channels as 16-bit lanes, so that products of two bytes fit
// and one vector multiply serves eight channels.
typedef uint8_t Channels8 __attribute__((vector_size(8)));
typedef uint16_t Wide8 __attribute__((vector_size(16)));

// Blend's mix of two pixels over two old ones, channel by channel: colour *
// alpha + old * (255 - alpha), divided by 255 with Blend's rounding; the
// alpha lanes come out 0, as the back buffer keeps no alpha.
Channels8 MixTwo(const uint32_t* colours, const uint32_t* olds) {
  Channels8 colourBytes, oldBytes;
  std::memcpy(&colourBytes, colours, sizeof colourBytes);
  std::memcpy(&oldBytes, olds, sizeof oldBytes);
  const Wide8 colour = __builtin_convertvector(colourBytes, Wide8);
  const Wide8 old = __builtin_convertvector(oldBytes, Wide8);
  const Wide8 alpha = __builtin_shufflevector(colour, colour, 3, 3, 3, 3, 7, 7, 7, 7);
  Wide8 mixed = colour * alpha + old * (255 - alpha) + 128;
  mixed = (mixed + (mixed >> 8)) >> 8;
  const Wide8 noAlpha = {0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0};
  return __builtin_convertvector(mixed & noAlpha, Channels8);
}

// An unscaled, unbrightened row blended by the image's alpha: the draw of
// every tile and sprite. Alpha 255 gives the colour and 0 the old pixel
// exactly, so four pixels that are all opaque are copied and four that are
// all clear are skipped: most of a block or a sprite is one or the other.
void BlendRow(uint32_t* dst, const uint32_t* from, size_t width) {
  size_t i = 0;
  for (; i + 4 <= width; i += 4) {
    const Pixels4 colours = LoadPixels4(from + i);
    const uint32_t allAlpha = colours[0] & colours[1] & colours[2] & colours[3];
    const uint32_t anyAlpha = colours[0] | colours[1] | colours[2] | colours[3];
    if (allAlpha >> 24 == 0xFF) {
      const Pixels4 noAlpha = {0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu};
      StorePixels4(dst + i, colours & noAlpha);
    } else if (anyAlpha >> 24 != 0) {
      const Channels8 low = MixTwo(from + i, dst + i);
      const Channels8 high = MixTwo(from + i + 2, dst + i + 2);
      std::memcpy(dst + i, &low, sizeof low);
      std::memcpy(dst + i + 2, &high, sizeof high);
    }
  }
  for (; i + 2 <= width; i += 2) {
    const Channels8 mixed = MixTwo(from + i, dst + i);
    std::memcpy(dst + i, &mixed, sizeof mixed);
  }
  if (i < width) dst[i] = kit::Blend(dst[i], from[i] & 0xFFFFFFu, from[i] >> 24);
}

// Destination pixel (columns.dstStart + i, rows.dstStart + j) of screen shows
// image pixel (columns.source[i], rows.source[j]); both maps are trimmed to
// screen and image. An opaque, unbrightened draw copies plainly, and a
// destination row that repeats the source row above it is a copy of that row,
// so the frame's x2 stretch costs little more than a copy.
void DrawMappedOnto(const kit::BackBuffer& screen, const kit::Surface& image,
                    const AxisMap& columns, const AxisMap& rows, bool useAlpha) {
  const size_t width = columns.source.size();
  const bool plainCopy = !useAlpha && !kit::brightness.active;
  const RowCopy rowCopy = plainCopy ? ClassifyColumns(columns.source) : RowCopy::kGather;
  const bool plainBlend =
      useAlpha && !kit::brightness.active && ClassifyColumns(columns.source) == RowCopy::kSame;
  const int* sourceColumn = columns.source.data();
  const uint32_t* previousRow = nullptr;
  int previousSource = -1;
  for (size_t j = 0; j < rows.source.size(); ++j) {
    uint32_t* dst =
        &screen.pixels[static_cast<size_t>(rows.dstStart + j) * screen.width + columns.dstStart];
    int sourceRow = rows.source[j];
    const uint32_t* src = &image.pixels[static_cast<size_t>(sourceRow) * image.width];
    if (plainCopy && sourceRow == previousSource) {
      std::memcpy(dst, previousRow, width * sizeof(uint32_t));
    } else if (plainCopy) {
      CopyRow(dst, src, columns.source, rowCopy);
    } else if (plainBlend) {
      BlendRow(dst, src + sourceColumn[0], width);
    } else {
      for (size_t i = 0; i < width; ++i) kit::PutImagePixel(dst[i], src[sourceColumn[i]], useAlpha);
    }
    previousRow = dst;
    previousSource = sourceRow;
  }
}

void DrawMapped(const kit::Surface& image, AxisMap& columns, AxisMap& rows, bool useAlpha) {
  Trim(columns, kit::backBufferWidth(), image.width);
  Trim(rows, kit::backBufferHeight(), image.height);
  const size_t width = columns.source.size();
  if (width == 0) return;
  kit::BackBuffer& screen =
      kit::backBufferFor(columns.dstStart, rows.dstStart, columns.dstStart + int64_t(width),
                         rows.dstStart + int64_t(rows.source.size()), !useAlpha);
  DrawMappedOnto(screen, image, columns, rows, useAlpha);
}

// Longer runs are refused: nothing sane draws them, and their maps would be huge.
constexpr int64_t kMaxRun = 1 << 16;

// Scratch maps reused by every draw, so drawing allocates nothing once warm.
AxisMap columnScratch;
AxisMap rowScratch;
AxisMap partColumns;
AxisMap partRows;

// The part of map whose sources lie in [begin, end): one piece, as the maps
// are monotonic. False when no destination pixel shows it.
bool Slice(const AxisMap& map, int begin, int end, AxisMap& part) {
  const auto first = std::lower_bound(map.source.begin(), map.source.end(), begin);
  const auto last = std::lower_bound(first, map.source.end(), end);
  part.dstStart = map.dstStart + (first - map.source.begin());
  part.source.assign(first, last);
  return !part.source.empty();
}

}  // namespace

void DrawImage(int x, int y, int image, int trans) {
  const kit::Surface* found = kit::FindImage(image);
  if (found == nullptr) return;
  DrawImageRegion(x, y, 0, 0, found->width, found->height, image, trans, 0);
}

void DrawImageRegion(int x, int y, int srcX, int srcY, int w, int h, int image, int trans,
                     int flip) {
  const kit::Surface* found = kit::FindImage(image);
  if (found == nullptr || w <= 0 || h <= 0 || w > kMaxRun || h > kMaxRun) return;
  // A region wholly off the image shows nothing (and keeps the maps' sums in range).
  if (srcX >= found->width || srcY >= found->height || int64_t{srcX} + w <= 0 ||
      int64_t{srcY} + h <= 0) {
    return;
  }
  MapUnscaled(columnScratch, x, srcX, w, flip != 0);
  MapUnscaled(rowScratch, y, srcY, h, false);
  DrawMapped(*found, columnScratch, rowScratch, trans != 0);
}

void DrawImageStretched(int x1, int y1, int x2, int y2, int image, int trans) {
  const kit::Surface* found = kit::FindImage(image);
  int64_t width = int64_t{x2} - x1;
  int64_t height = int64_t{y2} - y1;
  if (found == nullptr || width <= 0 || height <= 0 || width > kMaxRun || height > kMaxRun) return;
  MapStretched(columnScratch, x1, static_cast<int>(width), found->width);
  MapStretched(rowScratch, y1, static_cast<int>(height), found->height);
  DrawMapped(*found, columnScratch, rowScratch, trans != 0);
}

void FlipStretched(int image) {
  if (kit::BackendShowsStretched(image)) return;
  if (kit::FindImage(image) == nullptr) {
    Flip();  // nothing to stretch: the back buffer is shown as drawn
    return;
  }
  kit::SwapBackBuffers();
  DrawImageStretched(0, 0, kit::backBufferWidth(), kit::backBufferHeight(), image, 0);
  Flip();
  kit::SwapBackBuffers();
}

namespace kit {

void StretchPartsOnto(const BackBuffer& target, const PixelRect& place, const Surface& image,
                      std::span<const PixelRect> parts, std::vector<PixelRect>& drawn) {
  if (place.width <= 0 || place.height <= 0 || place.width > kMaxRun || place.height > kMaxRun) {
    return;
  }
  MapStretched(columnScratch, place.x, place.width, image.width);
  MapStretched(rowScratch, place.y, place.height, image.height);
  Trim(columnScratch, target.width, image.width);
  Trim(rowScratch, target.height, image.height);
  for (const PixelRect& part : parts) {
    if (!Slice(columnScratch, part.x, part.x + part.width, partColumns) ||
        !Slice(rowScratch, part.y, part.y + part.height, partRows)) {
      continue;
    }
    DrawMappedOnto(target, image, partColumns, partRows, false);
    drawn.push_back({static_cast<int>(partColumns.dstStart), static_cast<int>(partRows.dstStart),
                     static_cast<int>(partColumns.source.size()),
                     static_cast<int>(partRows.source.size())});
  }
}

}  // namespace kit

// Text: FreeType glyphs, anti-aliased and blended onto the back buffer.
//
// Size n sets an n-pixel em, so glyphs are about n pixels tall, and the top
// of the line (the font's ascender) is at the y given to DrawText. A non-zero
// edge colour draws a 1-pixel outline around the glyphs, under them; edge 0
// (what the game passes) draws none. SetBright tints text like any draw.
#include "kit/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>

#include "kit/font_match.h"
#include "kit/font_open.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/pixels.h"
#include "kit/utf8.h"

namespace kit {

namespace {

// The face name looked up when the game has chosen none, and the one DrawKitText always uses.
constexpr const char* kDefaultFace = "ＭＳ ゴシック";
constexpr int kDefaultSize = 16;
constexpr int kMaxSize = 512;

// One rendered glyph: 8-bit coverage, placed relative to the pen on the baseline.
struct Glyph {
  // Pixel offset of the bitmap's left edge from the pen.
  int left = 0;
  // Rows of the bitmap above the baseline; drawing subtracts it from the baseline.
  int top = 0;
  int width = 0;
  int rows = 0;
  // Whole pixels to move the pen after this glyph.
  int advance = 0;
  std::vector<uint8_t> coverage;
};

struct GlyphSet {
  // Pixels from the top of the line to the baseline at this size.
  int ascender = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
};

struct LoadedFont {
  FT_Face face = nullptr;  // null when no font file could be opened
  // Glyph caches by pixel size, all rendered from the one face.
  std::map<int, GlyphSet> sizes;
};

struct TextState {
  FT_Library library = nullptr;
  std::map<std::string, LoadedFont> fonts;  // by requested face name
  std::string face = kDefaultFace;
  int size = kDefaultSize;
};
// The single state all text functions share: the chosen face and size, and every font loaded so
// far.
TextState text;

// The first request for a face stores an entry even when no file is found or it fails to open, so
// a missing face is looked up once and then draws nothing. The FreeType library starts on first
// use and is tried again for each new face if it failed.
LoadedFont& CurrentFont() {
  auto found = text.fonts.find(text.face);
  if (found != text.fonts.end()) return found->second;
  LoadedFont& font = text.fonts[text.face];
  if (text.library == nullptr && FT_Init_FreeType(&text.library) != 0) text.library = nullptr;
  FontFile file = FindFontFile(text.face);
  if (text.library != nullptr && !file.path.empty() &&
      !OpenFontFace(text.library, file, &font.face)) {
    font.face = nullptr;
  }
  return font;
}

// Loads the outline, skipping embedded bitmaps, and renders 8-bit anti-aliased coverage; if either
// step fails the glyph is empty with zero advance and takes no space.
Glyph Render(FT_Face face, char32_t code) {
  Glyph glyph;
  FT_UInt index = FT_Get_Char_Index(face, code);
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    return glyph;
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  // The advance is in 64ths of a pixel, rounded to nearest: 640 plus 32, shifted by 6, gives 10.
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;  // draws as a blank
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
  for (int y = 0; y < glyph.rows; ++y) {
    // Copied row by row because the bitmap's pitch can be wider than its width.
    std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch, glyph.width,
                &glyph.coverage[static_cast<size_t>(y) * glyph.width]);
  }
  return glyph;
}

// The face is sized on every call because all sizes share it, and GlyphFor renders at whatever
// size was set last, so this must run before any glyph is fetched.
GlyphSet* CurrentGlyphSet() {
  LoadedFont& font = CurrentFont();
  if (font.face == nullptr) return nullptr;
  if (FT_Set_Pixel_Sizes(font.face, 0, text.size) != 0) return nullptr;
  GlyphSet& set = font.sizes[text.size];
  set.ascender = static_cast<int>((font.face->size->metrics.ascender + 32) >> 6);
  return &set;
}

const Glyph& GlyphFor(GlyphSet& set, char32_t code) {
  auto found = set.glyphs.find(code);
  if (found != set.glyphs.end()) return found->second;
  // Renders with the face CurrentGlyphSet just sized, so text.face and text.size must not change
  // in between.
  return set.glyphs.emplace(code, Render(CurrentFont().face, code)).first->second;
}

// Blends a coverage mask in colour with its top-left at (x, y), clipped.
void BlendMask(const uint8_t* mask, int width, int rows, int64_t x, int64_t y, uint32_t colour) {
  BackBuffer& screen = backBufferFor(x, y, x + width, y + rows, false);
  // Clips to the screen: x = -3, width 10 on a 640-wide screen blends columns 3 to 9 only.
  int64_t firstColumn = std::max<int64_t>(0, -x);
  int64_t lastColumn = std::min<int64_t>(width, screen.width - x);
  int64_t firstRow = std::max<int64_t>(0, -y);
  int64_t lastRow = std::min<int64_t>(rows, screen.height - y);
  for (int64_t r = firstRow; r < lastRow; ++r) {
    uint32_t* line = &screen.pixels[static_cast<size_t>(y + r) * screen.width];
    const uint8_t* coverage = mask + r * width;
    for (int64_t c = firstColumn; c < lastColumn; ++c) {
      // Zero coverage is skipped, leaving the pixel as it was.
      if (coverage[c] != 0) line[x + c] = Blend(line[x + c], colour, coverage[c]);
    }
  }
}

// The glyph's coverage grown by one pixel on every side (3 x 3 maximum).
std::vector<uint8_t> Outline(const Glyph& glyph) {
  // Each pixel's coverage spreads over the 3 x 3 block centred on it in the grown grid, which is
  // one pixel larger on every side; max keeps the strongest.
  int width = glyph.width + 2;
  int rows = glyph.rows + 2;
  std::vector<uint8_t> grown(static_cast<size_t>(width) * rows, 0);
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      uint8_t value = glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
      for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
          uint8_t& cell = grown[static_cast<size_t>(y + dy) * width + x + dx];
          cell = std::max(cell, value);
        }
      }
    }
  }
  return grown;
}

enum class Layer { kOutline, kGlyph };

void DrawLayer(GlyphSet& set, const std::u32string& codes, int x, int y, uint32_t colour,
               Layer layer) {
  int64_t penX = x;
  // The top of the line is at y, so the baseline is one ascender below it.
  int64_t baseline = int64_t{y} + set.ascender;
  for (char32_t code : codes) {
    // Control characters, newline among them, draw nothing and do not move the pen.
    if (code < 0x20) continue;
    const Glyph& glyph = GlyphFor(set, code);
    int64_t left = penX + glyph.left;
    int64_t top = baseline - glyph.top;
    if (layer == Layer::kGlyph) {
      BlendMask(glyph.coverage.data(), glyph.width, glyph.rows, left, top, colour);
    } else if (glyph.width > 0) {
      std::vector<uint8_t> outline = Outline(glyph);
      // Shifted up and left by one so the grown mask sits centred on the glyph.
      BlendMask(outline.data(), glyph.width + 2, glyph.rows + 2, left - 1, top - 1, colour);
    }
    penX += glyph.advance;
  }
}

}  // namespace

// Loaded fonts and their caches stay; only the choice goes back.
void ResetText() {
  text.face = kDefaultFace;
  text.size = kDefaultSize;
}

void DrawKitText(int x, int y, const std::string& utf8, int size, uint32_t colour) {
  // Only the game's face and size are saved and restored around the kit's own line.
  const TextState chosen{nullptr, {}, text.face, text.size};
  text.face = kDefaultFace;
  text.size = size;
  DrawText(x, y, utf8.c_str(), colour, MakeColor(0, 0, 0));
  text.face = chosen.face;
  text.size = chosen.size;
}

// Faces are closed before the library that opened them.
void ReleaseText() {
  for (auto& [name, font] : text.fonts) {
    if (font.face != nullptr) FT_Done_Face(font.face);
  }
  text.fonts.clear();
  if (text.library != nullptr) FT_Done_FreeType(text.library);
  text.library = nullptr;
  EndFontLookup();
}

}  // namespace kit

// A null or empty name keeps the face in force; the weight is not used.
void SetFontFace(const char* face, int ignoredWeight) {
  if (face != nullptr && face[0] != 0) kit::text.face = face;
}

// Sizes out of reason keep the size in force.
void SetFontSize(int pixels) {
  // Accepts 1 to 512 pixels.
  if (pixels > 0 && pixels <= kit::kMaxSize) kit::text.size = pixels;
}

void DrawText(int x, int y, const char* utf8, uint32_t colour, uint32_t edgeColour) {
  kit::GlyphSet* set = kit::CurrentGlyphSet();
  if (set == nullptr || utf8 == nullptr) return;
  std::u32string codes = kit::DecodeUtf8(utf8);
  // The outline is drawn first, so the glyphs blend over it.
  if (edgeColour != 0) {
    kit::DrawLayer(*set, codes, x, y, kit::Brighten(edgeColour), kit::Layer::kOutline);
  }
  kit::DrawLayer(*set, codes, x, y, kit::Brighten(colour), kit::Layer::kGlyph);
}

// Measures the text with vsnprintf on a copy of the arguments, since a va_list cannot be used
// twice, then formats into a buffer one byte longer for the terminator; a formatting error draws
// nothing.
void DrawTextF(int x, int y, uint32_t colour, const char* format, ...) {
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length >= 0) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    DrawText(x, y, buffer.data(), colour);
  }
  va_end(args);
}

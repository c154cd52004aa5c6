// Text: the game's face resolves to a Japanese font, glyphs render at the
// game's sizes with their top at y, outline, tint, formatting, UTF-8.
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/font_match.h"
#include "kit/utf8.h"
#include "tests/support/kit_canvas.h"

namespace {

class KitTextTest : public KitCanvas {
 protected:
  void SetUp() override {
    StartCanvas(240, 120);
    // Every test starts from this face, so glyphs come from the font that the game's face resolves
    // to.
    SetFontFace("ＭＳ ゴシック", -1);
  }

  // Ink counts every nonzero pixel and the rows it spans. top starts huge and bottom at -1 so the
  // first inked row sets both, and a blank screen leaves them there.
  struct Ink {
    int count = 0;
    int top = 1 << 30;
    int bottom = -1;
  };
  // Any pixel not exactly 0 counts as ink, so the result measures only what was drawn after the
  // screen last held 0.
  static Ink InkOnScreen() {
    Ink ink;
    const kit::BackBuffer& screen = kit::backBuffer();
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) {
        if (screen.pixels[static_cast<size_t>(y) * screen.width + x] == 0) continue;
        ++ink.count;
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
    return ink;
  }
};

// fontconfig alone would answer the game's face with a Latin-only font.
TEST_F(KitTextTest, GameFaceResolvesToTheJapaneseGothic) {
  for (const char* face : {"ＭＳ ゴシック", "MS Gothic", "IPAGothic"}) {
    EXPECT_EQ(kit::FindFontFile(face).family, "IPAGothic") << face;
  }
  // An unknown face still gets a font that covers Japanese.
  EXPECT_EQ(kit::FindFontFile("No Such Face").family.rfind("IPA", 0), 0u);
}

// For size 24 at y 20 the checks mean: more than 24 inked pixels, the top between rows 20 and 26,
// the bottom above row 44, and a span of over 12 rows.
TEST_F(KitTextTest, JapaneseGlyphsRenderAtTheGameSizesWithTheirTopAtY) {
  for (int size : {20, 22, 24, 40, 48, 72}) {
    SetFontSize(size);
    std::vector<std::vector<uint32_t>> pictures;
    for (const char* glyph : {"ビ", "音", "量"}) {
      ClearScreen();
      DrawText(10, 20, glyph, MakeColor(255, 255, 255));
      Ink ink = InkOnScreen();
      EXPECT_GT(ink.count, size) << glyph << " at " << size;
      EXPECT_GE(ink.top, 20) << glyph << " at " << size;
      EXPECT_LE(ink.top, 20 + size / 4) << glyph << " at " << size;
      EXPECT_LT(ink.bottom, 20 + size) << glyph << " at " << size;
      EXPECT_GT(ink.bottom - ink.top, size / 2) << glyph << " at " << size;
      pictures.push_back(ScreenPixels());
    }
    // Neighbouring characters must leave different pictures at every size.
    EXPECT_NE(pictures[0], pictures[1]) << size;
    EXPECT_NE(pictures[1], pictures[2]) << size;
  }
}

TEST_F(KitTextTest, EdgeColourOutlinesAndBrightTints) {
  SetFontSize(24);
  // The fifth argument is the edge colour. Both the pure white body and the pure red edge must
  // show, compared as 0xRRGGBB with no alpha byte.
  DrawText(10, 10, "ビデオ", MakeColor(255, 255, 255), MakeColor(255, 0, 0));
  const std::vector<uint32_t> pixels = ScreenPixels();
  EXPECT_NE(std::count(pixels.begin(), pixels.end(), 0xFFFFFFu), 0);
  EXPECT_NE(std::count(pixels.begin(), pixels.end(), 0xFF0000u), 0);

  ClearScreen();
  // A brightness of 128 takes white to 0x80 in each channel, so the brightest pixel is exactly
  // 0x808080. Resetting to 255 before reading shows the tint was applied when drawing.
  SetBright(128, 128, 128);
  DrawText(10, 10, "ビデオ", MakeColor(255, 255, 255));
  SetBright(255, 255, 255);
  const std::vector<uint32_t> tinted = ScreenPixels();
  EXPECT_EQ(*std::max_element(tinted.begin(), tinted.end()), 0x808080u);
  EXPECT_EQ(std::count(tinted.begin(), tinted.end(), 0xFF0000u), 0);
}

TEST_F(KitTextTest, DrawTextFDrawsTheFormattedText) {
  SetFontSize(20);
  DrawText(0, 0, "BGM音量 51％", MakeColor(0, 255, 0));
  std::vector<uint32_t> expected = ScreenPixels();
  ClearScreen();
  // 128 * 100 / 250 is 51 in integer arithmetic, and %3d pads it to " 51", giving the very string
  // drawn above.
  DrawTextF(0, 0, MakeColor(0, 255, 0), "BGM音量%3d％", 128 * 100 / 250);
  EXPECT_EQ(ScreenPixels(), expected);
}

TEST_F(KitTextTest, TextOffTheEdgesOrMalformedDrawsSafely) {
  SetFontSize(72);
  DrawText(-30, -30, "音量", MakeColor(255, 255, 255), MakeColor(0, 0, 255));
  DrawText(200, 100, "音量", MakeColor(255, 255, 255), MakeColor(0, 0, 255));
  DrawText(2000000000, 2000000000, "音量", MakeColor(255, 255, 255));
  DrawText(0, 0, "\xff\xfe\xe3\x81", MakeColor(255, 255, 255));
  DrawText(0, 0, nullptr, MakeColor(255, 255, 255));
  DrawTextF(0, 0, MakeColor(255, 255, 255), nullptr);
  // Bad sizes and a null face come after the draws, so the ink check covers only the text drawn
  // above.
  SetFontSize(0);
  SetFontSize(-4);
  SetFontFace(nullptr);
  EXPECT_GT(InkOnScreen().count, 0);
}

TEST(Utf8Test, DecodesWellFormedTextAndReplacesMalformedBytes) {
  struct Case {
    const char* text;
    std::u32string expected;
  };
  // The cut-short and surrogate sequences each yield one U+FFFD, the overlong pair yields one per
  // byte, and the ASCII beside a stray continuation survives.
  const Case cases[] = {
      {"A", U"A"},
      {"ビデオ", U"ビデオ"},
      {"\xf0\x9f\x98\x80", U"\U0001F600"},
      {"\xe3\x81", U"\uFFFD"},        // cut short
      {"\xc0\xaf", U"\uFFFD\uFFFD"},  // overlong lead
      {"\xed\xa0\x80", U"\uFFFD"},    // surrogate
      {"a\x80z", U"a\uFFFDz"},        // stray continuation
  };
  for (const Case& c : cases) EXPECT_EQ(kit::DecodeUtf8(c.text), c.expected) << c.text;
}

}  // namespace

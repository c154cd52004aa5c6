// Software drawing into the back buffer, pixel by pixel on small pictures.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "kit/pixels.h"
#include "tests/support/kit_canvas.h"

namespace {

using Rows = std::vector<std::string>;

class KitDrawTest : public KitCanvas {};

TEST_F(KitDrawTest, DrawImageClipsAtEveryEdge) {
  int image = ImageFrom({"RG", "BW"});
  DrawImage(-1, -1, image, 0);  // only W lands
  DrawImage(7, 3, image, 0);    // left column lands
  DrawImage(3, 7, image, 0);    // top row lands
  DrawImage(100, 100, image, 0);
  DrawImage(-100, 2, image, 0);
  EXPECT_EQ(Screen(), (Rows{
                          "W.......",
                          "........",
                          "........",
                          ".......R",
                          ".......B",
                          "........",
                          "........",
                          "...RG...",
                      }));
}

TEST_F(KitDrawTest, TransHonoursAlphaOnlyWhenSet) {
  PaintScreen({"BBBB", "BBBB"});
  int image = ImageFrom({".R", "r."});
  DrawImage(0, 0, image, 1);
  DrawImage(2, 0, image, 0);
  EXPECT_EQ(Screen()[0].substr(0, 4), "BR.R");
  EXPECT_EQ(Pixel(0, 1), 0x80007Fu);  // half red over blue
  EXPECT_EQ(Pixel(1, 1), 0x0000FFu);  // transparent: untouched
  EXPECT_EQ(Pixel(2, 1), 0xFF0000u);  // opaque draw ignores alpha
  EXPECT_EQ(Pixel(3, 1), 0x000000u);
}

// Every alpha over a row wide enough for the blended row's fast loop, against
// the one-pixel blend: 255 gives the colour, 0 keeps the old pixel. After
// the first 256 pixels come groups of four that are all opaque, all clear,
// or nearly so, which the row copies, skips or blends as a whole.
TEST_F(KitDrawTest, WideBlendedRowMatchesThePixelBlendAtEveryAlpha) {
  constexpr uint32_t kGroupAlphas[] = {255, 255, 255, 255, 0, 0,   0, 0, 255, 255, 128,
                                       255, 0,   0,   128, 0, 255, 0, 0, 255, 255};
  // An odd width, so that the row's last pixel is blended on its own.
  constexpr int kWidth = 256 + std::size(kGroupAlphas);
  StartCanvas(kWidth, 1);
  const int image = MakeImage(kWidth, 1);
  uint32_t* colours = kit::FindImage(image)->pixels.data();
  uint32_t* screen = kit::backBuffer().pixels.data();
  for (uint32_t i = 0; i < kWidth; ++i) {
    // Every alpha once in the first 256.
    const uint32_t alpha = i < 256 ? (7 * i + 3) & 0xFF : kGroupAlphas[i - 256];
    colours[i] = alpha << 24 | (0x9B3F17u * (i + 1) & 0xFFFFFFu);
    screen[i] = 0x2468ACu * (i + 3) & 0xFFFFFFu;
  }
  const std::vector<uint32_t> before(screen, screen + kWidth);
  DrawImage(0, 0, image, 1);
  for (uint32_t i = 0; i < kWidth; ++i) {
    const uint32_t colour = colours[i] & 0xFFFFFFu;
    const uint32_t alpha = colours[i] >> 24;
    const uint32_t expected = alpha == 255 ? colour
                              : alpha == 0 ? before[i]
                                           : kit::Blend(before[i], colour, alpha);
    ASSERT_EQ(Pixel(int(i), 0), expected) << "alpha " << alpha;
  }
}

TEST_F(KitDrawTest, BrightMultipliesFollowingDrawsUntilRestored) {
  int image = ImageFrom({"W"});
  SetBright(128, 64, 255);
  DrawImage(0, 0, image, 0);
  DrawBox(1, 0, 2, 1, MakeColor(255, 255, 255), 1);
  SetBright(255, 255, 255);
  DrawImage(2, 0, image, 0);
  EXPECT_EQ(Pixel(0, 0), 0x8040FFu);
  EXPECT_EQ(Pixel(1, 0), 0x8040FFu);
  EXPECT_EQ(Pixel(2, 0), 0xFFFFFFu);
}

TEST_F(KitDrawTest, DrawImageRegionTakesThePartAndFlipMirrorsIt) {
  int image = ImageFrom({"RGBW", "WBGR"});
  DrawImageRegion(0, 0, 1, 0, 2, 2, image, 0, 0);
  DrawImageRegion(0, 3, 1, 0, 3, 1, image, 0, 1);
  DrawImageRegion(0, 5, 3, 0, 4, 1, image, 0, 0);   // runs off the image: only W
  DrawImageRegion(4, 5, -2, 1, 4, 1, image, 0, 1);  // off the left, mirrored
  EXPECT_EQ(Screen(), (Rows{
                          "GB......",
                          "BG......",
                          "........",
                          "WBG.....",
                          "........",
                          "W...BW..",
                          "........",
                          "........",
                      }));
}

// Destination column i shows source column ((2i + 1) * w) / (2W).
TEST_F(KitDrawTest, StretchSamplesUnderPixelCentres) {
  struct Case {
    int x1, y1, x2, y2;
    Rows expected;
  };
  const Case cases[] = {
      {0, 0, 8, 2, {"RRGGBBWW", "RRGGBBWW"}},                          // x2 across
      {0, 0, 5, 1, {"RGBBW..."}},                                      // x1.25: 0 1 2 2 3
      {0, 0, 2, 4, {"GW......", "GW......", "GW......", "GW......"}},  // half width
      {6, 0, 10, 1, {"......RG"}},                                     // clipped on the right
  };
  int image = ImageFrom({"RGBW"});
  for (const Case& c : cases) {
    ClearScreen();
    DrawImageStretched(c.x1, c.y1, c.x2, c.y2, image, 0);
    Rows screen = Screen();
    screen.resize(c.expected.size());
    EXPECT_EQ(screen, c.expected) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

TEST_F(KitDrawTest, StretchByOneAndAQuarterRepeatsEveryFifthRowAndColumn) {
  StartCanvas(10, 5);
  int image = ImageFrom({"RGBWR", "GBWRG", "BWRGB", "WRGBW"});
  DrawImageStretched(0, 0, 10, 5, image, 0);  // 5x4 -> 10x5: x2 across, x1.25 down
  EXPECT_EQ(Screen(), (Rows{
                          "RRGGBBWWRR",
                          "GGBBWWRRGG",
                          "BBWWRRGGBB",
                          "BBWWRRGGBB",
                          "WWRRGGBBWW",
                      }));
}

// The 1.25 stretch of a row long enough for the fast copy (20 pixels at a
// time, then the rest), whole or cut at either edge, against the sampling
// rule pixel by pixel; the image's alpha never reaches the back buffer.
TEST_F(KitDrawTest, WideStretchByOneAndAQuarterFollowsTheSamplingRule) {
  constexpr int kSource = 36;  // 45 destination columns: 2 x 20 + 5
  constexpr int kCanvas = 64;
  StartCanvas(kCanvas, 2);
  const int image = MakeImage(kSource, 1);
  uint32_t* source = kit::FindImage(image)->pixels.data();
  for (int x = 0; x < kSource; ++x) source[x] = 0x80000000u | (0x010203u * (x + 1));
  for (const int left : {0, 3, -7, 24, 30}) {
    SCOPED_TRACE(left);
    ClearScreen();
    DrawImageStretched(left, 0, left + kSource * 5 / 4, 1, image, 0);
    for (int x = 0; x < kCanvas; ++x) {
      const int i = x - left;
      const uint32_t expected =
          i >= 0 && i < kSource * 5 / 4
              ? source[(2 * i + 1) * kSource / (2 * kSource * 5 / 4)] & 0xFFFFFFu
              : 0u;
      ASSERT_EQ(Pixel(x, 0), expected) << "column " << x;
    }
  }
}

TEST_F(KitDrawTest, StretchHonoursTransAndBright) {
  PaintScreen({"BBBB"});
  int image = ImageFrom({".R"});
  SetBright(128, 128, 128);
  DrawImageStretched(0, 0, 4, 1, image, 1);
  SetBright(255, 255, 255);
  EXPECT_EQ(Pixel(0, 0), 0x0000FFu);
  EXPECT_EQ(Pixel(1, 0), 0x0000FFu);
  EXPECT_EQ(Pixel(2, 0), 0x800000u);
  EXPECT_EQ(Pixel(3, 0), 0x800000u);
}

TEST_F(KitDrawTest, QuadOnARectangleCoversWhatTheStretchCovers) {
  int image = ImageFrom({"RG", "BW"});
  DrawImageStretched(1, 2, 7, 5, image, 0);
  Rows stretched = Screen();
  ClearScreen();
  DrawImageQuad(1, 2, 7, 2, 7, 5, 1, 5, image, 0);
  EXPECT_EQ(Screen(), stretched);
  EXPECT_EQ(stretched[2], ".RRRGGG.");
}

TEST_F(KitDrawTest, QuadWithCrossedSidesDrawsThePictureMirrored) {
  int image = ImageFrom({"RGBW", "RGBW"});
  DrawImageQuad(6, 0, 2, 0, 2, 2, 6, 2, image, 0);  // left corners on the right
  EXPECT_EQ(Screen()[0], "..WBGR..");
  EXPECT_EQ(Screen()[1], "..WBGR..");
}

TEST_F(KitDrawTest, QuadDrawsEachPixelOnceAcrossItsDiagonal) {
  PaintScreen({"BBBB", "BBBB", "BBBB", "BBBB"});
  int image = ImageFrom({"rr", "rr"});
  DrawImageQuad(0, 0, 4, 0, 4, 4, 0, 4, image, 1);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(x, y), 0x80007Fu) << x << "," << y;
  }
}

// The picture must land on `thickness` rows or columns starting at the line given.
TEST_F(KitDrawTest, RotatedPlacesTheCentrePointTurnsClockwiseAndScales) {
  struct Case {
    int x, y, cx, cy;
    double scaleX, scaleY, angle;
    int flip;
    bool upright;  // expected is a column of the screen, else a row
    int line;
    std::string expected;
    int thickness = 1;
  };
  const double quarter = std::numbers::pi / 2;
  const Case cases[] = {
      {2, 1, 0, 0, 1, 1, 0, 0, false, 1, "..RGB..."},
      {1, 1, 1, 0, 1, 1, 0, 0, false, 1, "RGB....."},  // image point (1, 0) on (1, 1)
      {1, 0, 0, 0, 2, 2, 0, 0, false, 1, ".RRGGBB.", 2},
      {1, 0, 0, 0, 1, 1, 0, 1, false, 0, ".BGR...."},            // mirrored
      {4, 4, 3, 1, 1, 1, 2 * quarter, 0, false, 4, "....BGR."},  // half turn about (3, 1)
      {4, 1, 0, 0, 1, 1, quarter, 0, true, 3, ".RGB...."},       // clockwise: x runs down
      {4, 1, 0, 0, 2, 1, quarter, 0, true, 3, ".RRGGBB."},       // scaled along the picture
      {4, 7, 0, 0, 1, 1, -quarter, 0, true, 4, "....BGR."},      // anticlockwise: x runs up
  };
  int image = ImageFrom({"RGB"});
  for (const Case& c : cases) {
    ClearScreen();
    DrawImageRotated(c.x, c.y, c.cx, c.cy, c.scaleX, c.scaleY, c.angle, image, 0, c.flip);
    Rows screen = Screen();
    std::string line;
    for (int i = 0; i < 8; ++i) line += c.upright ? screen[i][c.line] : screen[c.line][i];
    EXPECT_EQ(line, c.expected) << "angle " << c.angle << " scale " << c.scaleX;
    size_t ink = 0;
    for (const std::string& row : screen) ink += 8 - std::count(row.begin(), row.end(), '.');
    EXPECT_EQ(ink, c.thickness * (8 - std::count(c.expected.begin(), c.expected.end(), '.')));
  }
}

TEST_F(KitDrawTest, WarpedDrawsSurviveDegenerateAndWildInput) {
  int image = ImageFrom({"RG"});
  DrawImageQuad(1, 1, 1, 1, 1, 1, 1, 1, image, 1);
  DrawImageRotated(3, 3, 0, 0, 0, 0, 1, image, 1, 0);
  DrawImageRotated(3, 3, 0, 0, 1, 1, std::nan(""), image, 1, 0);
  DrawImageRotated(3, 3, 0, 0, 1e300, 1e300, 0.5, image, 1, 0);
  DrawImageQuad(-2000000000, 0, 2000000000, 0, 2000000000, 5, -2000000000, 5, image, 0);
  EXPECT_EQ(Screen()[7], "........");
}

TEST_F(KitDrawTest, BoxFillsOrOutlinesItsHalfOpenRectangle) {
  DrawBox(1, 1, 5, 4, MakeColor(255, 0, 0), 0);
  DrawBox(2, 2, 4, 3, MakeColor(0, 255, 0), 1);
  DrawBox(6, 6, 100, 100, MakeColor(0, 0, 255), 1);
  DrawBox(3, 6, 3, 8, MakeColor(255, 255, 255), 1);  // empty
  DrawBox(5, 6, 4, 8, MakeColor(255, 255, 255), 0);  // reversed: empty
  EXPECT_EQ(Screen(), (Rows{
                          "........",
                          ".RRRR...",
                          ".RGGR...",
                          ".RRRR...",
                          "........",
                          "........",
                          "......BB",
                          "......BB",
                      }));
  EXPECT_EQ(MakeColor(300, -5, 18), 0xFF0012u);
}

TEST_F(KitDrawTest, CaptureCopiesTheRectangleOpaqueAndClipped) {
  PaintScreen({"RGBW", "WBGR"});
  int image = MakeImage(3, 2);
  CaptureScreen(1, 0, 4, 2, image);
  const kit::Surface& captured = *kit::FindImage(image);
  EXPECT_EQ(captured.pixels, (std::vector<uint32_t>{0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF0000FF,
                                                    0xFF00FF00, 0xFFFF0000}));
  int partly = MakeImage(2, 2);
  CaptureScreen(-1, -1, 1, 1, partly);  // only the buffer's corner pixel exists
  EXPECT_EQ(kit::FindImage(partly)->pixels, (std::vector<uint32_t>{0, 0, 0, 0xFFFF0000}));
  ClearScreen();
  DrawImage(0, 0, image, 1);
  EXPECT_EQ(Screen()[0].substr(0, 3), "GBW");
}

// A clear is kept in name until pixels are needed: every draw after it, alone
// or mixed, must find black wherever it reads or leaves a gap, whatever the
// buffer held before the clear.
TEST_F(KitDrawTest, DrawsAfterAClearFindBlackWhereverTheyReadOrLeaveGaps) {
  struct Case {
    const char* name;
    void (*draw)(int opaque, int halfRed);
  };
  const Case cases[] = {
      {"opaque on the left, blend on the right",
       [](int opaque, int halfRed) {
         DrawImageStretched(0, 0, 4, 8, opaque, 0);
         DrawImageStretched(3, 2, 8, 4, halfRed, 1);
       }},
      {"opaque on the right, blend on the left",
       [](int opaque, int halfRed) {
         DrawImageStretched(5, 0, 8, 8, opaque, 0);
         DrawImageStretched(0, 1, 6, 3, halfRed, 1);
       }},
      {"opaque in the middle, both ends left",
       [](int opaque, int) { DrawImageStretched(2, 1, 6, 7, opaque, 0); }},
      {"left then right, a gap between",
       [](int opaque, int) {
         DrawImageStretched(0, 0, 3, 8, opaque, 0);
         DrawImageStretched(5, 0, 8, 8, opaque, 0);
       }},
      {"all covered, then a blend",
       [](int opaque, int halfRed) {
         DrawImageStretched(0, 0, 8, 8, opaque, 0);
         DrawImage(2, 2, halfRed, 1);
       }},
      {"boxes",
       [](int, int) {
         DrawBox(1, 1, 7, 3, MakeColor(0, 0, 255), 1);
         DrawBox(0, 4, 8, 8, MakeColor(0, 255, 0), 0);
       }},
      {"quads",
       [](int opaque, int halfRed) {
         DrawImageQuad(1, 0, 7, 2, 6, 7, 0, 5, opaque, 0);
         DrawImageQuad(0, 0, 8, 0, 8, 8, 0, 8, halfRed, 1);
       }},
      {"capture of the cleared buffer, drawn back",
       [](int opaque, int) {
         DrawImage(0, 0, opaque, 0);
         const int captured = MakeImage(8, 8);
         CaptureScreen(0, 0, 8, 8, captured);
         ClearScreen();
         DrawImage(0, 0, captured, 0);
         ReleaseHandle(captured);
       }},
      {"text",
       [](int opaque, int) {
         DrawImageStretched(0, 0, 3, 8, opaque, 0);
         SetFontSize(8);
         DrawText(1, 0, "WW", MakeColor(255, 255, 255), MakeColor(255, 0, 0));
       }},
  };
  const int opaque = ImageFrom({"RG", "BW"});
  const int halfRed = ImageFrom({"rr"});
  for (const Case& c : cases) {
    kit::ResetBackBuffer(8, 8);  // black in fact, not only in name
    ClearScreen();
    c.draw(opaque, halfRed);
    const Rows fromBlack = Screen();
    const uint32_t blendedOverBlack = Pixel(4, 2);
    PaintScreen(Rows(8, "WWWWWWWW"));
    ClearScreen();
    c.draw(opaque, halfRed);
    EXPECT_EQ(Screen(), fromBlack) << c.name;
    EXPECT_EQ(Pixel(4, 2), blendedOverBlack) << c.name;
  }
}

TEST_F(KitDrawTest, InvalidHandlesDrawNothing) {
  int image = ImageFrom({"R"});
  ReleaseHandle(image);
  for (int handle : {image, -1, 0, 12345}) {
    DrawImage(0, 0, handle, 0);
    DrawImageRegion(0, 0, 0, 0, 1, 1, handle, 0, 0);
    DrawImageStretched(0, 0, 8, 8, handle, 0);
    DrawImageQuad(0, 0, 8, 0, 8, 8, 0, 8, handle, 0);
    DrawImageRotated(0, 0, 0, 0, 1, 1, 0, handle, 0, 0);
    CaptureScreen(0, 0, 8, 8, handle);
  }
  EXPECT_EQ(Screen(), Rows(8, "........"));
}

}  // namespace

// The ending illustrations, one per side (the lead and her rival, friends at
// last), and the demo notice shown after them.
#include <cmath>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/draw_text.h"
#include "tools/assetgen/screen_common.h"
#include "tools/assetgen/screen_portrait.h"

namespace {

// Dark ink for the notice's body lines.
const Rgb kInk = {0.16, 0.1, 0.3};

// Festival lights hanging in loops across the top of the picture.
void PaintFestivalLights(cairo_t* cr, int side) {
  // Three loops, each 226 px wide, starting at x −20, so the lights run from −20 to 658, past both
  // edges.
  for (int loop = 0; loop < 3; ++loop) {
    double x0 = -20 + loop * 226;
    cairo_save(cr);
    SetColour(cr, RgbFrom255(60, 40, 70));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x0, 30);
    cairo_curve_to(cr, x0 + 70, 110, x0 + 156, 110, x0 + 226, 30);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int i = 1; i < 6; ++i) {
      // Five lights per loop, at t = 1/6 to 5/6; the ends at t = 0 and 1 are skipped.
      double t = i / 6.0;
      double x = x0 + 226 * t;
      // This is the curve's cubic Bézier y with ends at 30 and both control points at 110. At t =
      // 0.5 it gives 3.75 + 82.5 + 3.75 = 90, and the light hangs 8 px lower at 98.
      double y = 30 * (1 - t) * (1 - t) * (1 - t) + 3 * 110 * t * (1 - t) + 30 * t * t * t;
      // Colours alternate with (i + loop) % 2, so neighbouring loops start on opposite colours.
      Rgb light = side == 0
                      ? ((i + loop) % 2 ? RgbFrom255(255, 90, 80) : RgbFrom255(255, 200, 80))
                      : ((i + loop) % 2 ? RgbFrom255(255, 150, 220) : RgbFrom255(140, 220, 255));
      PaintGlow(cr, x, y + 8, 20, light, 0.6);
      PaintPop(cr, [x, y](cairo_t* c) { TraceEllipse(c, x, y + 8, 7, 8); }, light,
               {1.5, 2, true, 0.3});
    }
  }
}

// Side 0: the winter festival at night; side 1: the star-festival stage.
void DrawEnding(cairo_t* cr, int side) {
  // Seeds 51 and 52 give each ending its own sky.
  PaintSideSky(cr, side, kScreenWidth, kScreenHeight, 51 + side);
  if (side == 1) {
    // Spotlights sweeping up from the stage.
    for (double x : {120.0, 520.0}) {
      cairo_save(cr);
      cairo_move_to(cr, x, 480);
      // Beams start at x 120 and 520 and lean 160 px towards the centre; each top edge is 140 px
      // wide, centred on x 280 and 360.
      cairo_line_to(cr, x + (x < 320 ? 160 : -160) - 70, 0);
      cairo_line_to(cr, x + (x < 320 ? 160 : -160) + 70, 0);
      cairo_close_path(cr);
      SetColour(cr, RgbFrom255(255, 250, 220), 0.18);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
  PaintFestivalLights(cr, side);
  Rgb ground = side == 0 ? RgbFrom255(236, 244, 255) : RgbFrom255(120, 70, 150);
  // The ground's rounded rectangle overhangs the left, right and bottom edges, so only its top
  // corners and edge show.
  PaintPop(cr, [](cairo_t* c) { TraceRoundedRect(c, -20, 400, 680, 120, 40); }, ground,
           {3, 6, false, 0.15});
  // The two friends side by side, turned towards each other, smiling.
  cairo_save(cr);
  // Both portraits are drawn at 0.86 scale. The left one faces right, and the right one is
  // mirrored by passing facesRight false.
  cairo_translate(cr, 40, 90);
  cairo_scale(cr, 0.86, 0.86);
  DrawPortrait(cr, side == 0 ? TomeriPortrait() : KisoraPortrait(), Expression::kHappy, true);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 325, 84);
  cairo_scale(cr, 0.86, 0.86);
  DrawPortrait(cr, side == 0 ? WasunePortrait() : NyoruPortrait(), Expression::kHappy, false);
  cairo_restore(cr);
  // A heart of sparkles between them.
  PaintTwinkle(cr, 320, 150, 22, RgbFrom255(255, 240, 170));
  PaintTwinkle(cr, 296, 190, 12, RgbFrom255(255, 190, 220));
  PaintTwinkle(cr, 344, 196, 14, RgbFrom255(200, 230, 255));
}

void DrawDemoNotice(cairo_t* cr) {
  PaintVerticalGradient(cr, 0, 0, kScreenWidth, kScreenHeight, RgbFrom255(255, 236, 246),
                        RgbFrom255(214, 226, 255));
  // Seed 61 fixes the pattern. Even i draws a snowflake and odd i a twinkle, 20 of each.
  Dice dice(61);
  for (int i = 0; i < 40; ++i) {
    double x = dice.Uniform(0, kScreenWidth), y = dice.Uniform(0, kScreenHeight);
    if (i % 2 == 0) {
      PaintSnowflake(cr, x, y, dice.Uniform(5, 11), RgbFrom255(150, 190, 255), 0.7);
    } else {
      PaintTwinkle(cr, x, y, dice.Uniform(5, 11), RgbFrom255(255, 170, 220), 0.8);
    }
  }
  PaintPop(cr, [](cairo_t* c) { TraceRoundedRect(c, 60, 40, 520, 300, 30); }, {1, 1, 1},
           {4, 6, false, 0.08});
  DrawBannerText(cr, 320, 110, "体験版はここまで！", 46, RgbFrom255(255, 90, 120), {1, 1, 1}, 6);
  const char* lines[] = {"あそんでくれて ありがとう！", "製品版では もっとたくさんの",
                         "ステージと なかまたちが まっているよ。",
                         "トメリとキソラの 冒険の つづきを", "ぜひ 製品版で たのしんでね！"};
  UseGothicFont(cr, 24);
  // Five baselines 38 px apart, from 164 to 316, all inside the panel that spans y 40 to 340.
  double y = 164;
  for (const char* line : lines) {
    // Each line is centred by measuring it with the 24 px font set just above.
    DrawOutlinedText(cr, 320 - TextWidth(cr, line) / 2, y, line, kInk, {1, 1, 1}, 3);
    y += 38;
  }
  // Both leads waving goodbye from the bottom corners.
  cairo_save(cr);
  // Half-scale portraits; the right one is placed at x 480 and mirrored so it faces inward.
  cairo_translate(cr, 0, 330);
  cairo_scale(cr, 0.5, 0.5);
  DrawPortrait(cr, TomeriPortrait(), Expression::kHappy, true);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 480, 330);
  cairo_scale(cr, 0.5, 0.5);
  DrawPortrait(cr, KisoraPortrait(), Expression::kHappy, false);
  cairo_restore(cr);
  DrawBannerText(cr, 320, 440, "また あおうね！", 34, RgbFrom255(90, 150, 255), {1, 1, 1}, 5);
}

}  // namespace

void GenerateEndingPictures() {
  SaveScreenPicture("cg/kirane/hcg/wasune1.png", kScreenWidth, kScreenHeight,
                    [](cairo_t* cr) { DrawEnding(cr, 0); });
  SaveScreenPicture("cg/sova/hcg/nyoru1.png", kScreenWidth, kScreenHeight,
                    [](cairo_t* cr) { DrawEnding(cr, 1); });
  SaveScreenPicture("cg/sys/taiken.png", kScreenWidth, kScreenHeight, DrawDemoNotice);
}

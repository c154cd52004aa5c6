// The title picture: the two sides' skies meeting in the middle, the logo
// across the top, both leads at the bottom corners, and a calm panel where
// the menu items are written.
#include <cmath>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/draw_text.h"
#include "tools/assetgen/screen_common.h"
#include "tools/assetgen/screen_portrait.h"

namespace {

// The winter sky on the left, the spring night on the right, parted by a
// gentle wave down the middle.
void PaintSplitSky(cairo_t* cr) {
  PaintSideSky(cr, 0, kScreenWidth, kScreenHeight, 11);
  cairo_save(cr);
  cairo_move_to(cr, 330, 0);
  for (int y = 0; y <= kScreenHeight; y += 8) {
    cairo_line_to(cr, 320 + 18 * std::sin(y / 40.0), y);
  }
  cairo_line_to(cr, kScreenWidth, kScreenHeight);
  cairo_line_to(cr, kScreenWidth, 0);
  cairo_close_path(cr);
  cairo_clip(cr);
  PaintSideSky(cr, 1, kScreenWidth, kScreenHeight, 12);
  cairo_restore(cr);
}

// Bouncy logo letters, each its own colour and tilt.
void DrawLogo(cairo_t* cr) {
  const char* letters[] = {"F", "U", "Z", "E", "P", "O", "P"};
  const Rgb colours[] = {RgbFrom255(255, 80, 90),  RgbFrom255(255, 160, 50),
                         RgbFrom255(255, 214, 60), RgbFrom255(90, 200, 120),
                         RgbFrom255(70, 160, 255), RgbFrom255(170, 110, 255),
                         RgbFrom255(255, 110, 190)};
  const Rgb ink = {0.16, 0.1, 0.3};
  double x = 84;
  for (int i = 0; i < 7; ++i) {
    double lift = (i % 2 == 0) ? 0 : -10;
    double gap = (i == 3) ? 28 : 0;  // a space between the two words
    cairo_save(cr);
    cairo_translate(cr, x + 30, 104 + lift);
    cairo_rotate(cr, (i % 2 == 0 ? -0.08 : 0.07));
    DrawBannerText(cr, 0, 0, letters[i], 84, colours[i], ink, 7);
    cairo_restore(cr);
    x += 56 + gap;
  }
  // A little bomb dotting the line, its fuse sparking.
  PaintBomb(cr, 540, 60, RgbFrom255(60, 60, 90), 14);
  cairo_save(cr);
  UseGothicFont(cr, 22);
  const char* subtitle = "ボムでつなげ！ ふたりのコンボ大作戦";
  DrawOutlinedText(cr, 320 - TextWidth(cr, subtitle) / 2, 140, subtitle, {1, 1, 1}, ink, 5);
  cairo_restore(cr);
}

// The menu items are written at (240, 160) and (240, 190) in red, flashing
// white: a plain dark panel keeps both readable.
void PaintMenuPanel(cairo_t* cr) {
  cairo_new_path(cr);
  TraceRoundedRect(cr, 214, 150, 212, 76, 16);
  SetColour(cr, RgbFrom255(26, 22, 60), 0.82);
  cairo_fill_preserve(cr);
  SetColour(cr, {1, 1, 1}, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void DrawTitle(cairo_t* cr) {
  PaintSplitSky(cr);
  // Soft snowy and flowery ground along the bottom.
  PaintPop(cr, [](cairo_t* c) { TraceEllipse(c, 160, 520, 260, 90); }, RgbFrom255(236, 244, 255),
           {0, 6, false, 0.12});
  PaintPop(cr, [](cairo_t* c) { TraceEllipse(c, 480, 520, 260, 90); }, RgbFrom255(150, 210, 140),
           {0, 6, false, 0.2});
  cairo_save(cr);
  cairo_translate(cr, 6, 200);
  cairo_scale(cr, 0.6, 0.6);
  DrawPortrait(cr, TomeriPortrait(), Expression::kHappy, true);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 442, 200);
  cairo_scale(cr, 0.6, 0.6);
  DrawPortrait(cr, KisoraPortrait(), Expression::kHappy, false);
  cairo_restore(cr);
  // The two players' bombs waiting between the leads.
  PaintGroundShadow(cr, 282, 438, 28, 7);
  PaintBomb(cr, 282, 416, RgbFrom255(230, 60, 70), 12);
  PaintGroundShadow(cr, 356, 444, 28, 7);
  PaintBomb(cr, 356, 422, RgbFrom255(255, 130, 190), 12);
  DrawLogo(cr);
  PaintMenuPanel(cr);
  cairo_save(cr);
  UseGothicFont(cr, 14);
  DrawOutlinedText(cr, 246, 470, "ゆきのまち ＆ ほしのよる", {1, 1, 1}, {0.16, 0.1, 0.3}, 4);
  cairo_restore(cr);
}

}  // namespace

void GenerateTitlePicture() {
  SaveScreenPicture("cg/sys/mainmenu.png", kScreenWidth, kScreenHeight, DrawTitle);
}

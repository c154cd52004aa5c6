// Lettering shown over the playfield: the start countdown, the stage-clear
// banner in its three flashing colours, and the falling game-over title.
#include <cmath>
#include <string>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/screen_common.h"

namespace {

// Dark outline colour used by the countdown digits, the white clear banner and the game-over
// title.
const Rgb kInk = {0.16, 0.1, 0.3};

// A sunburst of rays behind lettering, fading out from the middle.
void PaintRays(cairo_t* cr, double cx, double cy, double radius, int rays, Rgb colour) {
  cairo_save(cr);
  // The radial pattern fades from alpha 0.9 at the centre to 0 at the radius, so every ray fades
  // outward. All wedges are filled in a single path with this one pattern.
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(fade, 0, colour.r, colour.g, colour.b, 0.9);
  cairo_pattern_add_color_stop_rgba(fade, 1, colour.r, colour.g, colour.b, 0);
  for (int i = 0; i < rays; ++i) {
    // Ray i is centred on angle i·2π/rays, and half is 0.55 of half the spacing, so each wedge
    // takes 55% of its share. With 12 rays the spacing is 30° and each wedge is 16.5° wide.
    double a = i * 2 * M_PI / rays;
    double half = M_PI / rays * 0.55;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + radius * std::cos(a - half), cy + radius * std::sin(a - half));
    cairo_line_to(cr, cx + radius * std::cos(a + half), cy + radius * std::sin(a + half));
    cairo_close_path(cr);
  }
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
  cairo_restore(cr);
}

// The digits 3, 2, 1 in a round badge of their own colour, 200 x 200.
void DrawCountdownDigit(cairo_t* cr, const char* digit, Rgb colour) {
  // Layers from back to front: the rays, the badge of radius 76, a thin translucent white ring at
  // radius 66 just inside it, then the digit.
  PaintRays(cr, 100, 100, 100, 12, Lighter(colour, 0.5));
  PaintPop(cr, [](cairo_t* c) { TraceEllipse(c, 100, 100, 76, 76); }, colour, {4, 8, true, 0.3});
  cairo_save(cr);
  // A fresh path makes the stroke cover only the ring's ellipse.
  cairo_new_path(cr);
  TraceEllipse(cr, 100, 100, 66, 66);
  SetColour(cr, {1, 1, 1}, 0.7);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
  DrawBannerText(cr, 100, 152, digit, 150, {1, 1, 1}, kInk, 7);
}

// "スタート！" on a starburst, 400 x 268.
void DrawStartPicture(cairo_t* cr) {
  PaintRays(cr, 200, 134, 200, 18, RgbFrom255(255, 230, 120));
  PaintPop(cr, [](cairo_t* c) { TraceStar(c, 200, 134, 130, 96, 14, 0); }, RgbFrom255(255, 200, 60),
           {4, 8, false, 0.25});
  DrawBannerText(cr, 200, 160, "スタート！", 72, RgbFrom255(255, 70, 80), {1, 1, 1}, 7);
}

// "ステージクリア！" with confetti, 400 x 130.
void DrawClearBanner(cairo_t* cr, Rgb fill, Rgb outline) {
  // Dice is re-seeded with 77 on every call, so the three colour variants draw the same confetti
  // sequence and only the lettering colours change between them.
  Dice dice(77);
  for (int i = 0; i < 18; ++i) {
    // Positions stay 8 px inside the 400 x 130 canvas.
    double x = dice.Uniform(8, 392), y = dice.Uniform(8, 122);
    PaintTwinkle(cr, x, y, dice.Uniform(4, 9), RgbFrom255(255, 240, 170), 0.9);
  }
  DrawBannerText(cr, 200, 84, "ステージクリア！", 46, fill, outline, 6);
}

// "ゲームオーバー", 600 x 140: it falls from above and bounces to rest.
void DrawGameOverTitle(cairo_t* cr) {
  DrawBannerText(cr, 300, 98, "ゲームオーバー", 74, RgbFrom255(120, 150, 255), kInk, 8);
}

}  // namespace

void GenerateBannerPictures() {
  struct Digit {
    const char* file;
    const char* text;
    Rgb colour;
  };
  const Digit digits[] = {{"cg/sys/cnt3.png", "3", RgbFrom255(240, 70, 90)},
                          {"cg/sys/cnt2.png", "2", RgbFrom255(250, 160, 40)},
                          {"cg/sys/cnt1.png", "1", RgbFrom255(70, 190, 110)}};
  for (const Digit& digit : digits) {
    // Capturing digit by reference works because SaveScreenPicture calls draw before it returns.
    SaveScreenPicture(digit.file, 200, 200,
                      [&digit](cairo_t* cr) { DrawCountdownDigit(cr, digit.text, digit.colour); });
  }
  SaveScreenPicture("cg/sys/cnt0.png", 400, 268, DrawStartPicture);
  struct Banner {
    const char* file;
    Rgb fill, outline;
  };
  const Banner banners[] = {{"cg/sys/clear_r.png", RgbFrom255(255, 60, 70), {1, 1, 1}},
                            {"cg/sys/clear_b.png", RgbFrom255(60, 130, 255), {1, 1, 1}},
                            {"cg/sys/clear_w.png", {1, 1, 1}, kInk}};
  for (const Banner& banner : banners) {
    SaveScreenPicture(banner.file, 400, 130,
                      [&banner](cairo_t* cr) { DrawClearBanner(cr, banner.fill, banner.outline); });
  }
  // The same title picture is written into each side's folder.
  for (int side = 0; side < 2; ++side) {
    SaveScreenPicture(SideFolder(side) + "gameover/gameov_t.png", 600, 140, DrawGameOverTitle);
  }
}

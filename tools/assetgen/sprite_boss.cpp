// The side's boss (cg/<side>/boss1): the rival's walker and wind-up poses, the
// death picture, the 96 x 96 shot in four flight directions, and the falling
// meat with its shadow.
#include <cmath>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/sprite_cast.h"
#include "tools/assetgen/sprite_common.h"

namespace {

// Side length of the square shot picture; the painters below take its half, 48 px, as the shot's
// centre.
constexpr int kShotSize = 96;
// The meat is drawn 96 px above its landing spot and lands on a 64 x 32
// shadow, so the picture is 64 wide and reaches 32 px below that offset.
constexpr int kMeatWidth = 64;
// 96 px above the landing spot plus 32 px below it gives 96 + 32 = 128.
constexpr int kMeatHeight = 128;
// Height of the separate shadow picture; its ellipse is centred at (32, 16), half of 64 x 32.
constexpr int kShadowHeight = 32;

// Streaks and flecks trailing behind the shot, away from where it flies.
void PaintTrail(cairo_t* cr, double dx, double dy, Rgb colour, Dice& dice) {
  // The callers pass (dx, dy) as a unit step of 0 or ±1, so the distances below are in pixels.
  const double c = kShotSize / 2.0;
  // (dx, dy) turned a quarter turn; for an upward shot (0, -1) this is (1, 0), so the streaks fan
  // out sideways.
  double px = -dy, py = dx;  // across the flight
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Five streaks, thickest in the middle: for i = 0 one starts 26 px behind the centre, is 16 px
  // long and 4.5 px wide; for |i| = 2 it starts at 32 px, is 10 px long, 2.5 px wide and sits 18
  // px to the side.
  for (int i = -2; i <= 2; ++i) {
    double start = 26 + std::abs(i) * 3;
    double length = 16 - std::abs(i) * 3;
    double x0 = c - dx * start + px * i * 9, y0 = c - dy * start + py * i * 9;
    // The gradient runs along the streak from 0.9 alpha at its near end to 0 at its far end, so
    // each streak fades away from the shot.
    cairo_pattern_t* fade = cairo_pattern_create_linear(x0, y0, x0 - dx * length, y0 - dy * length);
    cairo_pattern_add_color_stop_rgba(fade, 0, colour.r, colour.g, colour.b, 0.9);
    cairo_pattern_add_color_stop_rgba(fade, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, fade);
    cairo_set_line_width(cr, 4.5 - std::abs(i));
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x0 - dx * length, y0 - dy * length);
    cairo_stroke(cr);
    cairo_pattern_destroy(fade);
  }
  // Restores the line cap, width and source so the twinkles and the shot body are not painted with
  // the last streak's gradient.
  cairo_restore(cr);
  // These draws come before the shot body's own draws from the same dice, so adding or moving one
  // shifts every later random position.
  for (int i = 0; i < 5; ++i) {
    double back = dice.Uniform(30, 44);
    double across = dice.Uniform(-18, 18);
    PaintTwinkle(cr, c - dx * back + px * across, c - dy * back + py * across,
                 dice.Uniform(2.5, 4.5), colour, 0.9);
  }
}

void DrawSnowball(cairo_t* cr, Dice& dice) {
  const double c = kShotSize / 2.0;
  // A soft glow of radius 40 sits under a ball of radius 28, so a ring of glow shows around it.
  PaintGlow(cr, c, c, 40, RgbFrom255(190, 230, 255), 0.5);
  PaintPop(cr, [&](cairo_t* k) { TraceEllipse(k, c, c, 28, 28); }, RgbFrom255(240, 248, 255),
           {2.5, 5, true, 0.3});
  // Clumps of packed snow.
  for (int i = 0; i < 7; ++i) {
    // Angle and distance are drawn separately; clumps land 6 to 20 px from the centre, always
    // inside the 28 px ball.
    double angle = dice.Uniform(0, 2 * M_PI);
    double radius = dice.Uniform(6, 20);
    double x = c + radius * std::cos(angle), y = c + radius * std::sin(angle);
    double size = dice.Uniform(2.5, 4.5);
    PaintFlat(
        cr, [&](cairo_t* k) { TraceEllipse(k, x, y, size, size * 0.8); }, RgbFrom255(205, 225, 250),
        0, 0.8);
  }
  // A fixed highlight up and to the left, the same in every direction.
  PaintTwinkle(cr, c - 11, c - 12, 7, RgbFrom255(255, 255, 255));
}

void DrawGlitterStar(cairo_t* cr, Dice& dice) {
  const double c = kShotSize / 2.0;
  PaintGlow(cr, c, c, 44, RgbFrom255(255, 150, 230), 0.6);
  // A five-pointed star with outer radius 32 and inner radius 15, 2 px below centre, then a
  // smaller, paler star of the same shape on top.
  PaintPop(cr, [&](cairo_t* k) { TraceStar(k, c, c + 2, 32, 15, 5, 0); }, RgbFrom255(255, 222, 90),
           {2.5, 4, true, 0.3});
  PaintPop(cr, [&](cairo_t* k) { TraceStar(k, c, c + 2, 15, 7, 5, 0); }, RgbFrom255(255, 250, 200),
           {0, 1.5, false});
  for (int i = 0; i < 6; ++i) {
    // Twinkles stay within 14..82, 14 px from each edge of the 96 px picture.
    PaintTwinkle(cr, dice.Uniform(14, 82), dice.Uniform(14, 82), dice.Uniform(3, 6),
                 RgbFrom255(255, 200, 250));
  }
  // A cheeky face: the star is one of the rival's tricks.
  PaintFlat(
      cr, [&](cairo_t* k) { TraceEllipse(k, c - 5, c + 2, 1.8, 2.8); }, RgbFrom255(120, 40, 80));
  PaintFlat(
      cr, [&](cairo_t* k) { TraceEllipse(k, c + 5, c + 2, 1.8, 2.8); }, RgbFrom255(120, 40, 80));
}

void SaveShot(const std::string& relPath, int side, double dx, double dy) {
  Canvas canvas = NewCanvas(kShotSize, kShotSize);
  // The seed is repeatable per side and direction: up (0, -1) gives 0 - 7 + 20 = 13, down 27, left
  // 17, right 23, and side 1 adds 100.
  Dice dice(side * 100 + static_cast<int>(dx * 3 + dy * 7 + 20));
  if (side == 0) {
    // The trail is painted first so the shot body covers its inner end.
    PaintTrail(canvas.cr, dx, dy, RgbFrom255(200, 235, 255), dice);
    DrawSnowball(canvas.cr, dice);
  } else {
    PaintTrail(canvas.cr, dx, dy, RgbFrom255(255, 190, 240), dice);
    DrawGlitterStar(canvas.cr, dice);
  }
  SaveSprite(canvas, relPath);
}

void SaveMeat(const std::string& dir) {
  Canvas canvas = NewCanvas(kMeatWidth, kMeatHeight);
  cairo_t* cr = canvas.cr;
  // Falling streaks above the meat.
  cairo_save(cr);
  SetColour(cr, {1, 1, 1}, 0.55);
  cairo_set_line_width(cr, 2);
  for (double x : {18.0, 32.0, 46.0}) {
    // The middle streak starts 6 px higher, at 56 instead of 62; all three end at 84 and go out in
    // one stroke.
    cairo_move_to(cr, x, 62 + (x == 32 ? -6 : 0));
    cairo_line_to(cr, x, 84);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  const Rgb bone = RgbFrom255(250, 244, 226);
  // The bone through the meat, knobbly at the end.
  PaintPop(cr,
           [](cairo_t* c) {
             cairo_new_sub_path(c);
             cairo_move_to(c, 34, 102);
             cairo_line_to(c, 50, 92);
             cairo_line_to(c, 53, 96);
             cairo_line_to(c, 38, 108);
             cairo_close_path(c);
             TraceEllipse(c, 52, 89, 4.5, 4.5);
             TraceEllipse(c, 56.5, 94, 4.5, 4.5);
           },
           bone, {1.8});
  // Centre (27, 108) with radii 19 x 14, so the meat ends at y 122, inside the 128 px picture.
  PaintPop(cr, [](cairo_t* c) { TraceEllipse(c, 27, 108, 19, 14); }, RgbFrom255(196, 84, 58),
           {1.8});
  PaintFlat(
      cr, [](cairo_t* c) { TraceEllipse(c, 22, 103, 6, 3); }, RgbFrom255(240, 160, 120), 0, 0.9);
  PaintFlat(
      cr,
      [](cairo_t* c) {
        TraceEllipse(c, 32, 113, 2, 1.3);
        TraceEllipse(c, 19, 113, 1.6, 1.1);
      },
      RgbFrom255(150, 60, 40), 0, 0.9);
  SaveSprite(canvas, dir + "/niku.png");

  Canvas shadow = NewCanvas(kMeatWidth, kShadowHeight);
  PaintGroundShadow(shadow.cr, 32, 16, 30, 12, 0.55);
  // A faint warning ring: this is where it lands.
  cairo_new_path(shadow.cr);
  TraceEllipse(shadow.cr, 32, 16, 28, 11);
  SetColour(shadow.cr, RgbFrom255(255, 80, 80), 0.5);
  cairo_set_line_width(shadow.cr, 1.5);
  cairo_stroke(shadow.cr);
  SaveSprite(shadow, dir + "/niku_sha.png");
}

}  // namespace

void GenerateBossPictures(int side) {
  const std::string dir = std::string("cg/") + ThemeOf(side).dir + "/boss1";
  const FigureLook& look = BossLook(side);
  for (int facing = 0; facing < 4; ++facing) {
    // The facing number indexes kFacingLetters, so facing 0 writes b1_w_u.png, 1 b1_w_d.png, and
    // so on.
    SaveStripPicture(dir + "/b1_w_" + kFacingLetters[facing] + ".png", [&](cairo_t* cr, int frame) {
      DrawFigure(cr, look, facing, FigurePose::kWalk, frame);
    });
  }
  for (int facing = 0; facing < 4; ++facing) {
    SaveCellPicture(dir + "/b1_tp_" + kFacingLetters[facing] + ".png",
                    [&](cairo_t* cr) { DrawFigure(cr, look, facing, FigurePose::kWindUp, 0); });
  }
  SaveCellPicture(dir + "/b1_ded.png", [&](cairo_t* cr) { DrawFigureKnockedOut(cr, look); });
  SaveMeat(dir);
  // Up is (0, -1) because y grows downwards in cairo.
  SaveShot(dir + "/tama_b1u.png", side, 0, -1);
  SaveShot(dir + "/tama_b1d.png", side, 0, 1);
  SaveShot(dir + "/tama_b1l.png", side, -1, 0);
  SaveShot(dir + "/tama_b1r.png", side, 1, 0);
}

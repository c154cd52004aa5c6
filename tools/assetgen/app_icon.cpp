// The application icon: the title's two skies meeting on a rounded tile, with
// the players' bombs in front, sparking. Drawn afresh at every size rather than
// scaled down, so the small sizes can drop the detail that would turn to mush.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/generators.h"
#include "tools/assetgen/screen_common.h"

namespace {

// Everything is laid out on a 256-unit square and scaled to the icon's size.
constexpr double kDesign = 256;

struct IconScale {
  double unitsPerPixel;
  bool detailed;  // room for the second bomb, the snowflakes and the stars

  // A width in design units that stays at least minPixels wide on the icon.
  double Stroke(double units, double minPixels) const {
    return std::max(units, minPixels * unitsPerPixel);
  }
};

void TraceTile(cairo_t* cr) { TraceRoundedRect(cr, 8, 8, 240, 240, 52); }

// Winter blue on the left, the lilac spring night on the right, parted by the
// title's gentle wave.
void PaintTileSky(cairo_t* cr, const IconScale& scale) {
  cairo_save(cr);
  cairo_new_path(cr);
  TraceTile(cr);
  cairo_clip(cr);
  PaintVerticalGradient(cr, 0, 0, kDesign, kDesign, RgbFrom255(36, 58, 120),
                        RgbFrom255(120, 170, 220));
  cairo_save(cr);
  cairo_move_to(cr, 140, 0);
  for (int y = 0; y <= kDesign; y += 8) cairo_line_to(cr, 134 + 8 * std::sin(y / 18.0), y);
  cairo_line_to(cr, kDesign, kDesign);
  cairo_line_to(cr, kDesign, 0);
  cairo_close_path(cr);
  cairo_clip(cr);
  PaintVerticalGradient(cr, 0, 0, kDesign, kDesign, RgbFrom255(44, 30, 96),
                        RgbFrom255(196, 140, 214));
  cairo_restore(cr);
  if (scale.detailed) {
    PaintSnowflake(cr, 46, 58, 18, {1, 1, 1}, 0.85);
    PaintSnowflake(cr, 34, 132, 11, {1, 1, 1}, 0.7);
    PaintTwinkle(cr, 218, 122, 14, RgbFrom255(255, 246, 210));
    PaintTwinkle(cr, 160, 40, 9, RgbFrom255(255, 246, 210), 0.8);
  }
  // Snow on the left, spring grass on the right along the bottom.
  PaintFlat(
      cr, [](cairo_t* c) { TraceEllipse(c, 60, 262, 150, 62); }, RgbFrom255(236, 244, 255));
  PaintFlat(
      cr, [](cairo_t* c) { TraceEllipse(c, 210, 266, 120, 62); }, RgbFrom255(150, 210, 140));
  cairo_restore(cr);
  // A dark rim keeps the tile's edge on both light and dark panels.
  cairo_save(cr);
  cairo_new_path(cr);
  TraceTile(cr);
  SetColour(cr, RgbFrom255(26, 22, 60));
  cairo_set_line_width(cr, scale.Stroke(5, 1));
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A round bomb of the given radius with its fuse curling up-right to a spark.
void PaintIconBomb(cairo_t* cr, const IconScale& scale, double cx, double cy, double radius,
                   Rgb body, double sparkRadius) {
  PaintGroundShadow(cr, cx + radius * 0.1, cy + radius * 0.95, radius * 0.95, radius * 0.22, 0.45);
  double outline = scale.Stroke(radius * 0.07, 0.9);
  PaintPop(cr, [=](cairo_t* c) { TraceEllipse(c, cx, cy, radius, radius); }, body,
           {outline, radius * 0.1, true, 0.3});
  // The fuse's metal cap, then the cord.
  double capX = cx + radius * 0.52, capY = cy - radius * 0.74;
  cairo_save(cr);
  cairo_translate(cr, capX, capY);
  cairo_rotate(cr, 0.6);
  PaintPop(cr,
           [=](cairo_t* c) {
             TraceRoundedRect(c, -radius * 0.2, -radius * 0.14, radius * 0.4, radius * 0.28,
                              radius * 0.06);
           },
           RgbFrom255(150, 150, 176), {outline * 0.7, -1, false, 0.3});
  cairo_restore(cr);
  // The cord curls up and to the right, long enough to read as a fuse.
  double sparkX = capX + radius * 0.62, sparkY = capY - radius * 0.62;
  cairo_save(cr);
  cairo_move_to(cr, capX + radius * 0.06, capY - radius * 0.1);
  cairo_curve_to(cr, capX + radius * 0.1, capY - radius * 0.5, capX + radius * 0.45,
                 capY - radius * 0.2, sparkX, sparkY);
  SetColour(cr, RgbFrom255(60, 36, 24));
  cairo_set_line_width(cr, scale.Stroke(radius * 0.16, 1.6));
  cairo_stroke_preserve(cr);
  SetColour(cr, RgbFrom255(196, 140, 80));
  cairo_set_line_width(cr, scale.Stroke(radius * 0.08, 0.8));
  cairo_stroke(cr);
  cairo_restore(cr);
  PaintGlow(cr, sparkX, sparkY, sparkRadius * 1.4, RgbFrom255(255, 150, 40), 0.7);
  PaintTwinkle(cr, sparkX, sparkY, sparkRadius, RgbFrom255(255, 220, 90));
  PaintGlow(cr, sparkX, sparkY, sparkRadius * 0.35, {1, 1, 1}, 1.0);
}

void DrawIcon(cairo_t* cr, int size) {
  IconScale scale{kDesign / size, size >= 48};
  cairo_scale(cr, size / kDesign, size / kDesign);
  PaintTileSky(cr, scale);
  if (scale.detailed) {
    // Player 2's pink bomb waits behind player 1's red one, as on the title.
    PaintIconBomb(cr, scale, 190, 186, 38, RgbFrom255(255, 130, 190), 20);
    PaintIconBomb(cr, scale, 102, 164, 64, RgbFrom255(230, 60, 70), 34);
  } else {
    // Small icons keep one big bomb and a bright spark.
    PaintIconBomb(cr, scale, 108, 160, 74, RgbFrom255(230, 60, 70), 50);
  }
}

}  // namespace

void GenerateAppIcons(const std::string& iconDir) {
  // The desktop's sizes, then the two a web page's app manifest asks for.
  for (int size : {16, 24, 32, 48, 64, 128, 256, 192, 512}) {
    Canvas canvas = NewCanvas(size, size);
    DrawIcon(canvas.cr, size);
    SaveCanvas(canvas, iconDir, "fuzepop-" + std::to_string(size) + ".png");
  }
}

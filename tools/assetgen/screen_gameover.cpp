// Eight game-over frames, shown 300 ms each: a bomb at the lead's feet, the
// blast, the lead tumbling through the air and landing in a daze, while the
// screen darkens to a last spotlight.
#include <cmath>
#include <string>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/screen_common.h"
#include "tools/assetgen/sprite_cast.h"
#include "tools/assetgen/sprite_common.h"

namespace {

constexpr int kFrames = 8;
constexpr double kFigureScale = 5;  // the 32 x 32 figure drawn 160 px tall
constexpr double kGroundY = 170;

struct Tumble {
  double x, y;  // centre of the figure's cell
  double turn;  // radians
  double dark;  // how far the screen has darkened
};
// Frame 2 is the blast itself (the game replays the burst sound through it).
const Tumble kTumble[kFrames] = {
    {300, 150, 0, 0},      {300, 150, 0, 0.05},   {300, 150, 0, 0},   {290, 112, -1.1, 0.15},
    {330, 96, -3.0, 0.28}, {360, 132, -4.9, 0.4}, {330, 178, 0, 0.5}, {330, 178, 0, 0.62},
};

void PaintGround(cairo_t* cr, int side) {
  Rgb ground = side == 0 ? RgbFrom255(232, 242, 255) : RgbFrom255(150, 120, 200);
  PaintVerticalGradient(cr, 0, kGroundY, kScreenWidth, kScreenHeight - kGroundY, ground,
                        Darker(ground, 0.25));
  // Tiles in perspective, so it reads as the plaza floor.
  cairo_save(cr);
  SetColour(cr, Darker(ground, 0.3), 0.5);
  cairo_set_line_width(cr, 2);
  for (int i = -8; i <= 8; ++i) {
    cairo_move_to(cr, 320 + i * 40, kGroundY);
    cairo_line_to(cr, 320 + i * 160, kScreenHeight);
  }
  for (double y = kGroundY + 16, step = 18; y < kScreenHeight; step *= 1.35, y += step) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kScreenWidth, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintBlast(cairo_t* cr) {
  PaintGlow(cr, 310, 200, 420, RgbFrom255(255, 250, 220), 1.0);
  PaintPop(cr, [](cairo_t* c) { TraceStar(c, 310, 200, 230, 140, 12, 0.2); },
           RgbFrom255(255, 170, 50), {4, 10, false, 0.25});
  PaintPop(cr, [](cairo_t* c) { TraceStar(c, 310, 200, 150, 96, 10, 0); },
           RgbFrom255(255, 230, 110), {0, 8, false, 0.2});
  PaintGlow(cr, 310, 200, 110, {1, 1, 1}, 1.0);
}

// Puffs of smoke along the flight path.
void PaintSmokeTrail(cairo_t* cr, int frame) {
  for (int back = 1; back <= 2 && frame - back >= 2; ++back) {
    const Tumble& t = kTumble[frame - back];
    double r = 30 - back * 8;
    PaintPop(cr,
             [&t, r](cairo_t* c) {
               TraceEllipse(c, t.x - r, t.y + 40, r, r * 0.8);
               TraceEllipse(c, t.x + r * 0.3, t.y + 30, r * 1.1, r);
             },
             RgbFrom255(200, 196, 210), {2, 4, false, 0.2});
  }
}

void PaintFigure(cairo_t* cr, const FigureLook& look, const Tumble& t, int frame) {
  cairo_save(cr);
  cairo_translate(cr, t.x, t.y);
  cairo_rotate(cr, t.turn);
  cairo_scale(cr, kFigureScale, kFigureScale);
  cairo_translate(cr, -kCell / 2.0, -kCell / 2.0);
  if (frame >= 6) {
    DrawFigureKnockedOut(cr, look);
  } else {
    DrawFigure(cr, look, kDown, FigurePose::kWalk, 0);
  }
  cairo_restore(cr);
}

void PaintSurpriseMark(cairo_t* cr, double x, double y) {
  PaintPop(cr, [x, y](cairo_t* c) { TraceEllipse(c, x, y, 22, 26); }, {1, 1, 1},
           {3, 3, false, 0.15});
  PaintPop(cr,
           [x, y](cairo_t* c) {
             TracePolygon(c, {x - 5, y - 18, x + 5, y - 18, x + 3, y + 6, x - 3, y + 6});
             TraceEllipse(c, x, y + 14, 4.5, 4.5);
           },
           RgbFrom255(230, 50, 60), {0, 1, false, 0.2});
}

// Darkness closing in: an even dimming plus a vignette that grows with it.
void PaintDarkening(cairo_t* cr, double dark, double cx, double cy) {
  if (dark <= 0) return;
  cairo_pattern_t* shade = cairo_pattern_create_radial(cx, cy, 60, cx, cy, 520 - dark * 300);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0.05, 0.02, 0.12, dark * 0.55);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0.05, 0.02, 0.12, std::min(1.0, dark * 1.5));
  cairo_save(cr);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(shade);
}

void DrawGameOverFrame(cairo_t* cr, int side, int frame) {
  const FigureLook& lead = side == 0 ? TomeriLook() : KisoraLook();
  const Tumble& t = kTumble[frame];
  PaintSideSky(cr, side, kScreenWidth, kGroundY, 31 + side);
  PaintGround(cr, side);
  // A back row of the side's own blocks along the far edge of the plaza.
  const int backRow[] = {1, 2, 5, 9, 1, 3, 6, 1, 5, 2};
  for (int i = 0; i < 10; ++i) {
    PaintAssetPicture(cr, SideFolder(side) + "block/block" + std::to_string(backRow[i]) + ".png",
                      i * 64, kGroundY - 40, 2);
  }
  if (frame == 2) {
    PaintBlast(cr);
    return;
  }
  if (frame < 2) {
    bool glowing = frame == 1;
    if (glowing) PaintGlow(cr, 390, 200, 60, RgbFrom255(255, 120, 60), 0.8);
    PaintGroundShadow(cr, 390, 222, 26, 7);
    PaintBomb(cr, 390, 200, glowing ? RgbFrom255(230, 60, 60) : RgbFrom255(70, 70, 110),
              glowing ? 20 : 13);
  }
  if (frame == 1) PaintSurpriseMark(cr, 262, 66);
  if (frame >= 3 && frame <= 5) PaintSmokeTrail(cr, frame);
  if (frame >= 6) PaintGroundShadow(cr, t.x, t.y + 32, 80, 16, 0.5);
  PaintFigure(cr, lead, t, frame);
  PaintDarkening(cr, t.dark, t.x, t.y);
}

}  // namespace

void GenerateGameOverPictures(int side) {
  for (int frame = 0; frame < kFrames; ++frame) {
    SaveScreenPicture(SideFolder(side) + "gameover/gameov" + std::to_string(frame + 1) + ".png",
                      kScreenWidth, kScreenHeight,
                      [side, frame](cairo_t* cr) { DrawGameOverFrame(cr, side, frame); });
  }
}

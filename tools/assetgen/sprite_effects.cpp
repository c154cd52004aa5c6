// Bombs, bursts and the players' beam textures (cg/sys).
#include <cmath>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/sprite_common.h"

namespace {

constexpr int kBurstFrame = 120;
constexpr int kBurstFrames = 5;

// One frame of the ticking bomb: the body squashes a little on odd frames and
// the spark creeps along the fuse and flickers.
void DrawBombFrame(cairo_t* cr, int frame, Rgb body) {
  static const double kSquashX[4] = {1.0, 1.06, 1.0, 0.96};
  static const double kSquashY[4] = {1.0, 0.94, 1.0, 1.04};
  PaintGroundShadow(cr, 16, 28.5, 11, 3);
  cairo_save(cr);
  cairo_translate(cr, 16, 29);
  cairo_scale(cr, kSquashX[frame], kSquashY[frame]);
  cairo_translate(cr, -16, -29);
  // Fuse first so the cap covers its root.
  cairo_new_path(cr);
  cairo_move_to(cr, 21, 9);
  cairo_curve_to(cr, 23, 5, 26, 6, 27, 3);
  SetColour(cr, RgbFrom255(60, 40, 40));
  cairo_set_line_width(cr, 2.6);
  cairo_stroke_preserve(cr);
  SetColour(cr, RgbFrom255(200, 170, 120));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  PaintPop(
      cr, [](cairo_t* c) { TraceEllipse(c, 15, 18.5, 10.5, 10.5); }, body);
  // A second, smaller shine makes the round body read as glossy.
  PaintFlat(
      cr, [](cairo_t* c) { TraceEllipse(c, 10.5, 12.5, 1.3, 1.3); }, {1, 1, 1}, 0, 0.9);
  PaintPop(cr, [](cairo_t* c) { TraceRoundedRect(c, 17.5, 6.5, 6, 5, 1.5); },
           RgbFrom255(150, 150, 170), {1.6});
  cairo_restore(cr);
  static const double kSparkX[4] = {27, 26, 27.5, 26.5};
  static const double kSparkY[4] = {3, 4, 2.5, 3.5};
  static const double kSparkSize[4] = {4.5, 3.5, 5.0, 3.8};
  PaintGlow(cr, kSparkX[frame], kSparkY[frame], kSparkSize[frame] + 2, RgbFrom255(255, 160, 40),
            0.8);
  PaintTwinkle(cr, kSparkX[frame], kSparkY[frame], kSparkSize[frame], RgbFrom255(255, 230, 90));
}

void SaveBomb(const std::string& relPath, Rgb body) {
  SaveStripPicture(relPath, [&](cairo_t* cr, int frame) { DrawBombFrame(cr, frame, body); });
}

// A lumpy cloud of puffs round (cx, cy).
void PaintPuffs(cairo_t* cr, double cx, double cy, double radius, int puffs, double puffSize,
                Rgb colour, double alpha, double turn) {
  for (int i = 0; i < puffs; ++i) {
    double angle = turn + i * 2 * M_PI / puffs;
    double px = cx + radius * std::cos(angle);
    double py = cy + radius * std::sin(angle);
    PaintFlat(
        cr, [&](cairo_t* c) { TraceEllipse(c, px, py, puffSize, puffSize); }, colour, 0, alpha);
  }
}

// Burst frames: flash, fireball ring, full bloom, smoke puffs, fading sparks.
// hot is the owner's flame tint (warm red-orange or pink-violet).
void DrawBurstFrame(cairo_t* cr, int frame, Rgb hot, Rgb edge, uint32_t seed) {
  const double c = kBurstFrame / 2.0;
  Dice dice(seed + frame);
  const Rgb white = {1, 1, 1};
  const Rgb yellow = RgbFrom255(255, 236, 120);
  switch (frame) {
    case 0:  // flash: a white-hot core with rays
      PaintGlow(cr, c, c, 44, yellow, 0.9);
      for (int i = 0; i < 12; ++i) {
        double angle = i * M_PI / 6 + 0.2;
        double length = (i % 2 == 0) ? 42 : 30;
        cairo_new_path(cr);
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + length * std::cos(angle - 0.09), c + length * std::sin(angle - 0.09));
        cairo_line_to(cr, c + length * std::cos(angle + 0.09), c + length * std::sin(angle + 0.09));
        cairo_close_path(cr);
        SetColour(cr, Lighter(yellow, 0.4), 0.85);
        cairo_fill(cr);
      }
      PaintFlat(
          cr, [&](cairo_t* k) { TraceEllipse(k, c, c, 18, 18); }, white, 0, 1);
      break;
    case 1:  // fireball ring
      PaintGlow(cr, c, c, 56, hot, 0.6);
      PaintPuffs(cr, c, c, 34, 10, 13, hot, 1, 0.1);
      PaintPuffs(cr, c, c, 30, 10, 10, Mix(hot, yellow, 0.5), 1, 0.4);
      PaintFlat(
          cr, [&](cairo_t* k) { TraceEllipse(k, c, c, 22, 22); }, yellow, 0, 1);
      PaintFlat(
          cr, [&](cairo_t* k) { TraceEllipse(k, c, c, 13, 13); }, white, 0, 1);
      break;
    case 2:  // full bloom over the whole blast square
      PaintGlow(cr, c, c, 60, edge, 0.7);
      PaintPuffs(cr, c, c, 40, 12, 17, edge, 1, 0.0);
      PaintPuffs(cr, c, c, 30, 9, 17, hot, 1, 0.3);
      PaintPuffs(cr, c, c, 16, 6, 15, Mix(hot, yellow, 0.6), 1, 0.6);
      PaintFlat(
          cr, [&](cairo_t* k) { TraceEllipse(k, c, c, 14, 14); }, Lighter(yellow, 0.5), 0, 1);
      PaintPuffs(cr, c - 6, c - 6, 8, 4, 4, white, 0.8, 0.2);
      break;
    case 3: {  // smoke puffs drifting up, with a few embers
      // Puffs placed first, then painted as one cloud with a single outline.
      double puffs[14][3];
      for (int i = 0; i < 14; ++i) {
        double angle = i * 2 * M_PI / 9 + 0.3;
        double radius = i < 9 ? dice.Uniform(22, 36) : dice.Uniform(0, 14);
        puffs[i][0] = c + radius * std::cos(angle);
        puffs[i][1] = c + radius * std::sin(angle) * 0.85 - 6;
        puffs[i][2] = dice.Uniform(10, 15);
      }
      PaintPop(cr,
               [&](cairo_t* k) {
                 TraceEllipse(k, c, c - 6, 24, 20);
                 for (const auto& puff : puffs) TraceEllipse(k, puff[0], puff[1], puff[2], puff[2]);
               },
               Mix(RgbFrom255(170, 162, 190), edge, 0.12), {1.2, 5, true, 0.22});
      for (int i = 0; i < 6; ++i) {
        PaintTwinkle(cr, dice.Uniform(20, 100), dice.Uniform(20, 100), dice.Uniform(4, 7), hot);
      }
      break;
    }
    default:  // fading sparks and a last wisp of smoke
      PaintGlow(cr, c, c, 40, RgbFrom255(170, 160, 190), 0.25);
      for (int i = 0; i < 14; ++i) {
        double angle = dice.Uniform(0, 2 * M_PI);
        double radius = dice.Uniform(20, 54);
        PaintTwinkle(cr, c + radius * std::cos(angle), c + radius * std::sin(angle),
                     dice.Uniform(3, 6), Mix(hot, yellow, 0.5), dice.Uniform(0.35, 0.7));
      }
      break;
  }
}

void SaveBurst(const std::string& relPath, Rgb hot, Rgb edge, uint32_t seed) {
  Canvas canvas = NewCanvas(kBurstFrame * kBurstFrames, kBurstFrame);
  for (int frame = 0; frame < kBurstFrames; ++frame) {
    cairo_save(canvas.cr);
    cairo_translate(canvas.cr, frame * kBurstFrame, 0);
    cairo_rectangle(canvas.cr, 0, 0, kBurstFrame, kBurstFrame);
    cairo_clip(canvas.cr);
    DrawBurstFrame(canvas.cr, frame, hot, edge, seed);
    cairo_restore(canvas.cr);
  }
  SaveSprite(canvas, relPath);
}

void SaveBeamTexture(const std::string& relPath, Facing origin, Rgb core, Rgb glow) {
  // Drawn as a vertical beam starting at the top, then turned into place.
  constexpr int kAcross = 64;
  constexpr int kAlong = 256;
  bool vertical = origin == kUp || origin == kDown;
  Canvas canvas = vertical ? NewCanvas(kAcross, kAlong) : NewCanvas(kAlong, kAcross);
  cairo_t* cr = canvas.cr;
  switch (origin) {
    case kUp:
      break;
    case kDown:
      cairo_translate(cr, kAcross, kAlong);
      cairo_rotate(cr, M_PI);
      break;
    case kLeft:
      cairo_translate(cr, 0, kAcross);
      cairo_rotate(cr, -M_PI / 2);
      break;
    case kRight:
      cairo_translate(cr, kAlong, 0);
      cairo_rotate(cr, M_PI / 2);
      break;
  }
  // Across: transparent edges, soft glow, bright glow, white-hot core.
  cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, kAcross, 0);
  // The warp first spreads the picture over a wide band and then squeezes it,
  // so the glow is kept faint at the sides and the core narrow.
  const double stops[][2] = {{0.0, 0.0},   {0.2, 0.1},   {0.34, 0.45}, {0.44, 0.85}, {0.5, 1.0},
                             {0.56, 0.85}, {0.66, 0.45}, {0.8, 0.1},   {1.0, 0.0}};
  for (const auto& stop : stops) {
    Rgb colour = stop[1] >= 1.0 ? Rgb{1, 1, 1} : stop[1] >= 0.7 ? Mix(glow, core, 0.6) : glow;
    cairo_pattern_add_color_stop_rgba(across, stop[0], colour.r, colour.g, colour.b, stop[1]);
  }
  cairo_set_source(cr, across);
  cairo_paint(cr);
  cairo_pattern_destroy(across);
  // The white core line itself, narrow and solid.
  cairo_pattern_t* coreLine = cairo_pattern_create_linear(0, 0, kAcross, 0);
  cairo_pattern_add_color_stop_rgba(coreLine, 0.44, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(coreLine, 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(coreLine, 0.56, 1, 1, 1, 0);
  cairo_set_source(cr, coreLine);
  cairo_paint(cr);
  cairo_pattern_destroy(coreLine);
  // Along: full strength at the origin, fading towards the far end.
  cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, 0, kAlong);
  cairo_pattern_add_color_stop_rgba(along, 0.0, 0, 0, 0, 0.75);
  cairo_pattern_add_color_stop_rgba(along, 0.04, 0, 0, 0, 1.0);
  cairo_pattern_add_color_stop_rgba(along, 0.7, 0, 0, 0, 0.9);
  cairo_pattern_add_color_stop_rgba(along, 1.0, 0, 0, 0, 0.0);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source(cr, along);
  cairo_paint(cr);
  cairo_pattern_destroy(along);
  SaveSprite(canvas, relPath);
}

}  // namespace

void SaveBeamSet(const std::string& pathPrefix, Rgb core, Rgb glow) {
  // The game draws an up beam with the "d" picture and a down beam with "u";
  // each picture starts bright at the end where its beam leaves the source.
  SaveBeamTexture(pathPrefix + "u.png", kUp, core, glow);
  SaveBeamTexture(pathPrefix + "d.png", kDown, core, glow);
  SaveBeamTexture(pathPrefix + "l.png", kRight, core, glow);
  SaveBeamTexture(pathPrefix + "r.png", kLeft, core, glow);
}

void GenerateEffectPictures() {
  SaveBomb("cg/sys/bom1.png", RgbFrom255(226, 52, 60));
  SaveBomb("cg/sys/bom2.png", RgbFrom255(255, 120, 190));
  SaveBurst("cg/sys/burst1.png", RgbFrom255(255, 130, 40), RgbFrom255(230, 50, 50), 11);
  SaveBurst("cg/sys/burst2.png", RgbFrom255(255, 110, 200), RgbFrom255(170, 70, 230), 23);
  // The players' beams: white-hot core in a cyan glow.
  SaveBeamSet("cg/sys/laser_", RgbFrom255(210, 255, 255), RgbFrom255(60, 220, 255));
}

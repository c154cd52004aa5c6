// The side select: one backdrop per side with its lead, the flakes or stars
// that drift down over the free half, and a frame naming the story.
#include <cmath>
#include <string>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/draw_text.h"
#include "tools/assetgen/screen_common.h"
#include "tools/assetgen/screen_portrait.h"

namespace {

const Rgb kInk = {0.16, 0.1, 0.3};

struct SideScreen {
  const char* back;
  const char* frame;
  const char* title;     // the story's name on the plate
  const char* subtitle;  // its tagline
  Rgb plate;
  Rgb ground;
};

const SideScreen kSides[2] = {
    {"cg/sys/c_s_kab1.png", "cg/sys/c_s_wak1.png", "トメリ編", "雪の冬まつり大作戦！",
     RgbFrom255(230, 60, 70), RgbFrom255(238, 246, 255)},
    {"cg/sys/c_s_kab2.png", "cg/sys/c_s_wak2.png", "キソラ編", "星空ステージ大作戦！",
     RgbFrom255(236, 100, 190), RgbFrom255(120, 90, 170)},
};

// A string of round lanterns (winter) or star lamps (spring) across the sky.
void PaintGarland(cairo_t* cr, int side) {
  cairo_save(cr);
  SetColour(cr, RgbFrom255(60, 40, 70));
  cairo_set_line_width(cr, 2.5);
  cairo_move_to(cr, -10, 40);
  cairo_curve_to(cr, 200, 130, 440, 130, 650, 40);
  cairo_stroke(cr);
  cairo_restore(cr);
  for (int i = 0; i < 8; ++i) {
    double t = (i + 0.5) / 8;
    double x = -10 + 660 * t;
    // Point on the same curve (a cubic with symmetric handles).
    double y = 40 * (1 - t) * (1 - t) * (1 - t) + 3 * 130 * t * (1 - t) + 40 * t * t * t;
    if (side == 0) {
      PaintGlow(cr, x, y + 16, 30, RgbFrom255(255, 200, 120), 0.5);
      PaintPop(cr, [x, y](cairo_t* c) { TraceEllipse(c, x, y + 16, 13, 15); },
               i % 2 ? RgbFrom255(240, 70, 70) : RgbFrom255(255, 180, 60), {2, 3, true, 0.3});
    } else {
      PaintGlow(cr, x, y + 14, 28, RgbFrom255(255, 240, 180), 0.5);
      PaintPop(cr, [x, y](cairo_t* c) { TraceStar(c, x, y + 14, 14, 6, 5, 0); },
               i % 2 ? RgbFrom255(255, 220, 90) : RgbFrom255(255, 150, 210), {2, 2, true, 0.3});
    }
  }
}

void DrawBack(cairo_t* cr, int side) {
  const SideScreen& screen = kSides[side];
  PaintSideSky(cr, side, kScreenWidth, kScreenHeight, 21 + side);
  PaintGarland(cr, side);
  PaintPop(cr,
           [](cairo_t* c) {
             TraceEllipse(c, 160, 560, 420, 150);
             TraceEllipse(c, 560, 540, 300, 130);
           },
           screen.ground, {0, 8, false, 0.15});
  // The lead stands on the half without drifting sprites, facing the middle.
  cairo_save(cr);
  cairo_translate(cr, side == 0 ? 320 : 16, 48);
  cairo_scale(cr, 0.95, 0.95);
  DrawPortrait(cr, side == 0 ? TomeriPortrait() : KisoraPortrait(), Expression::kHappy, side == 1);
  cairo_restore(cr);
}

// A white pill centred on the frame's vertical middle line at height cy,
// sized to its text.
void DrawLabelPill(cairo_t* cr, double cy, const char* text, double pixelSize, Rgb colour) {
  cairo_save(cr);
  UseGothicFont(cr, pixelSize);
  double width = TextWidth(cr, text) + pixelSize * 2;
  double height = pixelSize * 1.8;
  PaintPop(cr,
           [=](cairo_t* c) {
             TraceRoundedRect(c, 320 - width / 2, cy - height / 2, width, height, height / 2);
           },
           {1, 1, 1}, {3, 3, false, 0.12});
  DrawOutlinedText(cr, 320 - TextWidth(cr, text) / 2, cy + pixelSize * 0.36, text, colour,
                   {1, 1, 1}, 3);
  cairo_restore(cr);
}

// A rounded border with a title band, the story's plate and the key hints,
// transparent in the middle so the drifting sprites show.
void DrawFrame(cairo_t* cr, int side) {
  const SideScreen& screen = kSides[side];
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kScreenWidth, kScreenHeight);
  TraceRoundedRect(cr, 14, 14, kScreenWidth - 28, kScreenHeight - 28, 28);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColour(cr, Darker(screen.plate, 0.35));
  cairo_fill(cr);
  cairo_new_path(cr);
  TraceRoundedRect(cr, 14, 14, kScreenWidth - 28, kScreenHeight - 28, 28);
  SetColour(cr, {1, 1, 1});
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_restore(cr);

  DrawLabelPill(cr, 28, "ストーリーをえらんでね", 24, Darker(screen.plate, 0.2));
  DrawLabelPill(cr, 458, "← → でえらんで　Z か Enter で決定！", 16, Darker(screen.plate, 0.2));

  // The story's name plate over the free half, low down.
  double plateX = side == 0 ? 40 : 360;
  PaintPop(cr, [plateX](cairo_t* c) { TraceRoundedRect(c, plateX, 350, 240, 84, 20); },
           screen.plate, {3.5, 5, true, 0.25});
  DrawBannerText(cr, plateX + 120, 392, screen.title, 36, {1, 1, 1}, kInk, 5);
  cairo_save(cr);
  UseGothicFont(cr, 18);
  DrawOutlinedText(cr, plateX + 120 - TextWidth(cr, screen.subtitle) / 2, 420, screen.subtitle,
                   {1, 1, 1}, kInk, 4);
  cairo_restore(cr);

  // The arrow towards the other story.
  double arrowX = side == 0 ? 606 : 34;
  double dir = side == 0 ? 1 : -1;
  PaintPop(
      cr,
      [arrowX, dir](cairo_t* c) {
        TracePolygon(c, {arrowX - 14 * dir, 210, arrowX + 14 * dir, 240, arrowX - 14 * dir, 270});
      },
      RgbFrom255(255, 220, 80), {3, 2, true, 0.3});
}

void DrawSnowflakeSprite(cairo_t* cr, double size) {
  double c = size / 2;
  PaintGlow(cr, c, c, c, {1, 1, 1}, 0.45);
  PaintSnowflake(cr, c, c, c * 0.8, RgbFrom255(90, 130, 200), 1.0);
  PaintSnowflake(cr, c, c, c * 0.72, {1, 1, 1}, 1.0);
}

void DrawStarSprite(cairo_t* cr, double size, Rgb colour) {
  double c = size / 2;
  PaintGlow(cr, c, c, c, colour, 0.5);
  PaintPop(cr, [c](cairo_t* p) { TraceStar(p, c, c * 1.04, c * 0.74, c * 0.32, 5, 0); }, colour,
           {1.5, 1.5, true, 0.3});
}

}  // namespace

void GenerateSideSelectPictures() {
  for (int side = 0; side < 2; ++side) {
    SaveScreenPicture(kSides[side].back, kScreenWidth, kScreenHeight,
                      [side](cairo_t* cr) { DrawBack(cr, side); });
    SaveScreenPicture(kSides[side].frame, kScreenWidth, kScreenHeight,
                      [side](cairo_t* cr) { DrawFrame(cr, side); });
  }
  SaveScreenPicture("cg/sys/c_s_sno1.png", 32, 32,
                    [](cairo_t* cr) { DrawSnowflakeSprite(cr, 32); });
  SaveScreenPicture("cg/sys/c_s_sno2.png", 20, 20,
                    [](cairo_t* cr) { DrawSnowflakeSprite(cr, 20); });
  SaveScreenPicture("cg/sys/c_s_win1.png", 32, 32,
                    [](cairo_t* cr) { DrawStarSprite(cr, 32, RgbFrom255(255, 226, 90)); });
  SaveScreenPicture("cg/sys/c_s_win2.png", 20, 20,
                    [](cairo_t* cr) { DrawStarSprite(cr, 20, RgbFrom255(255, 150, 220)); });
}

// HUD pieces (cg/sys): the status panels behind each player's lives and
// score, the laser gauge frames and bars, and the boss health bar.

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/draw_text.h"
#include "tools/assetgen/sprite_cast.h"
#include "tools/assetgen/sprite_common.h"

namespace {

// The status line text starts 40 px into player 1's panel and 12 px into
// player 2's, so each portrait sits at the panel's outer end.
constexpr int kPanelWidth = 292;
constexpr int kPanelHeight = 30;
// The gauge bar (100 x 10) lies 34 px into player 1's frame and 2 px into
// player 2's, 17 px down; the rest of the frame carries a label and an icon.
constexpr int kGaugeFrameWidth = 140;
constexpr int kGaugeFrameHeight = 30;
constexpr int kGaugeBarWidth = 100;
constexpr int kGaugeBarHeight = 10;
constexpr int kGaugeBarTop = 17;
// Boss bar: 500 x 22 (two pixels per hit point), its frame 2 px larger all round.
constexpr int kBossBarWidth = 500;
constexpr int kBossBarHeight = 22;

// A side's HUD styling: panel fill and a second accent.
struct HudStyle {
  Rgb panel;
  Rgb accent;
};
const HudStyle kHudStyles[2] = {{RgbFrom255(26, 40, 84), RgbFrom255(170, 220, 255)},
                                {RgbFrom255(50, 28, 88), RgbFrom255(255, 210, 250)}};

void PaintPortraitBadge(cairo_t* cr, double cx, double cy, const FigureLook& look,
                        const HudStyle& style) {
  PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, cx, cy, 13.5, 13.5); }, style.accent, {2.0});
  cairo_save(cr);
  cairo_new_path(cr);
  TraceEllipse(cr, cx, cy, 12, 12);
  cairo_clip(cr);
  cairo_translate(cr, cx - 14, cy - 13);
  cairo_scale(cr, 0.88, 0.88);
  DrawFigureHead(cr, look);
  cairo_restore(cr);
}

void SaveStatusPanel(const std::string& relPath, const FigureLook& look, bool portraitLeft,
                     const HudStyle& style) {
  Canvas canvas = NewCanvas(kPanelWidth, kPanelHeight);
  cairo_t* cr = canvas.cr;
  // A translucent band so the white score text reads over any floor.
  cairo_new_path(cr);
  TraceRoundedRect(cr, 1.5, 2.5, kPanelWidth - 3, kPanelHeight - 5, 11);
  SetColour(cr, style.panel, 0.72);
  cairo_fill_preserve(cr);
  SetColour(cr, look.outfit);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_new_path(cr);
  TraceRoundedRect(cr, 5, 5, kPanelWidth - 10, 4, 2);
  SetColour(cr, {1, 1, 1}, 0.14);
  cairo_fill(cr);
  PaintPortraitBadge(cr, portraitLeft ? 15 : kPanelWidth - 15, 15, look, style);
  SaveSprite(canvas, relPath);
}

void SaveGaugeFrame(const std::string& relPath, const FigureLook& look, bool barOnRight,
                    const HudStyle& style) {
  Canvas canvas = NewCanvas(kGaugeFrameWidth, kGaugeFrameHeight);
  cairo_t* cr = canvas.cr;
  double barX = barOnRight ? 34 : 2;
  // The trough the bar fills; its rim shows round the bar.
  PaintPop(cr,
           [&](cairo_t* c) {
             TraceRoundedRect(c, barX - 2, kGaugeBarTop - 2, kGaugeBarWidth + 4,
                              kGaugeBarHeight + 4, 4);
           },
           Darker(style.panel, 0.2), {2.0, 0.8, false});
  cairo_new_path(cr);
  TraceRoundedRect(cr, barX - 2, kGaugeBarTop - 2, kGaugeBarWidth + 4, kGaugeBarHeight + 4, 4);
  SetColour(cr, look.outfit);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The icon: a little beam bursting from a bomb, in the player's colour.
  double iconX = barOnRight ? 16 : kGaugeFrameWidth - 18;
  PaintGlow(cr, iconX, 17, 13, RgbFrom255(90, 230, 255), 0.6);
  PaintPop(
      cr, [&](cairo_t* c) { TraceEllipse(c, iconX, 19, 8.5, 8.5); }, look.outfit);
  PaintTwinkle(cr, iconX + 5, 11, 6, RgbFrom255(180, 250, 255));
  // The label over the trough.
  UseGothicFont(cr, 11);
  const std::string label = "レーザー";
  double labelX = barOnRight ? barX + 2 : barX + kGaugeBarWidth - TextWidth(cr, label) - 2;
  DrawOutlinedText(cr, labelX, 12, label, style.accent, Darker(style.panel, 0.3), 3);
  SaveSprite(canvas, relPath);
}

// A glossy bar: colour gradient along, highlight band on top, shade below.
void PaintGlossBar(cairo_t* cr, double width, double height, Rgb from, Rgb to) {
  cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, width, 0);
  cairo_pattern_add_color_stop_rgb(along, 0, from.r, from.g, from.b);
  cairo_pattern_add_color_stop_rgb(along, 1, to.r, to.g, to.b);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_set_source(cr, along);
  cairo_fill(cr);
  cairo_pattern_destroy(along);
  cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.65);
  cairo_pattern_add_color_stop_rgba(gloss, 0.4, 1, 1, 1, 0.1);
  cairo_pattern_add_color_stop_rgba(gloss, 0.6, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(gloss, 1, 0.1, 0, 0.2, 0.35);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);
}

void SaveGaugeBar(const std::string& relPath, Rgb from, Rgb to) {
  Canvas canvas = NewCanvas(kGaugeBarWidth, kGaugeBarHeight);
  PaintGlossBar(canvas.cr, kGaugeBarWidth, kGaugeBarHeight, from, to);
  SaveSprite(canvas, relPath);
}

void SaveBossBar() {
  Canvas bar = NewCanvas(kBossBarWidth, kBossBarHeight);
  PaintGlossBar(bar.cr, kBossBarWidth, kBossBarHeight, RgbFrom255(200, 20, 90),
                RgbFrom255(255, 120, 60));
  // Notches every 25 hits make the drain easy to read.
  SetColour(bar.cr, RgbFrom255(60, 0, 40), 0.35);
  for (int x = 50; x < kBossBarWidth; x += 50)
    cairo_rectangle(bar.cr, x - 1, 3, 2, kBossBarHeight - 6);
  cairo_fill(bar.cr);
  SaveSprite(bar, "cg/sys/boss_m.png");

  Canvas frame = NewCanvas(kBossBarWidth + 4, kBossBarHeight + 4);
  cairo_t* cr = frame.cr;
  cairo_new_path(cr);
  TraceRoundedRect(cr, 0.5, 0.5, kBossBarWidth + 3, kBossBarHeight + 3, 4);
  SetColour(cr, RgbFrom255(40, 20, 50), 0.85);
  cairo_fill_preserve(cr);
  SetColour(cr, RgbFrom255(255, 214, 90));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  SaveSprite(frame, "cg/sys/boss_m_w.png");
}

}  // namespace

void GenerateHudPictures() {
  // Files without a suffix are side kirane's (Tomeri leads), "2" side sova's
  // (Kisora leads); pl1 files always take player 1's layout.
  const FigureLook* leads[2][2] = {{&TomeriLook(), &KisoraLook()}, {&KisoraLook(), &TomeriLook()}};
  for (int side = 0; side < 2; ++side) {
    const std::string suffix = side == 0 ? "" : "2";
    const HudStyle& style = kHudStyles[side];
    SaveStatusPanel("cg/sys/pl1_st" + suffix + ".png", *leads[side][0], true, style);
    SaveStatusPanel("cg/sys/pl2_st" + suffix + ".png", *leads[side][1], false, style);
    SaveGaugeFrame("cg/sys/pl1_m_b" + suffix + ".png", *leads[side][0], true, style);
    SaveGaugeFrame("cg/sys/pl2_m_b" + suffix + ".png", *leads[side][1], false, style);
  }
  SaveGaugeBar("cg/sys/m_red.png", RgbFrom255(210, 20, 40), RgbFrom255(255, 110, 70));
  SaveGaugeBar("cg/sys/m_white.png", RgbFrom255(255, 255, 255), RgbFrom255(200, 250, 255));
  SaveBossBar();
}

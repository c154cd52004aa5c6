// The talk scenes' pictures: one portrait per character and expression the
// scenes name, the message window and its blinking next marker.
#include <string>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/screen_common.h"
#include "tools/assetgen/screen_portrait.h"

namespace {

struct PortraitFile {
  int side;
  const char* name;
  const PortraitLook& (*look)();
  Expression expression;
  bool facesRight;  // the leads stand on the left and look right, the others the other way
};

const PortraitFile kPortraitFiles[] = {
    {0, "tomeri1", TomeriPortrait, Expression::kNormal, true},
    {0, "tomeri2", TomeriPortrait, Expression::kHappy, true},
    {0, "tomeri3", TomeriPortrait, Expression::kSurprised, true},
    {0, "wasune1", WasunePortrait, Expression::kNormal, false},
    {0, "wasune2", WasunePortrait, Expression::kHappy, false},
    {0, "wasune3", WasunePortrait, Expression::kSurprised, false},
    {1, "kisora1", KisoraPortrait, Expression::kNormal, true},
    {1, "kisora2", KisoraPortrait, Expression::kHappy, true},
    {1, "kisora3", KisoraPortrait, Expression::kSurprised, true},
    {1, "kisora4", KisoraPortrait, Expression::kAngry, true},
    {1, "nyoru1", NyoruPortrait, Expression::kNormal, false},
    {1, "nyoru3", NyoruPortrait, Expression::kSurprised, false},
    {1, "nyoru4", NyoruPortrait, Expression::kAngry, false},
    {1, "p1", ProducerPortrait, Expression::kNormal, false},
};

// The lines are drawn without an edge in white, black, red, pink and magenta,
// so the panel is a mid-dark slate blue: light enough for black, dark enough
// for white, and far from the reds in hue.
void DrawMessageWindow(cairo_t* cr) {
  cairo_new_path(cr);
  TraceRoundedRect(cr, 3, 3, 634, 174, 18);
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 0, 180);
  cairo_pattern_add_color_stop_rgba(ramp, 0, 0.40, 0.44, 0.68, 0.9);
  cairo_pattern_add_color_stop_rgba(ramp, 1, 0.26, 0.30, 0.52, 0.9);
  cairo_set_source(cr, ramp);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(ramp);
  SetColour(cr, RgbFrom255(255, 255, 255));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_new_path(cr);
  TraceRoundedRect(cr, 8, 8, 624, 164, 14);
  SetColour(cr, RgbFrom255(40, 30, 80), 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Two small sparkles in the bottom-left corner, under the last text line.
  PaintTwinkle(cr, 22, 158, 9, RgbFrom255(255, 200, 90));
  PaintTwinkle(cr, 38, 166, 5, RgbFrom255(255, 150, 200));
}

// A plump downward arrow, bouncing in the game by its blink.
void DrawNextMarker(cairo_t* cr) {
  PaintGlow(cr, 20, 20, 20, RgbFrom255(255, 240, 160), 0.6);
  PaintPop(cr,
           [](cairo_t* c) {
             cairo_new_sub_path(c);
             cairo_move_to(c, 7, 12);
             cairo_curve_to(c, 7, 8, 10, 7, 13, 7);
             cairo_line_to(c, 27, 7);
             cairo_curve_to(c, 30, 7, 33, 8, 33, 12);
             cairo_line_to(c, 22, 31);
             cairo_curve_to(c, 21, 33, 19, 33, 18, 31);
             cairo_close_path(c);
           },
           RgbFrom255(240, 60, 90), {2.5, 2, true, 0.3});
}

}  // namespace

void GenerateTalkPictures() {
  for (const PortraitFile& file : kPortraitFiles) {
    SaveScreenPicture(
        SideFolder(file.side) + "talk/" + file.name + ".png", kPortraitWidth, kPortraitHeight,
        [&file](cairo_t* cr) { DrawPortrait(cr, file.look(), file.expression, file.facesRight); });
  }
  SaveScreenPicture("cg/kirane/talk/mes_win.png", 640, 180, DrawMessageWindow);
  SaveScreenPicture("cg/kirane/talk/next_m.png", 40, 40, DrawNextMarker);
}

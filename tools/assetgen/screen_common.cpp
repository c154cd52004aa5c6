// Shared pieces of the full-screen pictures.
#include "tools/assetgen/screen_common.h"

#include <cmath>
#include <filesystem>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/draw_text.h"

namespace {

// Set by BeginScreens and read by SaveScreenPicture and PaintAssetPicture, so BeginScreens must
// run before any picture is saved or painted.
std::string outRoot;
// Relative paths in the order they were saved; the contact sheet is built from this list.
std::vector<std::string> savedPaths;

}  // namespace

void BeginScreens(const std::string& outDir) {
  outRoot = outDir;
  // Clearing the list lets a second run start it afresh rather than appending to the last run.
  savedPaths.clear();
}

const std::vector<std::string>& SavedScreenPaths() { return savedPaths; }

void SaveScreenPicture(const std::string& relPath, int width, int height,
                       const std::function<void(cairo_t*)>& draw) {
  // Each picture gets its own canvas, and draw finishes before the canvas is saved.
  Canvas canvas = NewCanvas(width, height);
  draw(canvas.cr);
  SaveCanvas(canvas, outRoot, relPath);
  savedPaths.push_back(relPath);
}

// Any side other than 0 maps to the second folder.
std::string SideFolder(int side) { return side == 0 ? "cg/kirane/" : "cg/sova/"; }

void PaintVerticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom,
                           double alpha) {
  // The gradient runs in user space from y to y + h and ignores x, so the ramp spans exactly the
  // rectangle's height.
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(ramp, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(ramp, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, ramp);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(ramp);
}

void PaintSnowflake(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha) {
  cairo_save(cr);
  SetColour(cr, colour, alpha);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The line width is 16% of the radius but never below 1 px: radius 5 gives 1, radius 10 gives
  // 1.6.
  cairo_set_line_width(cr, std::max(1.0, radius * 0.16));
  for (int arm = 0; arm < 6; ++arm) {
    // The six arms are 60° apart. Each arm has two twigs branching 55% of the way out, at ±45°
    // from the arm and 32% of the radius long. All arms and twigs are stroked together at the end.
    double a = arm * M_PI / 3;
    double dx = std::cos(a), dy = std::sin(a);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + dx * radius, cy + dy * radius);
    // Two little twigs on each arm.
    double bx = cx + dx * radius * 0.55, by = cy + dy * radius * 0.55;
    for (double side : {-1.0, 1.0}) {
      double ta = a + side * M_PI / 4;
      cairo_move_to(cr, bx, by);
      cairo_line_to(cr, bx + std::cos(ta) * radius * 0.32, by + std::sin(ta) * radius * 0.32);
    }
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintSideSky(cairo_t* cr, int side, double width, double height, uint32_t seed) {
  // A fresh Dice per call makes each sky repeatable for a given seed.
  Dice dice(seed);
  if (side == 0) {
    PaintVerticalGradient(cr, 0, 0, width, height, RgbFrom255(36, 58, 120),
                          RgbFrom255(120, 170, 220));
    // The number of dots grows with area: a 640 x 480 sky gets 307200 / 2400 = 128 snow dots on
    // side 0, and 307200 / 3200 = 96 twinkles on side 1.
    for (int i = 0; i < int(width * height / 2400); ++i) {
      double x = dice.Uniform(0, width), y = dice.Uniform(0, height);
      double r = dice.Uniform(1.0, 3.2);
      SetColour(cr, RgbFrom255(255, 255, 255), dice.Uniform(0.35, 0.85));
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  } else {
    PaintVerticalGradient(cr, 0, 0, width, height, RgbFrom255(44, 30, 96),
                          RgbFrom255(196, 140, 214));
    for (int i = 0; i < int(width * height / 3200); ++i) {
      // Stars are kept to the top 85% of the height.
      double x = dice.Uniform(0, width), y = dice.Uniform(0, height * 0.85);
      double r = dice.Uniform(2, 7);
      PaintTwinkle(cr, x, y, r, RgbFrom255(255, 246, 210), dice.Uniform(0.5, 1.0));
    }
  }
}

void DrawBannerText(cairo_t* cr, double cx, double baselineY, const std::string& utf8,
                    double pixelSize, Rgb fill, Rgb outline, double outlineWidth) {
  cairo_save(cr);
  UseGothicFont(cr, pixelSize);
  // x is the left edge that centres the measured text on cx; the font must be set before
  // measuring.
  double x = cx - TextWidth(cr, utf8) / 2;
  // The shadow offset is half the outline width plus 2, so an outline width of 7 shifts it 5.5 px.
  double drop = outlineWidth * 0.5 + 2;
  // Drop shadow down-right, away from the light.
  cairo_new_path(cr);
  cairo_move_to(cr, x + drop, baselineY + drop);
  cairo_text_path(cr, utf8.c_str());
  SetColour(cr, RgbFrom255(20, 10, 40), 0.45);
  // Stroking at the outline's full width and then filling gives the shadow the same silhouette as
  // the outlined lettering.
  cairo_set_line_width(cr, outlineWidth * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  // A thin ink rim round the outline (so a light outline still has an edge),
  // the outline, then the fill lit from the top.
  cairo_new_path(cr);
  cairo_move_to(cr, x, baselineY);
  cairo_text_path(cr, utf8.c_str());
  // The rim is 5 px wider than the outline, 2.5 px on each side, and is drawn first so the outline
  // covers all but its edge.
  SetColour(cr, InkFor(outline));
  cairo_set_line_width(cr, outlineWidth * 2 + 5);
  cairo_stroke_preserve(cr);
  SetColour(cr, outline);
  cairo_set_line_width(cr, outlineWidth * 2);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* ramp =
      cairo_pattern_create_linear(0, baselineY - pixelSize * 0.9, 0, baselineY + pixelSize * 0.1);
  Rgb light = Lighter(fill, 0.5);
  Rgb shade = Darker(fill, 0.15);
  cairo_pattern_add_color_stop_rgb(ramp, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(ramp, 0.48, fill.r, fill.g, fill.b);
  cairo_pattern_add_color_stop_rgb(ramp, 1, shade.r, shade.g, shade.b);
  cairo_set_source(cr, ramp);
  // Stroking the fill as well thickens the strokes of the face into a bold.
  cairo_set_line_width(cr, pixelSize * 0.04);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
  cairo_restore(cr);
}

void PaintAssetPicture(cairo_t* cr, const std::string& relPath, double x, double y, double scale) {
  // The sprite is read back from the asset folder, so it must already have been written in this
  // run.
  cairo_surface_t* picture =
      cairo_image_surface_create_from_png((std::filesystem::path(outRoot) / relPath).c_str());
  if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  // The surface is destroyed on both branches, including when loading failed.
  cairo_surface_destroy(picture);
}

void PaintBomb(cairo_t* cr, double x, double y, Rgb body, double sparkRadius) {
  // Body radius 24; the fuse curves from (x+12, y−20) to (x+30, y−38), and the spark sits just
  // past its end.
  PaintPop(cr, [x, y](cairo_t* c) { TraceEllipse(c, x, y, 24, 24); }, body, {3, 4, true, 0.3});
  cairo_save(cr);
  SetColour(cr, RgbFrom255(120, 80, 40));
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, x + 12, y - 20);
  cairo_curve_to(cr, x + 18, y - 32, x + 26, y - 28, x + 30, y - 38);
  cairo_stroke(cr);
  cairo_restore(cr);
  PaintTwinkle(cr, x + 31, y - 40, sparkRadius, RgbFrom255(255, 220, 90));
}

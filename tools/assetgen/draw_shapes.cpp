// The house drawing style: flat fill, one shade, one highlight, a dark outline.
#include "tools/assetgen/draw_shapes.h"

#include <algorithm>
#include <cmath>

void PaintPop(cairo_t* cr, const PathTracer& trace, Rgb base, const PopStyle& style) {
  cairo_save(cr);
  // The outline goes down first at twice its width and the fill covers its
  // inner half: a shape made of overlapping pieces (a cloud of puffs) gets one
  // outline round the whole, with no seams inside.
  if (style.outline > 0) {
    cairo_new_path(cr);
    trace(cr);
    SetColour(cr, InkFor(base));
    cairo_set_line_width(cr, 2 * style.outline);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  trace(cr);
  double x1, y1, x2, y2;
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  double w = x2 - x1;
  double h = y2 - y1;
  cairo_clip(cr);

  // Shade everywhere, then the lit face shifted towards the light: what stays
  // uncovered is the crescent on the far side.
  SetColour(cr, Darker(base, style.shadeAmount));
  cairo_paint(cr);
  double offset =
      style.shadeOffset >= 0 ? style.shadeOffset : std::clamp(0.16 * std::min(w, h), 0.8, 3.0);
  // The light comes from the top-left of the finished picture, so the offset
  // is fixed in device space and turned into the caller's (maybe mirrored) space.
  double lx = -1, ly = -1;
  cairo_device_to_user_distance(cr, &lx, &ly);
  cairo_save(cr);
  cairo_translate(cr, lx * offset, ly * offset);
  trace(cr);
  SetColour(cr, base);
  cairo_fill(cr);
  cairo_restore(cr);

  if (style.highlight) {
    double cx = (x1 + x2) / 2 + lx * 0.2 * w;
    double cy = (y1 + y2) / 2 + ly * 0.22 * h;
    cairo_new_path(cr);
    TraceEllipse(cr, cx, cy, std::max(0.7, 0.15 * w), std::max(0.5, 0.1 * h));
    SetColour(cr, Lighter(base, 0.45));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void PaintFlat(cairo_t* cr, const PathTracer& trace, Rgb colour, double outline, double alpha) {
  cairo_save(cr);
  cairo_new_path(cr);
  trace(cr);
  SetColour(cr, colour, alpha);
  if (outline > 0) {
    cairo_fill_preserve(cr);
    SetColour(cr, InkFor(colour), alpha);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void TraceEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void TraceRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  double r = std::min(radius, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void TraceStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
               double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double radius = (i % 2 == 0) ? outer : inner;
    double angle = turn - M_PI / 2 + i * M_PI / points;
    cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
  }
  cairo_close_path(cr);
}

void TracePolygon(cairo_t* cr, std::initializer_list<double> xy) {
  cairo_new_sub_path(cr);
  for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2) {
    cairo_line_to(cr, *it, *(it + 1));
  }
  cairo_close_path(cr);
}

void PaintGlow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, alpha);
  cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
  cairo_save(cr);
  cairo_set_source(cr, glow);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(glow);
}

void PaintGroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double strength) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  PaintGlow(cr, 0, 0, 1, RgbFrom255(20, 10, 40), strength);
  cairo_restore(cr);
}

void PaintTwinkle(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha) {
  PaintGlow(cr, cx, cy, radius * 0.9, colour, 0.45 * alpha);
  cairo_save(cr);
  cairo_new_path(cr);
  double t = radius * 0.18;
  cairo_move_to(cr, cx, cy - radius);
  cairo_curve_to(cr, cx + t, cy - t, cx + t, cy - t, cx + radius, cy);
  cairo_curve_to(cr, cx + t, cy + t, cx + t, cy + t, cx, cy + radius);
  cairo_curve_to(cr, cx - t, cy + t, cx - t, cy + t, cx - radius, cy);
  cairo_curve_to(cr, cx - t, cy - t, cx - t, cy - t, cx, cy - radius);
  cairo_close_path(cr);
  SetColour(cr, Lighter(colour, 0.5), alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

cairo_surface_t* RenderSurface(int width, int height, const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

void PaintHalo(cairo_t* cr, cairo_surface_t* picture, Rgb colour, double radius, double alpha) {
  cairo_save(cr);
  SetColour(cr, colour, alpha);
  // Sixteen offsets round a circle are plenty for the small radii used on sprites.
  for (int i = 0; i < 16; ++i) {
    double angle = i * M_PI / 8;
    cairo_mask_surface(cr, picture, radius * std::cos(angle), radius * std::sin(angle));
  }
  cairo_restore(cr);
}

void PaintWashed(cairo_t* cr, cairo_surface_t* picture, Rgb colour, double amount) {
  cairo_save(cr);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
  // Washing with the picture's own alpha as the mask keeps the silhouette.
  SetColour(cr, colour, amount);
  cairo_mask_surface(cr, picture, 0, 0);
  cairo_restore(cr);
}

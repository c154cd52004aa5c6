// Canvases and colours for the picture generators.
#include "tools/assetgen/draw_canvas.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tools/assetgen/png_write.h"

// Divides each 0..255 component by 255, so 255 gives 1.0 and 51 gives 0.2; nothing clamps, so
// inputs outside 0..255 land outside 0..1.
Rgb RgbFrom255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// When t is outside 0..1, the result goes past a or b instead of stopping at them.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }

// Blends towards a dark blue-violet rather than black, so shading keeps a cool tint.
Rgb Darker(Rgb c, double t) { return Mix(c, RgbFrom255(30, 20, 50), t); }

// At 0.82 the ink keeps 18% of the base colour, so each fill gets its own slightly tinted outline.
Rgb InkFor(Rgb c) { return Darker(c, 0.82); }

void SetColour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

Canvas NewCanvas(int width, int height) {
  Canvas canvas;
  canvas.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  canvas.cr = cairo_create(canvas.surface);
  canvas.width = width;
  canvas.height = height;
  // Every canvas starts with round joins and caps, so strokes and their ends come out soft.
  cairo_set_line_join(canvas.cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(canvas.cr, CAIRO_LINE_CAP_ROUND);
  return canvas;
}

void FreeCanvas(Canvas& canvas) {
  if (canvas.cr) cairo_destroy(canvas.cr);
  if (canvas.surface) cairo_surface_destroy(canvas.surface);
  // Resetting to nulls means a second free, or a save after a free, finds nothing to destroy.
  canvas = Canvas{};
}

void SaveCanvas(Canvas& canvas, const std::string& outDir, const std::string& relPath) {
  std::filesystem::path path = std::filesystem::path(outDir) / relPath;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // Flushing makes cairo's pending drawing reach the pixel memory before the PNG writer reads it.
  cairo_surface_flush(canvas.surface);
  if (!WriteFastLoadingPng(canvas.surface, path.string())) {
    // A picture the game would miss must fail the build, not pass silently.
    std::fprintf(stderr, "fuzepop-assetgen: cannot write %s\n", path.c_str());
    std::exit(1);
  }
  FreeCanvas(canvas);
}

uint32_t Dice::Next() {
  // xorshift32: tiny, fast and the same on every platform.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// Dividing by 2^32 keeps the fraction below 1, so the value stays under hi; Next() = 2^31 gives
// the midpoint of lo and hi.
double Dice::Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }

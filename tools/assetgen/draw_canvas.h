// Drawing surfaces and colours shared by every picture generator: a canvas is
// a cairo ARGB surface with its context, saved as an RGBA PNG below the asset
// folder. Everything here is deterministic (no clocks, no system randomness).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

// A colour with components 0..1.
struct Rgb {
  double r, g, b;
};

Rgb RgbFrom255(int r, int g, int b);
// Linear blend: t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // towards white
Rgb Darker(Rgb c, double t);   // towards the house ink colour
// The dark ink of outlines: a deep blue-violet rather than black, so outlines
// stay friendly next to bright colours.
Rgb InkFor(Rgb c);
void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

struct Canvas {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  int width = 0;
  int height = 0;
};

// A fully transparent canvas of the given size.
Canvas NewCanvas(int width, int height);
void FreeCanvas(Canvas& canvas);
// Writes the canvas to outDir/relPath (folders are created) and frees it.
void SaveCanvas(Canvas& canvas, const std::string& outDir, const std::string& relPath);

// A small seeded generator for scattered details (stars, snow, sparks), so
// that every run draws the same picture.
struct Dice {
  uint32_t state;
  explicit Dice(uint32_t seed) : state(seed * 2654435761u + 1u) {}
  uint32_t Next();
  double Uniform(double lo, double hi);  // lo <= value < hi
};

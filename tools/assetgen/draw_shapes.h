// The house drawing style: flat colour, one shade on the side away from the
// top-left light, one highlight spot, and a dark outline. Shapes are given as
// path tracers so the same shape can be filled, clipped and outlined; the
// light stays top-left even when the caller mirrors the drawing.
#pragma once

#include <cairo.h>

#include <functional>
#include <initializer_list>

#include "tools/assetgen/draw_canvas.h"

// Adds sub-paths to the current path of cr; must not fill or stroke.
using PathTracer = std::function<void(cairo_t*)>;

struct PopStyle {
  double outline = 1.5;       // outline width outside the shape, in pixels; 0 for none
  double shadeOffset = -1;    // how far the lit face is pushed towards the light; < 0 picks by size
  bool highlight = true;      // the light spot near the top-left
  double shadeAmount = 0.32;  // how much darker the shade is than the base
};

// Fills the traced shape in the house style.
void PaintPop(cairo_t* cr, const PathTracer& trace, Rgb base, const PopStyle& style = {});
// Fills the traced shape with one colour, optionally outlined in its ink colour.
void PaintFlat(cairo_t* cr, const PathTracer& trace, Rgb colour, double outline = 0,
               double alpha = 1.0);

// Path builders (each adds one closed sub-path).
void TraceEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void TraceRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void TraceStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
               double turn);
// Closed polygon through the given points (x0, y0, x1, y1, ...).
void TracePolygon(cairo_t* cr, std::initializer_list<double> xy);

// A soft ellipse shadow on the ground (darkest in the middle, fading out).
void PaintGroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry,
                       double strength = 0.35);
// A four-pointed twinkle with a soft glow.
void PaintTwinkle(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha = 1.0);
// A soft round glow: colour at the centre fading to transparent at radius.
void PaintGlow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha);

// Offscreen drawing: a transparent surface of the given size drawn by draw;
// the caller destroys it.
cairo_surface_t* RenderSurface(int width, int height, const std::function<void(cairo_t*)>& draw);
// Paints the picture's silhouette in colour, spread by radius pixels all round,
// beneath where the picture itself will go (an outline glow).
void PaintHalo(cairo_t* cr, cairo_surface_t* picture, Rgb colour, double radius,
               double alpha = 1.0);
// Paints the picture, then washes it with colour by amount (0..1) inside its
// own silhouette only.
void PaintWashed(cairo_t* cr, cairo_surface_t* picture, Rgb colour, double amount);

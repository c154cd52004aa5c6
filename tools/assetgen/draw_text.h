// Text in pictures: the IPAGothic face through fontconfig and FreeType, with
// fixed rendering options so every run gives the same pixels. Bold looks come
// from a thick outline under the fill.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/draw_canvas.h"

// Makes IPAGothic at pixelSize the current font of cr.
void UseGothicFont(cairo_t* cr, double pixelSize);
// Advance width of the text in the current font.
double TextWidth(cairo_t* cr, const std::string& utf8);
// Text with its left end at x and its baseline at baselineY: the outline
// (outlineWidth pixels wide, round joins) first, the fill over it.
void DrawOutlinedText(cairo_t* cr, double x, double baselineY, const std::string& utf8, Rgb fill,
                      Rgb outline, double outlineWidth);
// Plain filled text, for labels.
void DrawPlainText(cairo_t* cr, double x, double baselineY, const std::string& utf8, Rgb fill);

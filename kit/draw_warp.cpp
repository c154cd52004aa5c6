// Warped image draws: a picture mapped onto a quadrilateral by two affine
// triangles, and the rotated-and-scaled draw that builds on it.
//
// Corner coordinates are continuous: integer (x, y) is the top-left corner of
// pixel (x, y), so a quad with corners on a rectangle covers exactly the
// pixels DrawImageStretched covers for it. Each destination pixel shows the
// source pixel under its centre (the kit's one sampling rule). Corners whose
// sides cross simply give triangles of the other orientation: the picture
// comes out mirrored.
#include <algorithm>
#include <cmath>

#include "kit/images.h"
#include "kit/kit.h"
#include "kit/pixels.h"

namespace {

struct Point {
  double x;
  double y;
};

// a * x + b * y + c >= 0 on the inner side (and on the edge itself).
struct Edge {
  double a;
  double b;
  double c;
};

// One triangle of the quad: its edges, and the affine map from a destination
// point to the image point it shows.
struct Triangle {
  bool valid = false;
  Edge edges[3];
  double ux, uy, u0;  // source x = ux * x + uy * y + u0
  double vx, vy, v0;  // source y = vx * x + vy * y + v0
};

double Cross(Point o, Point p, Point q) {
  return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
}

Triangle MakeTriangle(const Point dst[3], const Point src[3]) {
  Triangle t;
  double area = Cross(dst[0], dst[1], dst[2]);
  if (std::abs(area) < 1e-9) return t;
  double side = area > 0 ? 1.0 : -1.0;
  for (int k = 0; k < 3; ++k) {
    Point p = dst[k];
    Point q = dst[(k + 1) % 3];
    t.edges[k] = {side * -(q.y - p.y), side * (q.x - p.x),
                  side * ((q.y - p.y) * p.x - (q.x - p.x) * p.y)};
  }
  // Solve source = M * (dst - dst0) + src0 from the two other corners.
  double d1x = dst[1].x - dst[0].x, d1y = dst[1].y - dst[0].y;
  double d2x = dst[2].x - dst[0].x, d2y = dst[2].y - dst[0].y;
  double s1x = src[1].x - src[0].x, s1y = src[1].y - src[0].y;
  double s2x = src[2].x - src[0].x, s2y = src[2].y - src[0].y;
  t.ux = (s1x * d2y - s2x * d1y) / area;
  t.uy = (s2x * d1x - s1x * d2x) / area;
  t.vx = (s1y * d2y - s2y * d1y) / area;
  t.vy = (s2y * d1x - s1y * d2x) / area;
  t.u0 = src[0].x - t.ux * dst[0].x - t.uy * dst[0].y;
  t.v0 = src[0].y - t.vx * dst[0].x - t.vy * dst[0].y;
  t.valid = true;
  return t;
}

// The pixels [first, last] of a row (pixel centres at y = centreY) inside the
// triangle; empty when first > last.
struct Span {
  int first;
  int last;
};

Span RowSpan(const Triangle& t, double centreY, int width) {
  Span span{0, width - 1};
  if (!t.valid) return {1, 0};
  for (const Edge& e : t.edges) {
    double k = e.b * centreY + e.c;
    if (e.a == 0) {
      if (k < 0) return {1, 0};
      continue;
    }
    // The edge's x as a pixel index, clamped near the row so the conversion
    // stays in range even for edges that are almost level.
    double bound = std::clamp(-k / e.a - 0.5, -1.0, static_cast<double>(width));
    if (e.a > 0) {
      span.first = std::max(span.first, static_cast<int>(std::ceil(bound)));
    } else {
      span.last = std::min(span.last, static_cast<int>(std::floor(bound)));
    }
  }
  return span;
}

// The nudge makes a centre that maps exactly onto a pixel boundary, but comes
// out a hair short in floating point, pick the pixel that starts there.
constexpr double kNudge = 1e-7;

// The source point moves by a fixed step per pixel along a row. Clamping
// before the conversion keeps rounding at the picture's own edges inside it,
// and turns floor into a plain truncation.
void DrawSpan(const kit::Surface& image, const Triangle& t, int y, Span span, bool useAlpha) {
  if (span.first > span.last) return;
  kit::BackBuffer& screen =
      kit::backBufferFor(span.first, y, int64_t{span.last} + 1, y + 1, !useAlpha);
  uint32_t* row = &screen.pixels[static_cast<size_t>(y) * screen.width];
  const double centreY = y + 0.5;
  const double firstX = span.first + 0.5;
  double u = t.ux * firstX + t.uy * centreY + t.u0 + kNudge;
  double v = t.vx * firstX + t.vy * centreY + t.v0 + kNudge;
  const double lastU = image.width - 1;
  const double lastV = image.height - 1;
  for (int x = span.first; x <= span.last; ++x) {
    int column = static_cast<int>(std::clamp(u, 0.0, lastU));
    int line = static_cast<int>(std::clamp(v, 0.0, lastV));
    kit::PutImagePixel(row[x], image.pixels[static_cast<size_t>(line) * image.width + column],
                       useAlpha);
    u += t.ux;
    v += t.vx;
  }
}

// The image's corners top-left, top-right, bottom-right, bottom-left land on
// corners[0..3]. A pixel on the shared diagonal belongs to the first triangle,
// so no pixel is drawn twice.
void DrawWarped(const kit::Surface& image, const Point corners[4], bool useAlpha) {
  constexpr double kFarOff = 1e7;
  for (int k = 0; k < 4; ++k) {
    if (!std::isfinite(corners[k].x) || !std::isfinite(corners[k].y) ||
        std::abs(corners[k].x) > kFarOff || std::abs(corners[k].y) > kFarOff) {
      return;
    }
  }
  double w = image.width;
  double h = image.height;
  const Point firstDst[3] = {corners[0], corners[1], corners[2]};
  const Point firstSrc[3] = {{0, 0}, {w, 0}, {w, h}};
  const Point secondDst[3] = {corners[0], corners[2], corners[3]};
  const Point secondSrc[3] = {{0, 0}, {w, h}, {0, h}};
  Triangle first = MakeTriangle(firstDst, firstSrc);
  Triangle second = MakeTriangle(secondDst, secondSrc);

  double top = corners[0].y;
  double bottom = corners[0].y;
  for (int k = 1; k < 4; ++k) {
    top = std::min(top, corners[k].y);
    bottom = std::max(bottom, corners[k].y);
  }
  int firstRow = std::max(0, static_cast<int>(std::floor(top)));
  int lastRow = std::min(kit::backBufferHeight() - 1, static_cast<int>(std::ceil(bottom)));
  for (int y = firstRow; y <= lastRow; ++y) {
    double centreY = y + 0.5;
    Span a = RowSpan(first, centreY, kit::backBufferWidth());
    Span b = RowSpan(second, centreY, kit::backBufferWidth());
    DrawSpan(image, first, y, a, useAlpha);
    if (a.first > a.last) {
      DrawSpan(image, second, y, b, useAlpha);
    } else {
      DrawSpan(image, second, y, {b.first, std::min(b.last, a.first - 1)}, useAlpha);
      DrawSpan(image, second, y, {std::max(b.first, a.last + 1), b.last}, useAlpha);
    }
  }
}

}  // namespace

void DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image,
                   int trans) {
  const kit::Surface* found = kit::FindImage(image);
  if (found == nullptr) return;
  const Point corners[4] = {{static_cast<double>(x1), static_cast<double>(y1)},
                            {static_cast<double>(x2), static_cast<double>(y2)},
                            {static_cast<double>(x3), static_cast<double>(y3)},
                            {static_cast<double>(x4), static_cast<double>(y4)}};
  DrawWarped(*found, corners, trans != 0);
}

// Positive angles turn clockwise on screen (y points down). flip mirrors the
// picture within its own frame before it is placed.
void DrawImageRotated(int x, int y, int cx, int cy, double scaleX, double scaleY, double angle,
                      int image, int trans, int flip) {
  const kit::Surface* found = kit::FindImage(image);
  if (found == nullptr) return;
  double c = std::cos(angle);
  double s = std::sin(angle);
  auto place = [&](double px, double py) {
    double dx = (px - cx) * scaleX;
    double dy = (py - cy) * scaleY;
    return Point{x + c * dx - s * dy, y + s * dx + c * dy};
  };
  double w = found->width;
  double h = found->height;
  Point topLeft = place(0, 0), topRight = place(w, 0);
  Point bottomRight = place(w, h), bottomLeft = place(0, h);
  if (flip != 0) {
    const Point mirrored[4] = {topRight, topLeft, bottomLeft, bottomRight};
    DrawWarped(*found, mirrored, trans != 0);
  } else {
    const Point corners[4] = {topLeft, topRight, bottomRight, bottomLeft};
    DrawWarped(*found, corners, trans != 0);
  }
}

// The arena of one side: 19 block tiles (cg/<side>/block) and the floor
// picture behind everything (cg/<side>/kabe/kabe1.png). Winter festival
// blocks on kirane (ice bricks, presents, lanterns, snowy crates), spring
// night blocks on sova (crystals, star lamps, flower boxes, moon tiles).
#include <cmath>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/sprite_common.h"

namespace {

// The floor picture is this size; its rows and columns are counted in kCell steps.
constexpr int kArenaWidth = 640;
constexpr int kArenaHeight = 480;
// Sizes both recipe tables; entry i is saved as block(i+1).png.
constexpr int kBlockCount = 19;

// Shared by PaintSnowCap, the pine tree's snow and the lamp's small cap.
const Rgb kSnow = RgbFrom255(248, 252, 255);

// Selects the Paint* function that PaintBlock calls for a recipe.
enum class Painter {
  kGemTile,
  kBricks,
  kPresent,
  kCrate,
  kLamp,
  kCrystal,
  kTree,
  kFlowerBox,
  kEmblem,
  kHedge,
  kBarrel
};
// kNone makes PaintEmblem draw nothing.
enum class Emblem { kNone, kSnowflake, kStar, kMoon, kHeart };

// Only some painters read the flags. snowCap is used by bricks, crate, lamp, crystal, emblem
// block, hedge and barrel, and by the tree, where it chooses a snowy pine over a blossom tree.
// emblem is used by present, crate, crystal, emblem block and barrel, and by the lamp, where kStar
// chooses a star lamp over a lantern.
struct BlockRecipe {
  Painter painter;
  Rgb main;
  Rgb second;
  bool snowCap;
  Emblem emblem;
};

// A flat top from x 8 to 24 at y 1.5 with rounded ends, and a wavy lower edge dipping to about y
// 10. It is painted after the block so it covers the top.
void PaintSnowCap(cairo_t* cr) {
  PaintPop(cr,
           [](cairo_t* c) {
             cairo_new_sub_path(c);
             cairo_move_to(c, 1.5, 8);
             cairo_curve_to(c, 1.5, 2.5, 4, 1.5, 8, 1.5);
             cairo_line_to(c, 24, 1.5);
             cairo_curve_to(c, 28, 1.5, 30.5, 2.5, 30.5, 7);
             cairo_curve_to(c, 29, 9.5, 27, 6.5, 25, 8.5);
             cairo_curve_to(c, 23, 11, 20, 7, 17, 8.5);
             cairo_curve_to(c, 13, 10.5, 11, 6.5, 8, 8);
             cairo_curve_to(c, 5, 10, 3, 7.5, 1.5, 8);
             cairo_close_path(c);
           },
           kSnow, {1.0, 1.2, true, 0.18});
}

void PaintEmblem(cairo_t* cr, Emblem emblem, double cx, double cy, double size, Rgb colour) {
  switch (emblem) {
    // Three lines through the centre at 90°, 150° and 210°, each reaching size both ways, make six
    // arms 60° apart. A centre dot is painted over them.
    case Emblem::kSnowflake:
      cairo_save(cr);
      SetColour(cr, colour);
      cairo_set_line_width(cr, 1.6);
      for (int i = 0; i < 3; ++i) {
        double angle = i * M_PI / 3 + M_PI / 2;
        double dx = size * std::cos(angle), dy = size * std::sin(angle);
        cairo_move_to(cr, cx - dx, cy - dy);
        cairo_line_to(cr, cx + dx, cy + dy);
      }
      cairo_stroke(cr);
      cairo_restore(cr);
      PaintFlat(
          cr, [&](cairo_t* c) { TraceEllipse(c, cx, cy, 1.8, 1.8); }, colour);
      break;
    case Emblem::kStar:
      PaintPop(cr, [&](cairo_t* c) { TraceStar(c, cx, cy + 0.5, size, size * 0.45, 5, 0); }, colour,
               {1.0, 0.8, false});
      break;
    case Emblem::kMoon:
      PaintPop(cr,
               [&](cairo_t* c) {
                 cairo_new_sub_path(c);
                 // The outer arc runs from 0.3π round the left side to 1.7π. The inner arc (radius
                 // 0.8*size, centre shifted right and up) runs back the other way, cutting a
                 // crescent that opens to the right.
                 cairo_arc(c, cx, cy, size, 0.3 * M_PI, 1.7 * M_PI);
                 cairo_arc_negative(c, cx + size * 0.45, cy - size * 0.1, size * 0.8, 1.55 * M_PI,
                                    0.45 * M_PI);
                 cairo_close_path(c);
               },
               colour, {1.0, 0.8, false});
      break;
    case Emblem::kHeart:
      PaintPop(cr,
               [&](cairo_t* c) {
                 cairo_new_sub_path(c);
                 // Starts at the bottom point and draws two mirrored curves that meet at the notch
                 // 0.4*size above the centre.
                 cairo_move_to(c, cx, cy + size);
                 cairo_curve_to(c, cx - size * 1.4, cy, cx - size * 0.8, cy - size * 1.1, cx,
                                cy - size * 0.4);
                 cairo_curve_to(c, cx + size * 0.8, cy - size * 1.1, cx + size * 1.4, cy, cx,
                                cy + size);
                 cairo_close_path(c);
               },
               colour, {1.0, 0.8, false});
      break;
    case Emblem::kNone:
      break;
  }
}

// The second colour fills the cell as mortar. Four rows of 14 by 6 bricks follow, 8 px apart, with
// odd rows shifted 8 left so the joints stagger. Example: row 1 places bricks at x -7, 9 and 25. A
// brick is lighter where (row+col)%3 == 0, which scatters lighter bricks diagonally.
void PaintBricks(cairo_t* cr, const BlockRecipe& recipe) {
  PaintFlat(
      cr, [](cairo_t* c) { cairo_rectangle(c, 0, 0, kCell, kCell); }, recipe.second);
  for (int row = 0; row < 4; ++row) {
    double offset = (row % 2) ? -8 : 0;
    for (int col = 0; col < 3; ++col) {
      double x = offset + col * 16 + 1, y = row * 8 + 1;
      Rgb tone = ((row + col) % 3 == 0) ? Lighter(recipe.main, 0.12) : recipe.main;
      PaintPop(cr, [&](cairo_t* c) { TraceRoundedRect(c, x, y, 14, 6, 1.5); }, tone,
               {0.0, 1.2, true, 0.28});
    }
  }
}

// Layers: box, the optional 2 by 2 emblem grid, lid, then both ribbon bands. The bow loops and
// knot come last so they sit on the lid.
void PaintPresent(cairo_t* cr, const BlockRecipe& recipe) {
  PaintPop(
      cr, [](cairo_t* c) { TraceRoundedRect(c, 2, 7, 28, 23.5, 2.5); }, recipe.main);
  if (recipe.emblem != Emblem::kNone) {
    for (int i = 0; i < 4; ++i) {
      // i%2 picks the column (x 7 or 25) and i/2 picks the row (y 13 or 24).
      PaintEmblem(cr, recipe.emblem, 7 + (i % 2) * 18, 13 + (i / 2) * 11, 2.2,
                  Lighter(recipe.second, 0.4));
    }
  }
  PaintPop(
      cr, [](cairo_t* c) { TraceRoundedRect(c, 1, 6, 30, 6, 2); }, Lighter(recipe.main, 0.1));
  PaintFlat(
      cr, [](cairo_t* c) { cairo_rectangle(c, 13.5, 6, 5, 24.5); }, recipe.second, 0.8);
  PaintFlat(
      cr, [](cairo_t* c) { cairo_rectangle(c, 2, 16.5, 28, 4); }, recipe.second, 0.8);
  for (double side : {-1.0, 1.0}) {
    PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, 16 + side * 4.5, 4, 4.5, 3); }, recipe.second,
             {1.0, 0.8, false});
  }
  PaintPop(cr, [](cairo_t* c) { TraceEllipse(c, 16, 5, 2.2, 2.2); }, recipe.second, {1.0});
}

// Plank seams at y 11 and 20, a light diagonal brace from (5, 6) to (27, 27), and an emblem at the
// upper right. The snow cap goes last.
void PaintCrate(cairo_t* cr, const BlockRecipe& recipe) {
  PaintPop(
      cr, [](cairo_t* c) { TraceRoundedRect(c, 1.5, 2, 29, 28.5, 2); }, recipe.main);
  cairo_save(cr);
  SetColour(cr, Darker(recipe.main, 0.35));
  cairo_set_line_width(cr, 1);
  for (double y : {11.0, 20.0}) {
    cairo_move_to(cr, 3, y);
    cairo_line_to(cr, 29, y);
  }
  cairo_stroke(cr);
  SetColour(cr, Lighter(recipe.main, 0.2));
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 5, 6);
  cairo_line_to(cr, 27, 27);
  cairo_stroke(cr);
  cairo_restore(cr);
  PaintEmblem(cr, recipe.emblem, 22, 12, 3.5, recipe.second);
  if (recipe.snowCap) PaintSnowCap(cr);
}

// Drawn bottom-up: shadow, base, post, glow, then the head, either a star or a paper lantern.
void PaintLamp(cairo_t* cr, const BlockRecipe& recipe) {
  PaintGroundShadow(cr, 16, 29, 10, 2.5);
  PaintPop(cr, [](cairo_t* c) { TraceRoundedRect(c, 9, 26, 14, 4.5, 1.5); },
           RgbFrom255(90, 80, 110), {1.2});
  PaintPop(cr, [](cairo_t* c) { TraceRoundedRect(c, 14, 14, 4, 13, 1); }, RgbFrom255(110, 95, 130),
           {1.2});
  PaintGlow(cr, 16, 9, 15, recipe.main, 0.55);
  if (recipe.emblem == Emblem::kStar) {
    PaintPop(cr, [](cairo_t* c) { TraceStar(c, 16, 9.5, 9, 4.2, 5, 0); }, recipe.main, {1.2});
    PaintTwinkle(cr, 16, 9, 4, recipe.second);
  } else {
    // A paper lantern with ribs and caps.
    PaintPop(cr, [](cairo_t* c) { TraceEllipse(c, 16, 9.5, 8, 7); }, recipe.main, {1.2});
    cairo_save(cr);
    SetColour(cr, Darker(recipe.main, 0.3), 0.8);
    cairo_set_line_width(cr, 0.8);
    for (double dx : {-4.0, 0.0, 4.0}) {
      cairo_move_to(cr, 16 + dx, 3.5);
      // Control points at dx*1.6 bow each rib outward. Example: dx 4 bulges toward x 22.4 and
      // returns to 20; the centre rib (dx 0) stays straight.
      cairo_curve_to(cr, 16 + dx * 1.6, 7, 16 + dx * 1.6, 12, 16 + dx, 15.5);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    for (double y : {2.5, 15.5}) {
      PaintFlat(
          cr, [&](cairo_t* c) { TraceRoundedRect(c, 12, y - 1, 8, 2.2, 1); }, recipe.second, 0.8);
    }
  }
  // The lamp gets its own small cap on the head in place of PaintSnowCap.
  if (recipe.snowCap) {
    PaintPop(cr, [](cairo_t* c) { TraceEllipse(c, 16, 1.8, 5, 1.6); }, kSnow, {0.8, 0.5, false});
  }
}

// A six-sided gem with a lighter upper-left facet and a darker lower-right facet. The twinkle and
// emblem go on top, then the optional snow cap.
void PaintCrystal(cairo_t* cr, const BlockRecipe& recipe) {
  PaintPop(cr,
           [](cairo_t* c) {
             TracePolygon(c, {16, 1, 29.5, 8.5, 29.5, 23.5, 16, 31, 2.5, 23.5, 2.5, 8.5});
           },
           recipe.main, {1.2, 2.5, false, 0.3});
  // Facets: a lighter top-left face and a bright edge.
  PaintFlat(
      cr,
      [](cairo_t* c) {
        TracePolygon(c, {16, 2, 16, 16, 3.5, 23, 3.5, 9});
      },
      Lighter(recipe.main, 0.35), 0, 0.7);
  PaintFlat(
      cr,
      [](cairo_t* c) {
        TracePolygon(c, {16, 16, 28.5, 23, 16, 30});
      },
      Darker(recipe.main, 0.25), 0, 0.6);
  PaintTwinkle(cr, 9, 9, 4, recipe.second);
  PaintEmblem(cr, recipe.emblem, 19, 18, 3, recipe.second);
  if (recipe.snowCap) PaintSnowCap(cr);
}

// A square cut gem: a bevelled slab with a diamond facet in the middle, so a
// row of them makes a solid wall.
void PaintGemTile(cairo_t* cr, const BlockRecipe& recipe) {
  // Slab, then a lighter top bevel and a left bevel, then a centre diamond and a twinkle at the
  // top-left.
  PaintPop(cr, [](cairo_t* c) { TraceRoundedRect(c, 1.5, 1.5, 29, 29, 3); }, recipe.main,
           {1.2, 2.5, false, 0.3});
  PaintFlat(
      cr,
      [](cairo_t* c) {
        TracePolygon(c, {2.5, 2.5, 29.5, 2.5, 23, 9, 9, 9});
      },
      Lighter(recipe.main, 0.4), 0, 0.8);
  PaintFlat(
      cr,
      [](cairo_t* c) {
        TracePolygon(c, {2.5, 2.5, 9, 9, 9, 23, 2.5, 29.5});
      },
      Lighter(recipe.main, 0.2), 0, 0.8);
  PaintFlat(
      cr,
      [](cairo_t* c) {
        TracePolygon(c, {16, 9, 23, 16, 16, 23, 9, 16});
      },
      Lighter(recipe.main, 0.3), 0, 0.9);
  PaintTwinkle(cr, 12, 12, 3.5, recipe.second);
}

// snowCap chooses the tree type. Pine example: tier 0 starts at y 1 with half-width 7, tier 1 at
// 7.5 with 10.5, and tier 2 at 14 with 14. The lowest tier's base at 25 covers the top of the
// trunk, which starts at 22.
void PaintTree(cairo_t* cr, const BlockRecipe& recipe) {
  PaintGroundShadow(cr, 16, 29, 11, 2.5);
  PaintPop(cr, [](cairo_t* c) { TraceRoundedRect(c, 13.5, 22, 5, 8, 1); }, RgbFrom255(130, 86, 60),
           {1.2});
  if (recipe.snowCap) {
    // A snowy pine: three tiers with snow on each.
    for (int tier = 0; tier < 3; ++tier) {
      double top = 1 + tier * 6.5, width = 7 + tier * 3.5;
      PaintPop(cr,
               [&](cairo_t* c) {
                 TracePolygon(c, {16, top, 16 + width, top + 11, 16 - width, top + 11});
               },
               recipe.main, {1.2});
      PaintFlat(
          cr, [&](cairo_t* c) { TraceEllipse(c, 16, top + 4, width * 0.35, 1.6); }, kSnow, 0);
    }
    PaintTwinkle(cr, 16, 2, 3.5, recipe.second);
  } else {
    // A round blossom tree.
    PaintPop(
        cr,
        [](cairo_t* c) {
          TraceEllipse(c, 16, 11, 11, 9.5);
          TraceEllipse(c, 8.5, 15, 6, 5.5);
          TraceEllipse(c, 23.5, 15, 6, 5.5);
        },
        recipe.main);
    // Fixed blossom spots, so every blossom tree tile looks the same.
    static const double kBlossoms[][2] = {{10, 8}, {18, 5}, {23, 11}, {13, 15}, {20, 17}, {7, 16}};
    for (const auto& spot : kBlossoms) {
      PaintFlat(
          cr, [&](cairo_t* c) { TraceStar(c, spot[0], spot[1], 2.4, 1.3, 5, 0); }, recipe.second,
          0);
    }
  }
}

// Foliage and flowers are painted first; the box (top at y 16) then covers their lower edge. A
// dark groove runs across the box at y 21.5.
void PaintFlowerBox(cairo_t* cr, const BlockRecipe& recipe) {
  static const double kFlowers[][2] = {{7, 8}, {16, 5}, {25, 8}, {11.5, 12}, {20.5, 12}};
  PaintPop(
      cr,
      [](cairo_t* c) {
        TraceEllipse(c, 8, 12, 7, 6);
        TraceEllipse(c, 16, 9, 8, 7);
        TraceEllipse(c, 24, 12, 7, 6);
      },
      RgbFrom255(70, 150, 100));
  for (const auto& spot : kFlowers) {
    PaintPop(cr, [&](cairo_t* c) { TraceStar(c, spot[0], spot[1], 3.6, 2.2, 5, 0.3); },
             recipe.second, {0.8, 0.6, false});
    PaintFlat(
        cr, [&](cairo_t* c) { TraceEllipse(c, spot[0], spot[1], 1.2, 1.2); },
        RgbFrom255(255, 230, 110));
  }
  PaintPop(
      cr, [](cairo_t* c) { TraceRoundedRect(c, 2, 16, 28, 14.5, 2); }, recipe.main);
  PaintFlat(
      cr, [](cairo_t* c) { cairo_rectangle(c, 3, 21.5, 26, 1.3); }, Darker(recipe.main, 0.3), 0,
      0.8);
}

// A bevelled slab with a darker inset square and the emblem at 7 px size in the middle.
void PaintEmblemBlock(cairo_t* cr, const BlockRecipe& recipe) {
  PaintPop(cr, [](cairo_t* c) { TraceRoundedRect(c, 1.5, 1.5, 29, 29, 4); }, recipe.main,
           {1.2, 2.2, true, 0.3});
  PaintFlat(
      cr, [](cairo_t* c) { TraceRoundedRect(c, 6, 6, 20, 20, 3); }, Darker(recipe.main, 0.18), 0,
      0.9);
  PaintEmblem(cr, recipe.emblem, 16, 16, 7, recipe.second);
  if (recipe.snowCap) PaintSnowCap(cr);
}

// The rectangle and three bushy ellipses are traced into one path for a single PaintPop call, then
// berries go on top.
void PaintHedge(cairo_t* cr, const BlockRecipe& recipe) {
  PaintPop(
      cr,
      [](cairo_t* c) {
        TraceRoundedRect(c, 1.5, 8, 29, 22.5, 4);
        TraceEllipse(c, 8, 9, 7, 6);
        TraceEllipse(c, 17, 6.5, 8, 6);
        TraceEllipse(c, 25, 9, 6, 5.5);
      },
      recipe.main);
  static const double kSpots[][2] = {{7, 13}, {12, 21}, {20, 15}, {25, 24}, {17, 9}, {6, 26}};
  for (const auto& spot : kSpots) {
    PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, spot[0], spot[1], 1.8, 1.8); }, recipe.second,
             {0.7, 0.5, false});
  }
  if (recipe.snowCap) PaintSnowCap(cr);
}

// The staves bulge out to about x 1 and 31 at mid height through the curve control points. Two
// hoops and a lighter lid ellipse go over them, then the emblem and the optional cap.
void PaintBarrel(cairo_t* cr, const BlockRecipe& recipe) {
  PaintGroundShadow(cr, 16, 29, 13, 2.5);
  PaintPop(
      cr,
      [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 5, 4);
        cairo_curve_to(c, 1, 12, 1, 20, 5, 29);
        cairo_line_to(c, 27, 29);
        cairo_curve_to(c, 31, 20, 31, 12, 27, 4);
        cairo_close_path(c);
      },
      recipe.main);
  for (double y : {9.0, 23.0}) {
    PaintFlat(
        cr, [&](cairo_t* c) { TraceRoundedRect(c, 3, y, 26, 2.6, 1); }, recipe.second, 0.8);
  }
  PaintPop(cr, [](cairo_t* c) { TraceEllipse(c, 16, 4.5, 11, 3); }, Lighter(recipe.main, 0.2),
           {1.0, 0.8, false});
  PaintEmblem(cr, recipe.emblem, 16, 16.5, 3.5, recipe.second);
  if (recipe.snowCap) PaintSnowCap(cr);
}

// Bricks is the only painter whose snow cap is added here rather than inside the painter.
void PaintBlock(cairo_t* cr, const BlockRecipe& recipe) {
  switch (recipe.painter) {
    case Painter::kGemTile:
      PaintGemTile(cr, recipe);
      break;
    case Painter::kBricks:
      PaintBricks(cr, recipe);
      if (recipe.snowCap) PaintSnowCap(cr);
      break;
    case Painter::kPresent:
      PaintPresent(cr, recipe);
      break;
    case Painter::kCrate:
      PaintCrate(cr, recipe);
      break;
    case Painter::kLamp:
      PaintLamp(cr, recipe);
      break;
    case Painter::kCrystal:
      PaintCrystal(cr, recipe);
      break;
    case Painter::kTree:
      PaintTree(cr, recipe);
      break;
    case Painter::kFlowerBox:
      PaintFlowerBox(cr, recipe);
      break;
    case Painter::kEmblem:
      PaintEmblemBlock(cr, recipe);
      break;
    case Painter::kHedge:
      PaintHedge(cr, recipe);
      break;
    case Painter::kBarrel:
      PaintBarrel(cr, recipe);
      break;
  }
}

// Shorthand so the recipe tables below stay one entry per line.
Rgb C(int r, int g, int b) { return RgbFrom255(r, g, b); }

// Block 1 is each side's main wall, used round most arenas; 12, 13, 15 and 5
// frame the other arenas, the rest stand inside them.
const BlockRecipe kKiraneBlocks[kBlockCount] = {
    {Painter::kBricks, C(112, 160, 222), C(206, 228, 250), true, Emblem::kNone},
    {Painter::kPresent, C(226, 56, 64), C(70, 170, 100), false, Emblem::kNone},
    {Painter::kPresent, C(60, 160, 96), C(230, 60, 70), false, Emblem::kNone},
    {Painter::kPresent, C(240, 190, 60), C(60, 110, 210), false, Emblem::kStar},
    {Painter::kCrate, C(196, 140, 88), C(230, 60, 70), true, Emblem::kNone},
    {Painter::kLamp, C(240, 70, 60), C(250, 200, 80), true, Emblem::kNone},
    {Painter::kCrystal, C(160, 216, 255), C(255, 255, 255), false, Emblem::kNone},
    {Painter::kHedge, C(50, 130, 96), C(230, 40, 60), true, Emblem::kNone},
    {Painter::kTree, C(40, 130, 90), C(255, 220, 80), true, Emblem::kNone},
    {Painter::kEmblem, C(176, 190, 214), C(90, 150, 230), false, Emblem::kSnowflake},
    {Painter::kBarrel, C(170, 112, 70), C(110, 110, 130), true, Emblem::kNone},
    {Painter::kBricks, C(150, 152, 172), C(210, 212, 225), true, Emblem::kNone},
    {Painter::kBricks, C(196, 84, 72), C(236, 220, 210), true, Emblem::kNone},
    {Painter::kPresent, C(244, 244, 250), C(220, 50, 60), false, Emblem::kHeart},
    {Painter::kEmblem, C(60, 80, 150), C(255, 210, 80), false, Emblem::kStar},
    {Painter::kLamp, C(255, 150, 50), C(200, 60, 60), true, Emblem::kNone},
    {Painter::kCrystal, C(200, 180, 250), C(255, 255, 255), false, Emblem::kSnowflake},
    {Painter::kCrate, C(130, 90, 70), C(255, 220, 120), false, Emblem::kStar},
    {Painter::kEmblem, C(200, 60, 70), C(255, 240, 240), true, Emblem::kHeart},
};

// Every entry has snowCap false, so sova's trees are blossom trees and its blocks have no snow.
const BlockRecipe kSovaBlocks[kBlockCount] = {
    {Painter::kGemTile, C(176, 146, 236), C(255, 240, 255), false, Emblem::kNone},
    {Painter::kLamp, C(255, 220, 90), C(255, 255, 230), false, Emblem::kStar},
    {Painter::kFlowerBox, C(170, 110, 80), C(255, 140, 190), false, Emblem::kNone},
    {Painter::kFlowerBox, C(120, 100, 170), C(130, 190, 255), false, Emblem::kNone},
    {Painter::kBricks, C(130, 112, 186), C(200, 190, 235), false, Emblem::kNone},
    {Painter::kCrystal, C(255, 150, 200), C(255, 255, 255), false, Emblem::kNone},
    {Painter::kLamp, C(110, 230, 220), C(240, 255, 255), false, Emblem::kStar},
    {Painter::kHedge, C(60, 120, 110), C(255, 170, 220), false, Emblem::kNone},
    {Painter::kTree, C(255, 190, 220), C(255, 120, 170), false, Emblem::kNone},
    {Painter::kEmblem, C(60, 60, 130), C(255, 230, 140), false, Emblem::kMoon},
    {Painter::kPresent, C(180, 150, 240), C(255, 130, 190), false, Emblem::kStar},
    {Painter::kBricks, C(110, 132, 196), C(190, 200, 240), false, Emblem::kNone},
    {Painter::kEmblem, C(140, 80, 190), C(255, 220, 120), false, Emblem::kStar},
    {Painter::kBarrel, C(150, 110, 170), C(255, 200, 120), false, Emblem::kMoon},
    {Painter::kBricks, C(226, 150, 196), C(250, 220, 240), false, Emblem::kNone},
    {Painter::kCrystal, C(90, 200, 200), C(255, 255, 255), false, Emblem::kStar},
    {Painter::kEmblem, C(240, 150, 190), C(255, 255, 255), false, Emblem::kHeart},
    {Painter::kCrate, C(120, 100, 150), C(255, 230, 140), false, Emblem::kMoon},
    {Painter::kFlowerBox, C(150, 100, 90), C(255, 230, 100), false, Emblem::kNone},
};

// The floor: a plaza of bevelled tiles with scattered sparkles, and a calm
// dark band along the top row where the status line sits.
struct FloorStyle {
  // grout fills the whole picture and shows between the tiles. tileA and tileB alternate in a
  // checker. band is the top row's gradient. fleck colours the ring, the sparkles and the
  // twinkles.
  Rgb tileA, tileB, grout, band, fleck;
  Emblem decal;
  // Seeds the Dice stream for this side's decals, flecks and twinkles.
  uint32_t seed;
};

// Indexed by side, so entry 0 goes with kKiraneBlocks and entry 1 with kSovaBlocks.
const FloorStyle kFloors[2] = {
    {C(176, 204, 232), C(164, 194, 226), C(120, 150, 190), C(24, 38, 84), C(255, 255, 255),
     Emblem::kSnowflake, 7},
    {C(74, 78, 146), C(68, 72, 138), C(44, 42, 96), C(24, 16, 56), C(255, 230, 250), Emblem::kStar,
     13},
};

// A faint motif pressed into a floor tile.
void PaintDecal(cairo_t* cr, Emblem emblem, Rgb colour) {
  // The emblem is drawn into a group and then used only as a mask. Everything PaintEmblem painted,
  // outlines included, becomes a single-colour silhouette at 0.6 opacity.
  cairo_push_group(cr);
  PaintEmblem(cr, emblem, 16, 16, 5, colour);
  cairo_pattern_t* shape = cairo_pop_group(cr);
  SetColour(cr, colour, 0.6);
  cairo_mask(cr, shape);
  cairo_pattern_destroy(shape);
}

// Dice is drawn in a fixed order: one roll per tile, then the fleck positions and opacities, then
// the twinkles. Reordering these steps changes the layout.
void SaveFloor(int side) {
  const FloorStyle& style = kFloors[side];
  Canvas canvas = NewCanvas(kArenaWidth, kArenaHeight);
  cairo_t* cr = canvas.cr;
  Dice dice(style.seed);
  SetColour(cr, style.grout);
  cairo_paint(cr);
  // Row 0 is skipped; the band painted later fills it.
  for (int row = 1; row < kArenaHeight / kCell; ++row) {
    for (int col = 0; col < kArenaWidth / kCell; ++col) {
      double x = col * kCell, y = row * kCell;
      // Neighbouring tiles alternate colour because (row+col) changes parity.
      Rgb tile = ((row + col) % 2) ? style.tileA : style.tileB;
      cairo_save(cr);
      cairo_translate(cr, x, y);
      PaintPop(cr, [](cairo_t* c) { TraceRoundedRect(c, 1, 1, 30, 30, 3); }, tile,
               {0.0, 1.5, false, 0.15});
      // A tile gets a decal when its roll is a multiple of 9, about one tile in nine.
      if (dice.Next() % 9 == 0) PaintDecal(cr, style.decal, Lighter(tile, 0.3));
      cairo_restore(cr);
    }
  }
  // A ring inlaid in the middle of the plaza and a soft pool of light from
  // the top-left, darker towards the far corner.
  cairo_save(cr);
  cairo_new_path(cr);
  // Two circles, radius 150 and 120, filled even-odd, leave a 30 px ring centred at (320, 256).
  cairo_arc(cr, kArenaWidth / 2.0, 256, 150, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, kArenaWidth / 2.0, 256, 120, 0, 2 * M_PI);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColour(cr, style.fleck, 0.12);
  cairo_fill(cr);
  cairo_restore(cr);
  // The gradient runs from a small circle near the top-left to a 520 px circle. It starts faintly
  // white, is clear halfway, and ends in a dark violet tint toward the far corner.
  cairo_pattern_t* light = cairo_pattern_create_radial(200, 140, 40, 260, 220, 520);
  cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.14);
  cairo_pattern_add_color_stop_rgba(light, 0.5, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(light, 1, 0.05, 0.02, 0.15, 0.3);
  cairo_set_source(cr, light);
  cairo_paint(cr);
  cairo_pattern_destroy(light);
  for (int i = 0; i < 220; ++i) {
    // The y range starts at kCell, so flecks stay out of the top band.
    double x = dice.Uniform(0, kArenaWidth), y = dice.Uniform(kCell, kArenaHeight);
    PaintFlat(
        cr, [&](cairo_t* c) { TraceEllipse(c, x, y, 0.8, 0.8); }, style.fleck, 0,
        dice.Uniform(0.3, 0.8));
  }
  // The top band: dark, with a few soft twinkles that stay clear of the text.
  cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, kCell);
  // Dark at the top edge, 15% lighter at the band's bottom.
  cairo_pattern_add_color_stop_rgb(band, 0, style.band.r, style.band.g, style.band.b);
  Rgb low = Lighter(style.band, 0.15);
  cairo_pattern_add_color_stop_rgb(band, 1, low.r, low.g, low.b);
  cairo_rectangle(cr, 0, 0, kArenaWidth, kCell);
  cairo_set_source(cr, band);
  cairo_fill(cr);
  cairo_pattern_destroy(band);
  // Twinkles stay within y 2 to 30, inside the band.
  for (int i = 0; i < 24; ++i) {
    PaintTwinkle(cr, dice.Uniform(0, kArenaWidth), dice.Uniform(2, 30), dice.Uniform(1.5, 3),
                 style.fleck, 0.35);
  }
  SaveSprite(canvas, std::string("cg/") + ThemeOf(side).dir + "/kabe/kabe1.png");
}

}  // namespace

void GenerateTerrainPictures(int side) {
  // Side 0 uses the kirane table; any other side uses sova's.
  const BlockRecipe* recipes = side == 0 ? kKiraneBlocks : kSovaBlocks;
  for (int i = 0; i < kBlockCount; ++i) {
    SaveCellPicture(
        std::string("cg/") + ThemeOf(side).dir + "/block/block" + std::to_string(i + 1) + ".png",
        [&](cairo_t* cr) { PaintBlock(cr, recipes[i]); });
  }
  // The floor is saved after all 19 blocks.
  SaveFloor(side);
}

// Talk portraits and the figures in the larger scenes.
#include "tools/assetgen/screen_portrait.h"

#include <cmath>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/screen_common.h"
#include "tools/assetgen/sprite_cast.h"

namespace {

// Portraits are large, so the shade crescent and outline are wider than on
// the 32 x 32 sprites.
const PopStyle kBody = {3.5, 9, false, 0.28};
const PopStyle kSkinStyle = {3.5, 6, false, 0.18};
const PopStyle kHairStyle = {3.5, 8, false, 0.3};
// The only style here with its third field set; it is shared by collars, buttons, ribbons, cuffs,
// bows and accessories.
const PopStyle kSmallPart = {3, 3, true, 0.3};

const Rgb kWhite = {1, 1, 1};
const Rgb kMouthRed = {0.62, 0.16, 0.24};
const Rgb kTongue = {0.98, 0.5, 0.56};
const Rgb kBlush = {1.0, 0.45, 0.55};

// The face is turned a little towards where the figure looks.
constexpr double kFaceX = 170;
// Coordinates in the portrait's own space, where the head is centred on x 160. The eyes are 72 px
// apart, and the mouth at x 180 is pushed towards the far eye, which gives the turned look.
constexpr double kEyeY = 200;
constexpr double kNearEyeX = 134;
constexpr double kFarEyeX = 206;
constexpr double kMouthX = 180;
constexpr double kMouthY = 242;

// suit is always false here; sly is true only for NyoruPortrait.
PortraitLook Make(const FigureLook& figure, bool sly) { return {figure, false, sly}; }

// The only look with suit set to true. That switches the back hair to a plain cap, the outfit to
// shirt, strip and lapels, the fringe to the cropped shape, and adds glasses to the face.
const PortraitLook kProducer = {{RgbFrom255(52, 56, 78),
                                 RgbFrom255(64, 150, 220),
                                 RgbFrom255(80, 56, 44),
                                 RgbFrom255(255, 222, 194),
                                 RgbFrom255(60, 40, 30),
                                 HairStyle::kShortBob,
                                 Accessory::kNone,
                                 false,
                                 {}},
                                true,
                                false};

void TraceHead(cairo_t* cr) {
  // A new sub-path stops the outline from being joined to any point left on the current path.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 80, 172);
  // The jaw curves down to a chin at (176, 266), right of the head's centre, towards the turned
  // side. The arc then closes the dome over the top.
  cairo_curve_to(cr, 80, 228, 130, 266, 176, 266);
  cairo_curve_to(cr, 218, 266, 240, 226, 240, 172);
  // A negative arc from angle 0 to π runs through the upper half when y points down, giving the
  // dome of the head.
  cairo_arc_negative(cr, 160, 172, 80, 0, M_PI);
  cairo_close_path(cr);
}

void TraceTorso(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 64, 482);
  // The shoulders sit at y 294, and the sides run below y 480.
  cairo_curve_to(cr, 66, 400, 70, 320, 118, 294);
  cairo_line_to(cr, 202, 294);
  cairo_curve_to(cr, 250, 320, 254, 400, 256, 482);
  cairo_close_path(cr);
}

void PaintBackHair(cairo_t* cr, const PortraitLook& look) {
  const FigureLook& f = look.figure;
  // Suit looks get a plain rounded cap of hair and skip the style switch.
  if (look.suit) {
    PaintPop(
        cr, [](cairo_t* c) { TraceEllipse(c, 160, 160, 86, 84); }, f.hair, kHairStyle);
    return;
  }
  // Hair styles not listed here draw no back hair.
  switch (f.hairStyle) {
    case HairStyle::kShortBob:
      PaintPop(
          cr,
          [](cairo_t* c) {
            TraceEllipse(c, 160, 168, 94, 96);
            TraceRoundedRect(c, 70, 160, 180, 112, 44);
          },
          f.hair, kHairStyle);
      break;
    case HairStyle::kLongStraight:
      PaintPop(
          cr,
          [](cairo_t* c) {
            TraceEllipse(c, 160, 168, 96, 98);
            // Long hair is a tall rounded block reaching y 470, behind the body.
            TraceRoundedRect(c, 60, 150, 200, 320, 60);
          },
          f.hair, kHairStyle);
      break;
    case HairStyle::kTwinTails:
      PaintPop(
          cr,
          [](cairo_t* c) {
            // The tails are painted first so the head-top hair overlaps where they join.
            TraceEllipse(c, 50, 290, 40, 130);
            TraceEllipse(c, 270, 290, 40, 130);
          },
          f.hair, kHairStyle);
      PaintPop(
          cr,
          [](cairo_t* c) {
            TraceEllipse(c, 160, 168, 94, 96);
            TraceRoundedRect(c, 72, 160, 176, 100, 40);
          },
          f.hair, kHairStyle);
      // Ribbons where the tails are tied.
      for (double x : {58.0, 262.0}) {
        // Four-pointed stars turned 45°, at the tops of the tails.
        PaintPop(
            cr, [x](cairo_t* c) { TraceStar(c, x, 178, 22, 9, 4, M_PI / 4); },
            RgbFrom255(255, 214, 90), kSmallPart);
      }
      break;
  }
}

void PaintCape(cairo_t* cr, const FigureLook& f) {
  // DrawPortrait paints the cape before everything else, so the rest covers it. It flares from the
  // shoulders to below the portrait's bottom.
  PaintPop(
      cr,
      [](cairo_t* c) {
        TracePolygon(c, {96, 290, 224, 290, 300, 482, 20, 482});
      },
      f.capeColour, kBody);
  // A high stand-up collar framing the neck.
  PaintPop(
      cr,
      [](cairo_t* c) {
        // Two wings of the collar stand up on either side of the neck, a shade lighter than the
        // cape.
        TracePolygon(c, {112, 300, 90, 238, 140, 276});
        TracePolygon(c, {208, 300, 230, 238, 180, 276});
      },
      Lighter(f.capeColour, 0.2), kSmallPart);
}

void PaintOutfit(cairo_t* cr, const PortraitLook& look) {
  const FigureLook& f = look.figure;
  // Sleeves first so the torso's outline overlaps their inner edge.
  PaintPop(
      cr,
      [](cairo_t* c) {
        // The sleeves are painted before the torso so the torso's outline covers their inner
        // edges.
        TraceRoundedRect(c, 42, 306, 66, 200, 32);
        TraceRoundedRect(c, 212, 306, 66, 200, 32);
      },
      f.outfit, kBody);
  PaintPop(cr, TraceTorso, f.outfit, kBody);
  // Suit outfits return before the collar and buttons.
  if (look.suit) {
    Rgb shirt = RgbFrom255(248, 248, 252);
    PaintPop(
        cr,
        [](cairo_t* c) {
          // White shirt front, then a trim-coloured strip over it, then lapels meeting at (160,
          // 404).
          TracePolygon(c, {128, 294, 192, 294, 160, 400});
        },
        shirt, kSmallPart);
    PaintPop(
        cr,
        [](cairo_t* c) {
          TracePolygon(c, {151, 300, 169, 300, 174, 380, 160, 404, 146, 380});
        },
        f.trim, kSmallPart);
    // Lapels.
    Rgb lapel = Darker(f.outfit, 0.12);
    PaintPop(
        cr,
        [](cairo_t* c) {
          TracePolygon(c, {118, 294, 132, 294, 160, 404, 126, 350});
          TracePolygon(c, {202, 294, 188, 294, 160, 404, 194, 350});
        },
        lapel, kSmallPart);
    return;
  }
  // A round collar and a row of buttons in the trim colour.
  PaintPop(
      cr,
      [](cairo_t* c) {
        TraceEllipse(c, 128, 304, 34, 20);
        TraceEllipse(c, 192, 304, 34, 20);
      },
      f.trim, kSmallPart);
  // Three buttons, 48 px apart, down the centre line.
  for (double y : {356.0, 404.0, 452.0}) {
    PaintPop(
        cr, [y](cairo_t* c) { TraceEllipse(c, 160, y, 9, 9); }, f.trim, kSmallPart);
  }
}

// A bow (the leads and rivals of side 1) or a gem brooch (the calm rival of
// side 0) at the collar, so the outfits differ beyond their colour.
void PaintCollarPiece(cairo_t* cr, const FigureLook& f) {
  // The snow crown gets a silver star with a blue centre instead of a bow.
  if (f.accessory == Accessory::kSnowCrown) {
    PaintPop(
        cr, [](cairo_t* c) { TraceStar(c, 160, 322, 17, 10, 6, 0); }, RgbFrom255(214, 224, 242),
        kSmallPart);
    PaintPop(
        cr, [](cairo_t* c) { TraceEllipse(c, 160, 322, 8, 8); }, RgbFrom255(90, 160, 255),
        kSmallPart);
    return;
  }
  // Only the star and horn clips get a bow; every other accessory draws nothing here.
  if (f.accessory != Accessory::kStarClip && f.accessory != Accessory::kHornClip) return;
  // Two loops, two hanging tails and a knot, all in one colour chosen by the clip.
  Rgb bow = f.accessory == Accessory::kStarClip ? RgbFrom255(240, 60, 110) : RgbFrom255(70, 30, 90);
  PaintPop(
      cr,
      [](cairo_t* c) {
        TracePolygon(c, {160, 322, 122, 300, 118, 344});
        TracePolygon(c, {160, 322, 198, 300, 202, 344});
        TracePolygon(c, {154, 326, 140, 372, 152, 366, 160, 376});
        TracePolygon(c, {166, 326, 180, 372, 168, 366, 160, 376});
      },
      bow, kSmallPart);
  PaintPop(
      cr, [](cairo_t* c) { TraceRoundedRect(c, 150, 312, 20, 20, 6); }, bow, kSmallPart);
}

// A forearm raised beside the face, on the far side of the body (the side the
// figure turns to) or mirrored onto the near side.
void PaintRaisedHand(cairo_t* cr, const PortraitLook& look, bool farSide) {
  cairo_save(cr);
  // The near-side hand is the far-side hand flipped about the portrait's width, so one set of
  // coordinates serves both. DrawPortrait's own flip applies on top of this.
  if (!farSide) {
    cairo_translate(cr, kPortraitWidth, 0);
    cairo_scale(cr, -1, 1);
  }
  Rgb sleeve = look.figure.outfit;
  PaintPop(
      cr,
      [](cairo_t* c) {
        // The rotation is undone right after tracing, but cairo keeps path points in device space,
        // so the sleeve stays tilted by 0.12 rad.
        cairo_save(c);
        cairo_translate(c, 262, 420);
        cairo_rotate(c, 0.12);
        TraceRoundedRect(c, -24, -130, 48, 150, 24);
        cairo_restore(c);
      },
      sleeve, kBody);
  PaintPop(
      cr,
      [](cairo_t* c) {
        // The hand sits at the top of the raised sleeve, beside the face.
        TraceEllipse(c, 278, 286, 22, 25);
        TraceEllipse(c, 254, 296, 8, 13);  // the thumb
      },
      look.figure.skin, kSkinStyle);
  // Cuff in the trim colour.
  PaintPop(
      cr, [](cairo_t* c) { TraceRoundedRect(c, 254, 300, 52, 18, 9); }, look.figure.trim,
      kSmallPart);
  cairo_restore(cr);
}

void PaintNeckAndHead(cairo_t* cr, const FigureLook& f) {
  // The neck, then the chin's shadow, the ear at x 84 and the head; the head is painted last so it
  // covers the top of the neck.
  PaintPop(
      cr, [](cairo_t* c) { TraceRoundedRect(c, 138, 230, 46, 76, 16); }, f.skin, kSkinStyle);
  // The chin's shadow on the neck.
  PaintFlat(
      cr, [](cairo_t* c) { TraceEllipse(c, 166, 262, 30, 16); }, Darker(f.skin, 0.2), 0, 0.7);
  PaintPop(
      cr, [](cairo_t* c) { TraceEllipse(c, 84, 196, 14, 20); }, f.skin, kSkinStyle);
  PaintPop(cr, TraceHead, f.skin, kSkinStyle);
}

void PaintScarf(cairo_t* cr) {
  Rgb cream = RgbFrom255(252, 244, 224);
  Rgb stripe = RgbFrom255(236, 84, 84);
  PaintPop(
      cr, [](cairo_t* c) { TraceRoundedRect(c, 182, 282, 36, 118, 14); }, cream, kBody);
  PaintPop(
      cr, [](cairo_t* c) { TraceRoundedRect(c, 94, 262, 134, 46, 23); }, cream, kBody);
  cairo_save(cr);
  SetColour(cr, stripe);
  // Two stripes across the tail and three down the wrap, all filled together in one pass.
  for (double y : {340.0, 370.0}) {
    cairo_rectangle(cr, 185, y, 30, 9);
  }
  for (double x : {118.0, 150.0, 182.0}) {
    cairo_rectangle(cr, x, 266, 9, 38);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

// One eye at (cx, cy); squeeze narrows the far eye of the turned face.
void PaintEye(cairo_t* cr, double cx, double cy, double squeeze, bool nearSide,
              Expression expression, Rgb iris) {
  // Lash and closed-eye ink is derived from the iris colour.
  Rgb ink = InkFor(iris);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Happy eyes are a single arc, so they return before any clipping or filling.
  if (expression == Expression::kHappy) {
    // Closed, smiling eyes.
    SetColour(cr, ink);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, cx - 15 * squeeze, cy + 6);
    cairo_curve_to(cr, cx - 8 * squeeze, cy - 12, cx + 8 * squeeze, cy - 12, cx + 15 * squeeze,
                   cy + 6);
    cairo_stroke(cr);
    cairo_restore(cr);
    return;
  }
  // Surprised eyes are taller and their iris shrinks to 72%, which shows more white.
  double ry = expression == Expression::kSurprised ? 23 : 20;
  double rx = 15 * squeeze;
  cairo_new_path(cr);
  TraceEllipse(cr, cx, cy, rx, ry);
  // For angry eyes, the eye shape is clipped, then intersected with a quadrilateral whose top edge
  // slopes 16 px across the eye. The slope runs in opposite directions for the two eyes, so the
  // lids mirror each other.
  if (expression == Expression::kAngry) {
    // Lids pulled down towards the nose.
    double inner = nearSide ? 1 : -1;
    cairo_clip(cr);
    cairo_new_path(cr);
    TracePolygon(cr, {cx - 30, cy - 6 - 8 * -inner, cx + 30, cy - 6 - 8 * inner, cx + 30, cy + 40,
                      cx - 30, cy + 40});
  }
  // Everything from here to the reset stays inside the eye, or inside the slanted part of it when
  // angry.
  cairo_clip(cr);
  SetColour(cr, kWhite);
  // Painting fills the whole clip region with the white of the eye.
  cairo_paint(cr);
  double irisScale = expression == Expression::kSurprised ? 0.72 : 1.0;
  // The iris runs from dark at the top to light at the bottom.
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, cy - 14, 0, cy + 16);
  Rgb dark = Darker(iris, 0.35);
  Rgb light = Lighter(iris, 0.35);
  cairo_pattern_add_color_stop_rgb(ramp, 0, dark.r, dark.g, dark.b);
  cairo_pattern_add_color_stop_rgb(ramp, 1, light.r, light.g, light.b);
  cairo_new_path(cr);
  // The iris is shifted 3 px down and right; squeeze narrows only its width.
  TraceEllipse(cr, cx + 3, cy + 3, 11 * squeeze * irisScale, 15 * irisScale);
  cairo_set_source(cr, ramp);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
  PaintFlat(
      cr,
      [&](cairo_t* c) { TraceEllipse(c, cx + 3, cy + 3, 5 * squeeze * irisScale, 7 * irisScale); },
      Darker(iris, 0.7));
  // Two highlights; only the small lower one's x offset is scaled by squeeze.
  PaintFlat(
      cr,
      [&](cairo_t* c) {
        TraceEllipse(c, cx - 2, cy - 5, 4.5, 5);
        TraceEllipse(c, cx + 7 * squeeze, cy + 9, 2.2, 2.2);
      },
      kWhite);
  // The clip is lifted so the lash line can extend past the eye's outline.
  cairo_reset_clip(cr);
  // The upper lash line, heavier on the outer corner.
  SetColour(cr, ink);
  cairo_set_line_width(cr, 5);
  // outer is −1 for the near eye, the side away from the nose; the flick at the corner goes that
  // way.
  double outer = nearSide ? -1 : 1;
  // Angry lashes lie along the cut edge at cy − 6 rather than on top of the ellipse.
  double top = expression == Expression::kAngry ? cy - 6 : cy - ry + 3;
  // tilt raises one end of the lash and lowers the other by 8 px, in opposite directions for the
  // two eyes.
  double tilt = expression == Expression::kAngry ? 8 * (nearSide ? -1 : 1) : 0;
  cairo_move_to(cr, cx - rx - 2, top + 6 - tilt);
  cairo_curve_to(cr, cx - rx * 0.4, top - 4 - tilt * 0.5, cx + rx * 0.4, top - 4 + tilt * 0.5,
                 cx + rx + 2, top + 6 + tilt);
  cairo_stroke(cr);
  // A 6 px flick past the outer corner makes the lash heavier on that side.
  cairo_move_to(cr, cx + outer * (rx + 1), top + 4 + outer * tilt);
  cairo_line_to(cr, cx + outer * (rx + 7), top + outer * tilt);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintBrow(cairo_t* cr, double cx, bool nearSide, Expression expression, Rgb hair) {
  // Brows sit 34 px above the eyes. Surprise raises them 8 px and happiness 3 px, while anger
  // drops their inner end by 12 px.
  double y = kEyeY - 34;
  double inner = nearSide ? 1 : -1;  // towards the nose
  double innerDrop = 0;
  if (expression == Expression::kSurprised) y -= 8;
  if (expression == Expression::kAngry) innerDrop = 12;
  if (expression == Expression::kHappy) y -= 3;
  cairo_save(cr);
  SetColour(cr, Darker(hair, 0.35));
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // x0 is the outer end and x1 the end nearer the nose, where innerDrop applies.
  double x0 = cx - inner * 14, x1 = cx + inner * 14;
  cairo_move_to(cr, x0, y + 2);
  cairo_curve_to(cr, cx - inner * 4, y - 4, cx + inner * 4, y - 4 + innerDrop * 0.6, x1,
                 y + innerDrop);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintMouth(cairo_t* cr, Expression expression, Rgb skin, bool sly) {
  Rgb ink = InkFor(skin);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (expression) {
    case Expression::kNormal:
      // The sly mouth adds a small white fang, and the line's right end rises 9 px instead of 1.
      if (sly) {
        // The smile pulled up on one side, a fang peeking under it.
        PaintFlat(
            cr,
            [](cairo_t* c) {
              TracePolygon(c, {kMouthX - 6, kMouthY + 3, kMouthX + 2, kMouthY + 3, kMouthX - 3,
                               kMouthY + 11});
            },
            kWhite, 2);
      }
      SetColour(cr, ink);
      cairo_set_line_width(cr, 4);
      cairo_move_to(cr, kMouthX - 12, kMouthY);
      cairo_curve_to(cr, kMouthX - 5, kMouthY + 7, kMouthX + 5, kMouthY + 7, kMouthX + 12,
                     kMouthY - (sly ? 9 : 1));
      cairo_stroke(cr);
      break;
    case Expression::kHappy:
      // The happy mouth is a closed, open-mouthed shape filled red. The preserved clip keeps the
      // tongue inside it, and the restore lifts the clip before the outline is stroked.
      cairo_new_path(cr);
      cairo_move_to(cr, kMouthX - 20, kMouthY - 4);
      cairo_curve_to(cr, kMouthX - 14, kMouthY + 24, kMouthX + 14, kMouthY + 24, kMouthX + 20,
                     kMouthY - 4);
      cairo_close_path(cr);
      SetColour(cr, kMouthRed);
      cairo_fill_preserve(cr);
      cairo_save(cr);
      cairo_clip_preserve(cr);
      PaintFlat(
          cr, [](cairo_t* c) { TraceEllipse(c, kMouthX, kMouthY + 16, 12, 8); }, kTongue);
      cairo_restore(cr);
      SetColour(cr, ink);
      cairo_set_line_width(cr, 3.5);
      cairo_stroke(cr);
      break;
    case Expression::kSurprised:
      PaintFlat(
          cr, [](cairo_t* c) { TraceEllipse(c, kMouthX, kMouthY + 4, 9, 12); }, kMouthRed, 3.5);
      break;
    case Expression::kAngry:
      // An open shout with the top teeth showing.
      cairo_new_path(cr);
      // The angry mouth is a trapezoid filled red. The clip keeps the white teeth band inside it.
      TracePolygon(cr, {kMouthX - 18, kMouthY - 4, kMouthX + 18, kMouthY - 4, kMouthX + 12,
                        kMouthY + 16, kMouthX - 12, kMouthY + 16});
      SetColour(cr, kMouthRed);
      cairo_fill_preserve(cr);
      cairo_save(cr);
      cairo_clip_preserve(cr);
      SetColour(cr, kWhite);
      cairo_rectangle(cr, kMouthX - 20, kMouthY - 6, 40, 8);
      cairo_fill(cr);
      cairo_restore(cr);
      SetColour(cr, ink);
      cairo_set_line_width(cr, 3.5);
      cairo_stroke(cr);
      break;
  }
  cairo_restore(cr);
}

void PaintFace(cairo_t* cr, const PortraitLook& look, Expression expression) {
  const FigureLook& f = look.figure;
  PaintFlat(
      cr,
      [](cairo_t* c) {
        // The near cheek's blush is larger; angry faces get a stronger flush, at alpha 0.55
        // instead of 0.38.
        TraceEllipse(c, kNearEyeX - 8, kEyeY + 30, 16, 8);
        TraceEllipse(c, kFarEyeX + 6, kEyeY + 30, 13, 7);
      },
      kBlush, 0, expression == Expression::kAngry ? 0.55 : 0.38);
  PaintEye(cr, kNearEyeX, kEyeY, 1.0, true, expression, f.eyes);
  // The far eye is 86% as wide, which foreshortens the turned face.
  PaintEye(cr, kFarEyeX, kEyeY, 0.86, false, expression, f.eyes);
  // A small nose on the turned side.
  cairo_save(cr);
  SetColour(cr, Darker(f.skin, 0.3));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // A short stroke just right of the face's centre, on the turned side.
  cairo_move_to(cr, kFaceX + 6, kEyeY + 18);
  cairo_line_to(cr, kFaceX + 10, kEyeY + 26);
  cairo_stroke(cr);
  cairo_restore(cr);
  PaintMouth(cr, expression, f.skin, look.sly);
  // Glasses: a lens around each eye, a bridge between them, and an arm running to the ear at x 84.
  if (look.suit) {
    cairo_save(cr);
    SetColour(cr, RgbFrom255(40, 36, 60));
    cairo_set_line_width(cr, 4);
    TraceRoundedRect(cr, kNearEyeX - 26, kEyeY - 20, 52, 40, 12);
    TraceRoundedRect(cr, kFarEyeX - 22, kEyeY - 20, 44, 40, 12);
    cairo_move_to(cr, kNearEyeX + 26, kEyeY - 6);
    cairo_line_to(cr, kFarEyeX - 22, kEyeY - 6);
    cairo_move_to(cr, kNearEyeX - 26, kEyeY - 8);
    cairo_line_to(cr, 84, kEyeY - 14);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// The cross-shaped vein mark of anger, over the hair at the temple.
void PaintAngerMark(cairo_t* cr) {
  cairo_save(cr);
  SetColour(cr, RgbFrom255(226, 30, 60));
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Four arcs of 0.8π each, centred 9 px out from (236, 120) on the diagonals. A new sub-path
  // after each arc stops cairo from drawing joining lines.
  for (int q = 0; q < 4; ++q) {
    double a = q * M_PI / 2 + M_PI / 4;
    double cx = 236 + 9 * std::cos(a), cy = 120 + 9 * std::sin(a);
    cairo_arc(cr, cx, cy, 8, a + M_PI * 0.6, a + M_PI * 1.4);
    cairo_new_sub_path(cr);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Continues the current path through the points (x0, y0, x1, y1, ...).
void LineThrough(cairo_t* cr, std::initializer_list<double> xy) {
  // Points are read in pairs. An odd trailing value is ignored, and an empty list adds nothing.
  for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2) {
    cairo_line_to(cr, *it, *(it + 1));
  }
}

void TraceFringe(cairo_t* cr, bool cropped) {
  cairo_new_sub_path(cr);
  // From π to 2π the arc runs over the top of the head, ending at (250, 168). The points then come
  // back across the forehead, and the close returns to (70, 168).
  cairo_arc(cr, 160, 168, 90, M_PI, 2 * M_PI);
  if (cropped) {
    // Short hair with sideburns and a tidy parted fringe.
    LineThrough(cr, {248, 200, 238, 160, 222, 128, 196, 138, 172, 118,
                     146, 132, 120, 120, 98,  140, 82,  160, 74,  200});
  } else {
    // Locks falling over the forehead and down the cheeks.
    LineThrough(cr, {252, 236, 236, 210, 232, 160, 212, 176, 198, 138, 176, 170,
                     156, 132, 132, 166, 118, 136, 98,  178, 92,  220, 70,  258});
  }
  cairo_close_path(cr);
}

void PaintFrontHair(cairo_t* cr, const PortraitLook& look) {
  // Suit looks get the short cropped fringe.
  bool cropped = look.suit;
  PaintPop(
      cr, [cropped](cairo_t* c) { TraceFringe(c, cropped); }, look.figure.hair, kHairStyle);
  // The ring of shine across the crown, broken where the light falls.
  cairo_save(cr);
  SetColour(cr, Lighter(look.figure.hair, 0.5), 0.9);
  cairo_set_line_width(cr, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Three shine dashes, each 0.12π long, start 0.2π apart and leave 0.08π gaps. They sit at radius
  // 66, inside the fringe's radius of 90.
  for (double a : {1.08, 1.28, 1.48}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 160, 168, 66, a * M_PI, (a + 0.12) * M_PI);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintAccessory(cairo_t* cr, const FigureLook& f) {
  switch (f.accessory) {
    // Accessories are drawn last, over the hair and brows.
    case Accessory::kStarClip:
      PaintPop(
          cr, [](cairo_t* c) { TraceStar(c, 102, 116, 24, 11, 5, -0.2); }, RgbFrom255(255, 214, 64),
          kSmallPart);
      break;
    case Accessory::kSnowCrown: {
      Rgb silver = RgbFrom255(214, 224, 242);
      PaintPop(
          cr,
          [](cairo_t* c) {
            TracePolygon(c, {118, 92, 126, 58, 142, 78, 160, 44, 178, 78, 194, 58, 202, 92});
          },
          silver, kSmallPart);
      // A blue snowflake in the middle of the crown.
      PaintSnowflake(cr, 160, 74, 10, RgbFrom255(120, 180, 255), 1.0);
      break;
    }
    case Accessory::kHornClip:
      PaintPop(
          cr,
          [](cairo_t* c) {
            TracePolygon(c, {100, 96, 96, 48, 126, 86});
            TracePolygon(c, {220, 96, 228, 48, 196, 86});
          },
          RgbFrom255(70, 30, 90), kSmallPart);
      break;
    case Accessory::kScarf:
    // The scarf is painted earlier by DrawPortrait; kNone has nothing to add.
    case Accessory::kNone:
      break;
  }
}

}  // namespace

const PortraitLook& TomeriPortrait() {
  // Each look is built once, on the first call, and the same object is returned after that.
  static const PortraitLook look = Make(TomeriLook(), false);
  return look;
}
const PortraitLook& KisoraPortrait() {
  static const PortraitLook look = Make(KisoraLook(), false);
  return look;
}
const PortraitLook& WasunePortrait() {
  static const PortraitLook look = Make(BossLook(0), false);
  return look;
}
const PortraitLook& NyoruPortrait() {
  // Only this look has the sly mouth.
  static const PortraitLook look = Make(BossLook(1), true);
  return look;
}
const PortraitLook& ProducerPortrait() { return kProducer; }

void DrawPortrait(cairo_t* cr, const PortraitLook& look, Expression expression, bool facesRight) {
  const FigureLook& f = look.figure;
  cairo_save(cr);
  // Flipping about the portrait's width makes the whole figure face left.
  if (!facesRight) {
    cairo_translate(cr, kPortraitWidth, 0);
    cairo_scale(cr, -1, 1);
  }
  // Layers go from back to front, each painted over the last, so reordering these calls changes
  // what covers what.
  if (f.cape) PaintCape(cr, f);
  PaintBackHair(cr, look);
  PaintOutfit(cr, look);
  PaintNeckAndHead(cr, f);
  PaintCollarPiece(cr, f);
  // Hands tell the mood too: a wave, both hands up, a shaken fist.
  if (expression == Expression::kHappy || expression == Expression::kSurprised) {
    PaintRaisedHand(cr, look, true);
  }
  if (expression == Expression::kSurprised || expression == Expression::kAngry) {
    PaintRaisedHand(cr, look, false);
  }
  // The scarf comes after the hands and neck so it wraps over them.
  if (f.accessory == Accessory::kScarf) PaintScarf(cr);
  PaintFace(cr, look, expression);
  PaintFrontHair(cr, look);
  // Brows over the fringe, so every expression reads.
  PaintBrow(cr, kNearEyeX, true, expression, f.hair);
  PaintBrow(cr, kFarEyeX, false, expression, f.hair);
  // The anger mark is drawn after the front hair so it shows over it at the temple.
  if (expression == Expression::kAngry) PaintAngerMark(cr);
  PaintAccessory(cr, f);
  cairo_restore(cr);
}

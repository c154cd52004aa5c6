// The chibi figures of the playfield, pose by pose.
#include "tools/assetgen/sprite_figure.h"

#include <cmath>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/sprite_common.h"

namespace {

// Eye style passed through PaintHead to PaintEye: kCrossed swaps the eye for an X, and kDetermined
// keeps the open eye and adds a slanted brow stroke above it.
enum class Eyes { kOpen, kCrossed, kDetermined };

// Where the limbs are in one frame. Front and back views move the feet up and
// down (towards and away from the viewer); side views move them along x.
struct Limbs {
  // Only WalkLimbs sets these, so they stay 0 in the kick and wind-up poses and in the knocked-out
  // picture.
  double footNear = 0, footFar = 0;  // front/back: y offsets; side: x offsets
  // Front/back views add these to the arm's downward reach of 3.6; the side view uses them
  // directly as the arm's x reach.
  double armNear = 0, armFar = 0;    // swing of each arm
  // Set for the wind-up pose and the knocked-out picture; it raises both arms, opens the mouth and
  // delays the arms until after the head.
  bool armsUp = false;
  // Set only for the kick pose; fixed kick foot positions replace the walk offsets, and kick lines
  // are drawn.
  bool kick = false;
};

const Rgb kBlush = RgbFrom255(255, 130, 150);

// Worked example, side view: frame 0 gives stride 1, so footNear 4, footFar -4, armNear -2.5 and
// armFar 2.5. Frame 2 flips every sign. Frames 1 and 3, and any other frame number, give stride 0,
// so every offset is 0.
Limbs WalkLimbs(int facing, int frame) {
  Limbs limbs;
  // Side views move the feet further (4 against 2) because they swing along x, not just up and
  // down.
  bool side = facing == kLeft || facing == kRight;
  double reach = side ? 4.0 : 2.0;
  // Frames 0 and 2 are the two strides, 1 and 3 the passing positions.
  double stride = frame == 0 ? 1 : frame == 2 ? -1 : 0;
  // Opposite signs on the two feet, so the stride opens symmetrically about the rest position.
  limbs.footNear = stride * reach;
  limbs.footFar = -stride * reach;
  // Each arm swings against the foot on its own side, as in a natural walk.
  limbs.armNear = -stride * (side ? 2.5 : 1.2);
  limbs.armFar = stride * (side ? 2.5 : 1.2);
  return limbs;
}

// One boot: an ellipse of radii rx by ry painted through PaintPop with options {1.5}.
void PaintFoot(cairo_t* cr, double x, double y, double rx, double ry, Rgb colour) {
  PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, x, y, rx, ry); }, colour, {1.5});
}

// The sleeve is stroked twice along one path: a 5.2 px stroke in the outfit's ink, then a 3.0 px
// darker outfit stroke on top, so an ink rim shows 1.1 px on each side. The hand is a 1.9 px skin
// disc at the far end.
void PaintArm(cairo_t* cr, const FigureLook& look, double x, double y, double dx, double dy) {
  // An arm from the shoulder (x, y) towards (x + dx, y + dy), hand at the end.
  cairo_save(cr);
  // Clears any path left on the context so only this line is stroked.
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + dx, y + dy);
  SetColour(cr, InkFor(look.outfit));
  cairo_set_line_width(cr, 5.2);
  // Keeps the path so the narrower inner stroke can reuse it.
  cairo_stroke_preserve(cr);
  SetColour(cr, Darker(look.outfit, 0.12));
  cairo_set_line_width(cr, 3.0);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Painted after cairo_restore, so the hand sits on top of the sleeve's end.
  PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, x + dx, y + dy, 1.9, 1.9); }, look.skin,
           {1.2, 0.4, false});
}

void TraceBell(cairo_t* cr, double cx, double top, double bottom, double topHalf,
               double bottomHalf) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - topHalf, top);
  cairo_line_to(cr, cx + topHalf, top);
  cairo_curve_to(cr, cx + topHalf + 1.5, top + 3, cx + bottomHalf, bottom - 3, cx + bottomHalf,
                 bottom);
  cairo_line_to(cr, cx - bottomHalf, bottom);
  cairo_curve_to(cr, cx - bottomHalf, bottom - 3, cx - topHalf - 1.5, top + 3, cx - topHalf, top);
  cairo_close_path(cr);
}

void PaintEye(cairo_t* cr, const FigureLook& look, double x, double y, Eyes eyes) {
  // Two diagonal strokes 2.8 px across; the early return skips the pupil and highlight.
  if (eyes == Eyes::kCrossed) {
    cairo_save(cr);
    SetColour(cr, look.eyes);
    cairo_set_line_width(cr, 1.1);
    cairo_move_to(cr, x - 1.4, y - 1.4);
    cairo_line_to(cr, x + 1.4, y + 1.4);
    cairo_move_to(cr, x + 1.4, y - 1.4);
    cairo_line_to(cr, x - 1.4, y + 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
    return;
  }
  // Dark 1.35 by 2.0 pupil, then a white highlight offset up and to the left.
  PaintFlat(
      cr, [&](cairo_t* c) { TraceEllipse(c, x, y, 1.35, 2.0); }, look.eyes);
  PaintFlat(cr, [&](cairo_t* c) { TraceEllipse(c, x - 0.35, y - 0.7, 0.55, 0.6); }, {1, 1, 1});
  // The brow runs from 3.4 above the eye down to 2.6 above it, sloping the same way on both eyes,
  // in the hair's ink colour.
  if (eyes == Eyes::kDetermined) {
    cairo_save(cr);
    SetColour(cr, InkFor(look.hair));
    cairo_set_line_width(cr, 0.9);
    cairo_move_to(cr, x - 1.6, y - 3.4);
    cairo_line_to(cr, x + 1.6, y - 2.6);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// Open: a filled dark ellipse. Closed: a stroked arc as a smile.
void PaintMouth(cairo_t* cr, double x, double y, bool open) {
  cairo_save(cr);
  cairo_new_path(cr);
  if (open) {
    TraceEllipse(cr, x, y + 0.4, 1.1, 0.9);
    SetColour(cr, RgbFrom255(150, 40, 60));
    cairo_fill(cr);
  } else {
    // Cairo's y axis points down, so angles 0.2π to 0.8π run along the lower part of a circle
    // whose centre is 0.6 above y. That arc curves downward like a smile.
    cairo_arc(cr, x, y - 0.6, 1.3, 0.2 * M_PI, 0.8 * M_PI);
    SetColour(cr, RgbFrom255(120, 50, 60));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// A pink 1.6 by 0.9 ellipse in kBlush, painted with PaintFlat.
void PaintBlush(cairo_t* cr, double x, double y) {
  PaintFlat(
      cr, [&](cairo_t* c) { TraceEllipse(c, x, y, 1.6, 0.9); }, kBlush, 0, 0.55);
}

// clipDx places a hair clip across the head: it sits on the right side of the
// head, so it shows left of centre from behind and towards the back in profile.
void PaintAccessory(cairo_t* cr, const FigureLook& look, double headX, double headY,
                    double clipDx) {
  // kNone and kScarf draw nothing here; the scarf is painted at the neck by PaintScarf.
  switch (look.accessory) {
    case Accessory::kStarClip:
      // A five-point star centred 6 above the head, moved sideways by clipDx.
      PaintPop(cr, [&](cairo_t* c) { TraceStar(c, headX + clipDx, headY - 6, 3.4, 1.6, 5, 0.2); },
               RgbFrom255(255, 220, 70), {1.2, 0.6, false});
      break;
    case Accessory::kSnowCrown:
      // Seven points make three spikes. The outer spikes reach 9.8 above the head centre and the
      // middle spike reaches 10.6.
      PaintPop(cr,
               [&](cairo_t* c) {
                 // Kept below the cell's top edge with its outline.
                 TracePolygon(c, {headX - 5, headY - 6.5, headX - 5.5, headY - 9.8, headX - 2.5,
                                  headY - 8, headX, headY - 10.6, headX + 2.5, headY - 8,
                                  headX + 5.5, headY - 9.8, headX + 5, headY - 6.5});
               },
               RgbFrom255(170, 220, 255), {1.2, 0.6, false});
      break;
    case Accessory::kHornClip:
      // dir mirrors one horn shape to each side of the head.
      for (double dir : {-1.0, 1.0}) {
        PaintPop(cr,
                 [&](cairo_t* c) {
                   TracePolygon(c, {headX + dir * 4, headY - 7.5, headX + dir * 8, headY - 10.5,
                                    headX + dir * 7.5, headY - 6});
                 },
                 RgbFrom255(255, 150, 210), {1.2, 0.5, false});
      }
      break;
    default:
      break;
  }
}

// The hair in front of the face for the front view: a cap with a row of
// bangs, side locks down to sideEnd.
void TraceFrontHair(cairo_t* cr, double hx, double hy, double sideEnd) {
  // Starts at the bottom of the left lock and arcs over the top from 0.96π to 2.04π, through
  // straight up at 1.5π. It comes down the right lock, then zigzags back left along the bangs.
  // sideEnd is 7.5 for long hair and 4.5 for the bob.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, hx - 8.6, hy + sideEnd);
  // Radius 9.7 against the 9.0 head, so the hair stands 0.7 proud of the face.
  cairo_arc(cr, hx, hy, 9.7, 0.96 * M_PI, 2.04 * M_PI);
  cairo_line_to(cr, hx + 8.6, hy + sideEnd);
  cairo_line_to(cr, hx + 6.6, hy + 1.5);
  cairo_line_to(cr, hx + 4.5, hy - 1.2);
  cairo_line_to(cr, hx + 2.2, hy + 0.6);
  cairo_line_to(cr, hx, hy - 2.6);
  cairo_line_to(cr, hx - 2.4, hy + 0.4);
  cairo_line_to(cr, hx - 4.8, hy - 1.4);
  cairo_line_to(cr, hx - 6.6, hy + 1.5);
  cairo_close_path(cr);
}

// Side view hair: covers the top and the back of the head, with a fringe
// over the brow; the face stays open towards +x.
void TraceSideHair(cairo_t* cr, double hx, double hy, double backEnd) {
  // Arcs from behind the jaw at 0.62π over the crown to the brow at 1.88π, then zigzags back along
  // the fringe. It drops behind the face to (hx-3.2, hy+6.5) and closes. backEnd is 9.5 for long
  // hair and 7.5 for the bob.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, hx - 3.5, hy + backEnd);
  cairo_arc(cr, hx, hy, 9.7, 0.62 * M_PI, 1.88 * M_PI);
  cairo_line_to(cr, hx + 6.4, hy - 1.8);
  cairo_line_to(cr, hx + 4.6, hy - 3.4);
  cairo_line_to(cr, hx + 2.6, hy - 1.4);
  cairo_line_to(cr, hx + 0.6, hy - 3.0);
  cairo_line_to(cr, hx - 1.4, hy + 1.8);
  cairo_line_to(cr, hx - 3.2, hy + 6.5);
  cairo_close_path(cr);
}

// In the back view (kUp) the head is just a hair ellipse plus the accessory. In the other views
// the skin disc comes first, then the features, then the hair, so the bangs overlap the brow. The
// accessory is painted last, over the hair. clipDx is 6.5 from the front, -6.5 from behind and
// -3.5 in profile.
void PaintHead(cairo_t* cr, const FigureLook& look, int facing, double hx, double hy, Eyes eyes,
               bool mouthOpen) {
  const double kHeadRadius = 9.0;
  // Every style except kShortBob lengthens the side locks.
  bool longHair = look.hairStyle != HairStyle::kShortBob;
  if (facing == kUp) {
    PaintPop(
        cr, [&](cairo_t* c) { TraceEllipse(c, hx, hy, kHeadRadius + 0.6, kHeadRadius + 0.4); },
        look.hair);
    PaintAccessory(cr, look, hx, hy, -6.5);
    return;
  }
  // The kHeadRadius disc in skin colour, with options {2.0, -1, false}.
  PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, hx, hy, kHeadRadius, kHeadRadius); }, look.skin,
           {2.0, -1, false});
  if (facing == kDown) {
    PaintEye(cr, look, hx - 3.7, hy + 2.4, eyes);
    PaintEye(cr, look, hx + 3.7, hy + 2.4, eyes);
    PaintBlush(cr, hx - 6.0, hy + 5.0);
    PaintBlush(cr, hx + 6.0, hy + 5.0);
    PaintMouth(cr, hx, hy + 5.6, mouthOpen);
    PaintPop(
        cr, [&](cairo_t* c) { TraceFrontHair(c, hx, hy, longHair ? 7.5 : 4.5); }, look.hair);
    PaintAccessory(cr, look, hx, hy, 6.5);
  } else {
    // Drawn facing right; the caller mirrors for left.
    PaintEye(cr, look, hx + 5.0, hy + 2.4, eyes);
    PaintBlush(cr, hx + 5.8, hy + 5.2);
    PaintMouth(cr, hx + 7.2, hy + 5.8, mouthOpen);
    PaintPop(
        cr, [&](cairo_t* c) { TraceSideHair(c, hx, hy, longHair ? 9.5 : 7.5); }, look.hair);
    PaintAccessory(cr, look, hx, hy, -3.5);
  }
}

// Long hair and tails that hang behind the body.
void PaintBackHair(cairo_t* cr, const FigureLook& look, int facing, double hx, double hy) {
  // Painted before the body, so the body and head cover its upper part. The back view (kUp) gets
  // nothing here, because PaintBackViewHair draws over the body instead. kShortBob draws nothing
  // at all.
  if (look.hairStyle == HairStyle::kLongStraight) {
    if (facing == kDown) {
      PaintPop(
          cr, [&](cairo_t* c) { TraceRoundedRect(c, hx - 10, hy - 3, 20, 17.5, 7); }, look.hair);
    } else if (facing != kUp) {
      PaintPop(
          cr, [&](cairo_t* c) { TraceRoundedRect(c, hx - 10.5, hy - 3, 13, 17, 6); }, look.hair);
    }
  } else if (look.hairStyle == HairStyle::kTwinTails) {
    if (facing == kDown) {
      for (double dir : {-1.0, 1.0}) {
        PaintPop(
            cr, [&](cairo_t* c) { TraceEllipse(c, hx + dir * 10.5, hy + 4.5, 3.3, 6.5); },
            look.hair);
      }
    } else if (facing != kUp) {
      // In profile only the one tail on the back side (-x) shows.
      PaintPop(
          cr, [&](cairo_t* c) { TraceEllipse(c, hx - 9.5, hy + 5, 3.5, 7); }, look.hair);
    }
  }
}

// Hair that lies over the back in the back view.
void PaintBackViewHair(cairo_t* cr, const FigureLook& look, double hx, double hy) {
  // Called after the body in the back view, so this hair lies over the shoulders.
  if (look.hairStyle == HairStyle::kLongStraight) {
    PaintPop(
        cr, [&](cairo_t* c) { TraceRoundedRect(c, hx - 8.5, hy + 2, 17, 13, 6); }, look.hair);
  } else if (look.hairStyle == HairStyle::kTwinTails) {
    for (double dir : {-1.0, 1.0}) {
      PaintPop(
          cr, [&](cairo_t* c) { TraceEllipse(c, hx + dir * 10, hy + 5.5, 3.3, 6.5); }, look.hair);
    }
  }
}

// Only the top corners follow bob. The hem stays at a fixed height, so the cape stretches by 1 px
// on bobbing frames. The back view paints it after the body, the other views before it.
void PaintCape(cairo_t* cr, const FigureLook& look, int facing, double bob) {
  if (!look.cape) return;
  PaintPop(
      cr,
      [&](cairo_t* c) {
        if (facing == kUp) {
          TracePolygon(c, {10, 17 + bob, 22, 17 + bob, 25, 27.5, 7, 27.5});
        } else if (facing == kDown) {
          TracePolygon(c, {9.5, 17 + bob, 22.5, 17 + bob, 26, 26.5, 6, 26.5});
        } else {
          // The side cape slants back toward -x, behind the right-facing body.
          TracePolygon(c, {12, 17 + bob, 18, 17 + bob, 14, 27, 5, 25.5});
        }
      },
      look.capeColour);
}

// Painted only for kScarf, in the trim colour. The collar ellipse is always drawn; a tail hangs
// behind (x 9.5 to 13.5) in profile and in front (x 18.5) in the front view. The back view draws
// only the collar.
void PaintScarf(cairo_t* cr, const FigureLook& look, int facing, double bob) {
  if (look.accessory != Accessory::kScarf) return;
  Rgb scarf = look.trim;
  if (facing == kLeft || facing == kRight) {
    PaintPop(cr, [&](cairo_t* c) { TraceRoundedRect(c, 9.5, 17.5 + bob, 4, 6, 1.5); }, scarf,
             {1.4});
  }
  PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, 16, 18.2 + bob, 6.6, 2.4); }, scarf, {1.5});
  if (facing == kDown) {
    PaintPop(cr, [&](cairo_t* c) { TraceRoundedRect(c, 18.5, 18.5 + bob, 3.4, 5.5, 1.2); }, scarf,
             {1.4});
  }
}

// Three strokes, i = -1..1, start 3.2 apart and end 4.2 apart, so they fan out by 2.5 px. They fan
// downward when vertical and to the right otherwise.
void PaintKickLines(cairo_t* cr, double x, double y, bool vertical) {
  cairo_save(cr);
  SetColour(cr, {1, 1, 1}, 0.9);
  cairo_set_line_width(cr, 1.2);
  for (int i = -1; i <= 1; ++i) {
    cairo_new_path(cr);
    if (vertical) {
      cairo_move_to(cr, x + i * 3.2, y);
      cairo_line_to(cr, x + i * 4.2, y + 2.5);
    } else {
      cairo_move_to(cr, x, y + i * 3.2);
      cairo_line_to(cr, x + 2.5, y + i * 4.2);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Front layering: back hair, cape, feet, body, belt, scarf, arms, head. Back layering: feet, arms,
// body, cape, back-view hair, head. Raised arms go after the head in both. Feet never add bob, so
// only the upper body lifts on passing frames.
void DrawFrontOrBack(cairo_t* cr, const FigureLook& look, int facing, const Limbs& limbs,
                     double bob, Eyes eyes) {
  const double hx = 16, hy = 10.8 + bob;
  bool back = facing == kUp;
  if (!back) {
    PaintBackHair(cr, look, facing, hx, hy);
    PaintCape(cr, look, facing, bob);
  }
  // Feet: the one nearer the viewer sits lower.
  if (limbs.kick) {
    if (back) {
      PaintFoot(cr, 20, 23.5, 2.4, 1.8, look.trim);
      PaintFoot(cr, 12.5, 27.6, 3.1, 2.1, look.trim);
    } else {
      PaintFoot(cr, 12, 27.4, 3.1, 2.1, look.trim);
      PaintFoot(cr, 20.5, 28.2, 4.3, 2.9, look.trim);
      PaintKickLines(cr, 20.5, 29.8, true);
    }
  } else {
    // Example, front frame 0: footNear is +2, so the left foot sits at y 29.6 and the right at
    // 25.6.
    PaintFoot(cr, 12.5, 27.6 + limbs.footNear, 3.2, 2.1, look.trim);
    PaintFoot(cr, 19.5, 27.6 + limbs.footFar, 3.2, 2.1, look.trim);
  }
  // Arms behind the body in the back view, in front otherwise.
  auto arms = [&]() {
    if (limbs.armsUp) {
      // Raised arms reach 6.5 out and 11 up from each shoulder.
      PaintArm(cr, look, 10.5, 19.5 + bob, -6.5, -11);
      PaintArm(cr, look, 21.5, 19.5 + bob, 6.5, -11);
    } else if (limbs.kick) {
      // Kick arms are thrown out 4.5 to the sides and 2.5 up for balance.
      PaintArm(cr, look, 10.5, 19.5 + bob, -4.5, -2.5);
      PaintArm(cr, look, 21.5, 19.5 + bob, 4.5, -2.5);
    } else {
      // Example, front frame 0: armNear -1.2 gives the left arm a reach of 2.4, and armFar +1.2
      // gives the right arm 4.8.
      PaintArm(cr, look, 10.5, 19.5 + bob, -1.6, 3.6 + limbs.armNear);
      PaintArm(cr, look, 21.5, 19.5 + bob, 1.6, 3.6 + limbs.armFar);
    }
  };
  // Raised arms go over the head, so they are drawn last.
  if (back && !limbs.armsUp) arms();
  PaintPop(
      cr, [&](cairo_t* c) { TraceBell(c, 16, 17 + bob, 26 + bob, 5, 7.2); }, look.outfit);
  if (!back) {
    // A 1.6 px belt in trim colour across the body at y 22.2.
    PaintFlat(
        cr, [&](cairo_t* c) { TraceRoundedRect(c, 10, 22.2 + bob, 12, 1.6, 0.8); }, look.trim, 0,
        0.9);
    PaintScarf(cr, look, facing, bob);
    if (!limbs.armsUp) arms();
  } else {
    PaintCape(cr, look, facing, bob);
    PaintBackViewHair(cr, look, hx, hy);
  }
  // The mouth opens for the kick and wind-up poses.
  PaintHead(cr, look, facing, hx, hy, eyes, limbs.kick || limbs.armsUp);
  if (limbs.armsUp) arms();
}

// Side view drawn facing right.
void DrawSide(cairo_t* cr, const FigureLook& look, const Limbs& limbs, double bob, Eyes eyes) {
  // Drawn facing right. The far arm and the darker far foot come before the body; the near foot
  // comes after the far one; the near arm follows the body.
  const double hx = 16.5, hy = 10.8 + bob;
  PaintBackHair(cr, look, kRight, hx, hy);
  PaintCape(cr, look, kRight, bob);
  if (limbs.armsUp) {
    // The raised far arm points up and back (-3, -10).
    PaintArm(cr, look, 15, 19.5 + bob, -3, -10);
  } else {
    PaintArm(cr, look, 15.5, 19.5 + bob, limbs.armFar, 3.8);
  }
  // Kick: the far foot stays planted, a 4.6 px ink stroke runs from the hip out to the near foot
  // raised at (26.2, 23.2), and kick lines fan out to its right.
  if (limbs.kick) {
    PaintFoot(cr, 12.5, 27.6, 3.4, 2.1, Darker(look.trim, 0.15));
    cairo_save(cr);
    SetColour(cr, InkFor(look.outfit));
    cairo_set_line_width(cr, 4.6);
    cairo_move_to(cr, 18, 24.5 + bob);
    cairo_line_to(cr, 24.5, 23.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    PaintFoot(cr, 26.2, 23.2, 3.6, 2.5, look.trim);
    PaintKickLines(cr, 29.2, 23.2, false);
  } else {
    // The far foot is drawn first and darker, so the near foot overlaps it and sits 0.2 px lower.
    PaintFoot(cr, 16.5 + limbs.footFar, 27.6, 3.4, 2.1, Darker(look.trim, 0.15));
    PaintFoot(cr, 16.5 + limbs.footNear, 27.8, 3.4, 2.1, look.trim);
  }
  PaintPop(
      cr, [&](cairo_t* c) { TraceBell(c, 16, 17 + bob, 26 + bob, 3.6, 5.6); }, look.outfit);
  PaintFlat(
      cr, [&](cairo_t* c) { TraceRoundedRect(c, 11, 22.2 + bob, 10, 1.6, 0.8); }, look.trim, 0,
      0.9);
  PaintScarf(cr, look, kRight, bob);
  if (limbs.kick) {
    // In the kick the near arm swings back (-5, -2) against the leg.
    PaintArm(cr, look, 16.5, 19.5 + bob, -5, -2);
  } else if (!limbs.armsUp) {
    PaintArm(cr, look, 16.5, 19.5 + bob, limbs.armNear, 3.8);
  }
  PaintHead(cr, look, kRight, hx, hy, eyes, limbs.kick || limbs.armsUp);
  // The raised near arm reaches 8 forward and 12.5 up, and is drawn after the head so it shows
  // over it.
  if (limbs.armsUp) PaintArm(cr, look, 17, 19.5 + bob, 8, -12.5);
}

// For kLeft the cell is mirrored and the right-facing side view is drawn. cairo_restore removes
// the mirror, so later drawing is unaffected.
void DrawPosed(cairo_t* cr, const FigureLook& look, int facing, const Limbs& limbs, double bob,
               Eyes eyes) {
  cairo_save(cr);
  if (facing == kLeft) MirrorCell(cr);
  if (facing == kLeft || facing == kRight) {
    DrawSide(cr, look, limbs, bob, eyes);
  } else {
    DrawFrontOrBack(cr, look, facing, limbs, bob, eyes);
  }
  cairo_restore(cr);
}

}  // namespace

// The shadow goes first and is never mirrored, so it lies beneath every pose. Any pose that is not
// kWalk or kKick takes the wind-up branch. frame only affects walking.
void DrawFigure(cairo_t* cr, const FigureLook& look, int facing, FigurePose pose, int frame) {
  PaintGroundShadow(cr, 16, 28.6, 10, 3);
  Limbs limbs;
  double bob = 0;
  Eyes eyes = Eyes::kOpen;
  if (pose == FigurePose::kWalk) {
    limbs = WalkLimbs(facing, frame);
    // Frames 1 and 3 are the passing positions; the upper body rises 1 px there.
    bob = (frame % 2 == 1) ? -1 : 0;
  } else if (pose == FigurePose::kKick) {
    limbs.kick = true;
    eyes = Eyes::kDetermined;
  } else {
    limbs.armsUp = true;
    eyes = Eyes::kDetermined;
  }
  DrawPosed(cr, look, facing, limbs, bob, eyes);
}

// The translate-rotate-scale-translate chain takes the upright figure's point (16, 17) to (16,
// 21), turned a quarter turn counter-clockwise and scaled by 0.82. Example: the head centre (16,
// 10.8) is 6.2 above that point; it maps to 6.2*0.82 ≈ 5.1 left of it, giving (10.9, 21).
void DrawFigureKnockedOut(cairo_t* cr, const FigureLook& look) {
  PaintGroundShadow(cr, 16, 27, 14, 3.5);
  cairo_save(cr);
  // Lying on the back, head to the left.
  cairo_translate(cr, 16, 21);
  cairo_rotate(cr, -M_PI / 2);
  cairo_scale(cr, 0.82, 0.82);
  cairo_translate(cr, -16, -17);
  Limbs limbs;
  // Raised arms plus crossed eyes; with armsUp the mouth is open too.
  limbs.armsUp = true;
  DrawFrontOrBack(cr, look, kDown, limbs, 0, Eyes::kCrossed);
  cairo_restore(cr);
  const Rgb star = RgbFrom255(255, 226, 80);
  // Stars at x 6, 12.5 and 19; the middle one sits 3 px higher, and each is turned 0.3 more than
  // the last.
  for (int i = 0; i < 3; ++i) {
    double x = 6 + i * 6.5;
    double y = 8 - (i % 2) * 3;
    PaintPop(cr, [&](cairo_t* c) { TraceStar(c, x, y, 3.2, 1.4, 5, 0.3 * i); }, star,
             {1.1, 0.5, false});
  }
}

// The 5 px shift moves the head centre from y 10.8 to 15.8. Back hair is painted first so the head
// covers its top; the mouth is drawn open.
void DrawFigureHead(cairo_t* cr, const FigureLook& look) {
  cairo_save(cr);
  cairo_translate(cr, 0, 5);
  PaintBackHair(cr, look, kDown, 16, 10.8);
  PaintHead(cr, look, kDown, 16, 10.8, Eyes::kOpen, true);
  cairo_restore(cr);
}

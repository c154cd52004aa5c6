// The five enemy kinds of one side, both variants (cg/<side>/teki1..teki5).
// Each kind has its own silhouette: a jelly dome, a boxy shell, a horned ram,
// a one-eyed turret and a winged ghost; variant 2 is the same drawing in the
// side's second palette.
#include <cmath>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/sprite_common.h"

namespace {

// Body and accent colours for one enemy kind and variant, filled from the side theme in
// GenerateEnemyPictures and passed by reference to every drawing routine below.
struct Colours {
  Rgb body;
  Rgb accent;
};

const Rgb kWhite = {1, 1, 1};
// Shared dark ink for pupils, brows and the popped face's X eyes and mouth.
const Rgb kPupil = RgbFrom255(40, 24, 56);

// Draws an oval pupil 1.35×size by 2×size, then a white catchlight of fixed size up and left of
// centre; only the pupil scales with size.
void PaintDotEye(cairo_t* cr, double x, double y, double size) {
  PaintFlat(
      cr, [&](cairo_t* c) { TraceEllipse(c, x, y, 1.35 * size, 2.0 * size); }, kPupil);
  PaintFlat(
      cr, [&](cairo_t* c) { TraceEllipse(c, x - 0.4, y - 0.8, 0.55, 0.6); }, kWhite);
}

// Strokes a 4-unit line centred on (x, y) whose ends sit tilt above and below; since y grows
// downward, a positive tilt slopes down to the right. The save/restore keeps the colour and line
// width from leaking into later painting.
void PaintBrow(cairo_t* cr, double x, double y, double tilt) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 2, y - tilt);
  cairo_line_to(cr, x + 2, y + tilt);
  SetColour(cr, kPupil);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A puff of dust or steam.
void PaintPuff(cairo_t* cr, double x, double y, double size) {
  // The puff is 85% as tall as it is wide; the ram uses it for dust and snorts.
  PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, x, y, size, size * 0.85); },
           RgbFrom255(236, 232, 245), {1.0, 0.6, false, 0.2});
}

// ---- kind 1: the jelly blob ------------------------------------------------------

void TraceDome(cairo_t* cr, double cx, double base, double halfWidth, double height) {
  // Starts a new sub-path rather than a new path, so a caller can add the dome to shapes already
  // traced; the closing curve dips 1.6 below base, giving the dome a slightly rounded bottom.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - halfWidth, base);
  cairo_curve_to(cr, cx - halfWidth, base - height * 0.7, cx - halfWidth * 0.62, base - height, cx,
                 base - height);
  cairo_curve_to(cr, cx + halfWidth * 0.62, base - height, cx + halfWidth, base - height * 0.7,
                 cx + halfWidth, base);
  cairo_curve_to(cr, cx + halfWidth * 0.7, base + 1.6, cx - halfWidth * 0.7, base + 1.6,
                 cx - halfWidth, base);
  cairo_close_path(cr);
}

// Eyes of a round creature looking along facing; none from behind.
void PaintFacingEyes(cairo_t* cr, int facing, double cx, double y, double gap, double size) {
  // Only kDown, kLeft and kRight draw eyes; kUp falls to default and draws none. Side views shift
  // both eyes towards the facing and shrink the far eye to 0.9: kLeft with gap 3.8 puts the eyes
  // at cx-6.8 and cx-0.7.
  switch (facing) {
    case kDown:
      PaintDotEye(cr, cx - gap, y, size);
      PaintDotEye(cr, cx + gap, y, size);
      break;
    case kLeft:
      PaintDotEye(cr, cx - gap - 3, y, size);
      PaintDotEye(cr, cx + gap - 4.5, y, size * 0.9);
      break;
    case kRight:
      PaintDotEye(cr, cx - gap + 4.5, y, size * 0.9);
      PaintDotEye(cr, cx + gap + 3, y, size);
      break;
    default:
      break;
  }
}

// frame must be 0–3, since it indexes the four-entry squash and lift tables. Frame 1 stretches
// tall (×0.9 wide, ×1.12 high) and lifts by 3; frame 3 squashes flat (×1.12, ×0.86) on the ground.
void DrawBlob(cairo_t* cr, const Colours& colours, int facing, int frame) {
  static const double kSquashX[4] = {1.0, 0.9, 1.0, 1.12};
  static const double kSquashY[4] = {1.0, 1.12, 1.0, 0.86};
  static const double kLift[4] = {0, 3, 1, 0};
  double lift = kLift[frame];
  // The shadow narrows as the blob rises: at frame 1 the lift of 3 leaves a half-width of 7
  // instead of 10.
  PaintGroundShadow(cr, 16, 28.6, 10 - lift, 2.8);
  double base = 27.5 - lift;
  double halfWidth = 11.5 * kSquashX[frame];
  // Example for frame 3: halfWidth 11.5×1.12 = 12.88, height 19×0.86 = 16.34, base 27.5, so the
  // top sits at 11.16.
  double height = 19 * kSquashY[frame];
  // A little leaf sprout on top.
  double top = base - height;
  // The sprout is painted before the dome so that the dome covers its root, which starts 1 unit
  // below the top.
  PaintPop(cr,
           [&](cairo_t* c) {
             TracePolygon(c, {16, top + 1, 17.5, top - 4.5, 22, top - 5, 20, top - 1.5});
           },
           colours.accent, {1.4, 0.5, false});
  PaintPop(
      cr, [&](cairo_t* c) { TraceDome(c, 16, base, halfWidth, height); }, colours.body);
  // The jelly shine.
  PaintFlat(
      cr, [&](cairo_t* c) { TraceEllipse(c, 16 - halfWidth * 0.5, top + 5, 1.2, 2.2); }, kWhite, 0,
      0.85);
  // The eyes sit 45% of the current height above the base, so they follow the squash.
  double eyeY = base - height * 0.45;
  PaintFacingEyes(cr, facing, 16, eyeY, 3.8, 1.0);
  // Blush marks appear only on the front view, at fixed x positions either side of centre.
  if (facing == kDown) {
    PaintFlat(
        cr, [&](cairo_t* c) { TraceEllipse(c, 10.5, eyeY + 3, 1.6, 0.9); },
        RgbFrom255(255, 120, 150), 0, 0.5);
    PaintFlat(
        cr, [&](cairo_t* c) { TraceEllipse(c, 21.5, eyeY + 3, 1.6, 0.9); },
        RgbFrom255(255, 120, 150), 0, 0.5);
  }
}

// ---- kind 2: the helmet shell ------------------------------------------------------

void DrawShelled(cairo_t* cr, const Colours& colours, int facing, int frame, bool cracked) {
  // A negative hop raises the shell; frames 1 and 3 lift it by 1.5 and 0.5 while the feet stay on
  // the ground.
  static const double kHop[4] = {0, -1.5, 0, -0.5};
  double hop = kHop[frame];
  PaintGroundShadow(cr, 16, 28.6, 11, 3);
  // jelly, the creature inside, is a lighter body colour; a cracked shell is pulled 35% towards
  // grey.
  Rgb jelly = Lighter(colours.body, 0.45);
  Rgb shell = cracked ? Mix(colours.body, RgbFrom255(120, 120, 130), 0.35) : colours.body;
  // Stubby feet of the creature inside.
  double stepA = frame == 0 ? -1 : 0, stepB = frame == 2 ? -1 : 0;
  // The feet and the jelly belly are painted before the shell so that the shell overlaps them.
  PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, 11, 27 + stepA, 3.4, 2.2); }, jelly, {1.5});
  PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, 21, 27 + stepB, 3.4, 2.2); }, jelly, {1.5});
  PaintPop(
      cr, [&](cairo_t* c) { TraceEllipse(c, 16, 22.5 + hop, 9, 4.5); }, jelly);
  // The boxy shell.
  auto traceShell = [&](cairo_t* c) { TraceRoundedRect(c, 4.5, 4 + hop, 23, 19, 5); };
  PaintPop(cr, traceShell, shell);
  // Rim band along the bottom of the shell.
  PaintFlat(
      cr, [&](cairo_t* c) { TraceRoundedRect(c, 5.5, 19 + hop, 21, 3, 1.5); }, colours.accent, 0,
      0.95);
  // The back view shows a fin and skips the visor and its eyes.
  if (facing == kUp) {
    // A fin along the back instead of the visor.
    PaintPop(cr, [&](cairo_t* c) { TraceRoundedRect(c, 14, 2 + hop, 4, 15, 2); }, colours.accent,
             {1.4});
  } else {
    // The slit is centred for kDown (7.5 to 24.5) and shifted towards the facing on the sides:
    // kRight spans 13 to 26, kLeft 6 to 19.
    double slitX = facing == kDown ? 7.5 : facing == kRight ? 13 : 6;
    double slitW = facing == kDown ? 17 : 13;
    PaintFlat(
        cr, [&](cairo_t* c) { TraceRoundedRect(c, slitX, 10 + hop, slitW, 5.5, 2.5); },
        RgbFrom255(30, 20, 50), 0);
    // The eyes sit at 30% and 70% across the slit; for kDown that is 12.6 and 19.4.
    double eyeL = slitX + slitW * 0.3, eyeR = slitX + slitW * 0.7;
    for (double x : {eyeL, eyeR}) {
      PaintGlow(cr, x, 12.8 + hop, 3, colours.accent, 0.8);
      PaintFlat(
          cr, [&](cairo_t* c) { TraceEllipse(c, x, 12.8 + hop, 1.1, 1.6); }, kWhite);
    }
  }
  // Rivets.
  for (double x : {8.0, 24.0}) {
    // The rivets sit at fixed x positions and move only with hop.
    PaintFlat(
        cr, [&](cairo_t* c) { TraceEllipse(c, x, 7.5 + hop, 1, 1); }, Lighter(colours.accent, 0.3));
  }
  // The chip and cracks are drawn last, so they sit on top of the shell, visor and rivets.
  if (cracked) {
    // A chipped corner showing the jelly, and cracks running from it.
    PaintPop(cr,
             [&](cairo_t* c) {
               TracePolygon(c, {19, 4 + hop, 27.5, 4 + hop, 27.5, 11 + hop, 23, 9 + hop});
             },
             jelly, {1.4, 0.5, false});
    // The save/restore keeps the crack colour and width local; the two move_to calls give two
    // separate crack lines in one stroke.
    cairo_save(cr);
    SetColour(cr, InkFor(shell));
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 22, 8 + hop);
    cairo_line_to(cr, 18, 11 + hop);
    cairo_line_to(cr, 19.5, 14 + hop);
    cairo_line_to(cr, 15, 18 + hop);
    cairo_move_to(cr, 9, 5 + hop);
    cairo_line_to(cr, 11, 8 + hop);
    cairo_line_to(cr, 8.5, 10 + hop);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// ---- kind 3: the horned ram -------------------------------------------------------

enum class RamPose { kWalk, kBrace, kRush };

// The horn is a filled disc with a three-quarter curl inside it, stroked from angle 0 to 1.5π and
// offset 0.3 down and right.
void PaintHorn(cairo_t* cr, double x, double y, double size, Rgb colour) {
  PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, x, y, size, size); }, colour, {1.5, 0.6, false});
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x + 0.3, y + 0.3, size * 0.45, 0, 1.5 * M_PI);
  SetColour(cr, InkFor(colour));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Seven lobes are placed on an ellipse with half-radii 0.55rx and 0.5ry and traced in one
// callback, so PaintPop receives them as a single path.
void PaintWool(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb wool) {
  PaintPop(
      cr,
      [&](cairo_t* c) {
        for (int i = 0; i < 7; ++i) {
          double angle = i * 2 * M_PI / 7;
          TraceEllipse(c, cx + rx * 0.55 * std::cos(angle), cy + ry * 0.5 * std::sin(angle),
                       rx * 0.55, ry * 0.6);
        }
      },
      wool);
}

// Legs alternate: a leg is shortened by 1.5 at its foot when its index plus frame is even, so
// frame 0 lifts legs 0 and 2 and frame 1 lifts legs 1 and 3.
void PaintLegs(cairo_t* cr, std::initializer_list<double> xs, double top, double bottom, int frame,
               Rgb colour) {
  int i = 0;
  for (double x : xs) {
    double lift = ((i + frame) % 2 == 0) ? 1.5 : 0;
    PaintFlat(
        cr, [&](cairo_t* c) { TraceRoundedRect(c, x - 1.6, top, 3.2, bottom - top - lift, 1.2); },
        colour, 1.2);
    ++i;
  }
}

// Side view, facing right.
void DrawRamSide(cairo_t* cr, const Colours& colours, int frame, RamPose pose) {
  // The wool is the body colour lightened; the face and legs are the body colour darkened.
  Rgb wool = Lighter(colours.body, 0.45);
  Rgb face = Darker(colours.body, 0.4);
  // Rush pushes the whole body forward by 2. Brace drops the head furthest (3.5), rush by 2.5, and
  // only walking bobs, up by 1 on odd frames.
  double lean = pose == RamPose::kRush ? 2 : 0;
  double headDrop = pose == RamPose::kBrace ? 3.5 : pose == RamPose::kRush ? 2.5 : 0;
  double bob = (pose == RamPose::kWalk && frame % 2 == 1) ? -1 : 0;
  // The dust and speed lines are painted first so that they stay behind the ram.
  if (pose == RamPose::kRush) {
    // Dust kicked up behind and speed lines.
    PaintPuff(cr, 4 + (frame % 2) * 2, 25 - (frame % 2), 3.5 + (frame % 3) * 0.6);
    PaintPuff(cr, 8, 27.5, 2.5);
    cairo_save(cr);
    SetColour(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 1.2);
    // The three speed lines are collected and stroked once; each moves down by 1 on odd frames so
    // they flicker.
    for (int i = 0; i < 3; ++i) {
      double y = 10 + i * 5 + (frame % 2);
      cairo_move_to(cr, 1 + i, y);
      cairo_line_to(cr, 6 + i, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  PaintGroundShadow(cr, 16, 28.6, 11, 2.8);
  // Braced legs always use frame 0, so that stance never changes.
  int legFrame = pose == RamPose::kBrace ? 0 : frame;
  PaintLegs(cr, {8.5 + lean, 12.5 + lean, 18 + lean, 22 + lean}, 20, 28, legFrame, face);
  // The braced wool rises by 1.5 while the head drops.
  PaintWool(cr, 13 + lean, 17 + bob - (pose == RamPose::kBrace ? 1.5 : 0), 10, 8.5, wool);
  // The head position follows lean, headDrop and bob; every face part below is placed relative to
  // (hx, hy).
  double hx = 22.5 + lean, hy = 15.5 + headDrop + bob;
  PaintPop(
      cr, [&](cairo_t* c) { TraceEllipse(c, hx, hy, 6, 5.5); }, face);
  PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, hx + 3.8, hy + 2.5, 3, 2.4); },
           Lighter(face, 0.35), {1.4, 0.5, false});
  PaintHorn(cr, hx - 2, hy - 4, 4.2, colours.accent);
  PaintDotEye(cr, hx + 2, hy - 0.5, 0.8);
  // Brows show only when bracing or rushing.
  if (pose != RamPose::kWalk) PaintBrow(cr, hx + 2, hy - 3.5, 0.9);
  // Two snort puffs in front of the muzzle for the braced pose.
  if (pose == RamPose::kBrace) {
    PaintPuff(cr, 29, hy + 5, 2.2);
    PaintPuff(cr, 30.5, hy + 1.5, 1.6);
  }
}

// kUp gives the back view; any other facing passed here gets the front view, because DrawRam sends
// the side facings to DrawRamSide.
void DrawRamFrontOrBack(cairo_t* cr, const Colours& colours, int facing, int frame, RamPose pose) {
  Rgb wool = Lighter(colours.body, 0.45);
  Rgb face = Darker(colours.body, 0.4);
  bool back = facing == kUp;
  double headDrop = pose == RamPose::kBrace ? 3 : pose == RamPose::kRush ? 1.5 : 0;
  double bob = (pose == RamPose::kWalk && frame % 2 == 1) ? -1 : 0;
  // The two dust puffs swap sizes each frame: frame 0 gives 3.2 on the left and 4.4 on the right,
  // and frame 1 the reverse.
  if (pose == RamPose::kRush) {
    double puff = (frame % 2) * 1.2;
    PaintPuff(cr, 4, 25 - puff, 3.2 + puff);
    PaintPuff(cr, 28, 25 - (1.2 - puff), 3.2 + (1.2 - puff));
  }
  PaintGroundShadow(cr, 16, 28.6, 11, 3);
  // The legs are drawn first so that the wool body covers their tops.
  PaintLegs(cr, {10, 14, 18, 22}, 21, 28.5, pose == RamPose::kBrace ? 0 : frame, face);
  // The back view paints the horns before the wool so the wool hides their bases, adds a tail, and
  // returns before any face is drawn.
  if (back) {
    PaintHorn(cr, 7.5, 10 + bob, 4.3, colours.accent);
    PaintHorn(cr, 24.5, 10 + bob, 4.3, colours.accent);
    PaintWool(cr, 16, 16 + bob, 12, 10, wool);
    PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, 16, 23.5 + bob, 2.6, 2.2); }, Lighter(wool, 0.3),
             {1.3, 0.5, false});
    return;
  }
  // In front view the horns come after the face so they sit over its sides, and a small wool tuft
  // goes on the brow.
  PaintWool(cr, 16, 18.5 + bob, 11.5, 8.5, wool);
  double hy = 14 + headDrop + bob;
  PaintPop(
      cr, [&](cairo_t* c) { TraceEllipse(c, 16, hy, 7.5, 6.8); }, face);
  PaintWool(cr, 16, hy - 6, 5, 3.5, wool);
  PaintHorn(cr, 7.5, hy - 2, 4.3, colours.accent);
  PaintHorn(cr, 24.5, hy - 2, 4.3, colours.accent);
  PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, 16, hy + 4, 4, 2.6); }, Lighter(face, 0.35),
           {1.4, 0.5, false});
  PaintDotEye(cr, 12.8, hy, 0.85);
  PaintDotEye(cr, 19.2, hy, 0.85);
  // The brows use opposite tilts, so the pair is mirror-symmetric about x = 16.
  if (pose != RamPose::kWalk) {
    PaintBrow(cr, 12.8, hy - 3, -0.9);
    PaintBrow(cr, 19.2, hy - 3, 0.9);
  }
  if (pose == RamPose::kBrace) {
    PaintPuff(cr, 7, hy + 7, 2.2);
    PaintPuff(cr, 25, hy + 7, 2.2);
  }
}

// Both side facings share DrawRamSide, which is drawn facing right; for kLeft, MirrorCell is
// applied first, and the save/restore undoes that transform for the caller.
void DrawRam(cairo_t* cr, const Colours& colours, int facing, int frame, RamPose pose) {
  cairo_save(cr);
  if (facing == kLeft) MirrorCell(cr);
  if (facing == kLeft || facing == kRight) {
    DrawRamSide(cr, colours, frame, pose);
  } else {
    DrawRamFrontOrBack(cr, colours, facing, frame, pose);
  }
  cairo_restore(cr);
}

// A red balloon with a downward tail, a white bar and a dot, saved once per kind-3 variant as the
// "roc" picture.
void DrawAlertBalloon(cairo_t* cr) {
  const Rgb red = RgbFrom255(235, 40, 50);
  PaintPop(
      cr,
      [](cairo_t* c) {
        TraceEllipse(c, 16, 13, 10.5, 10.5);
        TracePolygon(c, {12.5, 21, 19.5, 21, 16, 29});
      },
      red);
  PaintFlat(
      cr, [](cairo_t* c) { TraceRoundedRect(c, 14.4, 5.5, 3.2, 10, 1.6); }, kWhite);
  PaintFlat(
      cr, [](cairo_t* c) { TraceEllipse(c, 16, 19, 1.8, 1.8); }, kWhite);
}

// ---- kind 4: the one-eyed turret --------------------------------------------------

void DrawTurret(cairo_t* cr, const Colours& colours, int facing, int frame, bool aiming) {
  // When not aiming, frame must be 0–3, because it indexes kAntennaBob.
  static const double kAntennaBob[4] = {0, -1, 0, 1};
  const Rgb glare = RgbFrom255(255, 70, 40);
  PaintGroundShadow(cr, 16, 28.6, 11, 3);
  // Treads with moving cleats.
  const Rgb tread = RgbFrom255(70, 66, 90);
  PaintPop(cr, [](cairo_t* c) { TraceRoundedRect(c, 6, 23.5, 20, 5.5, 2.5); }, tread, {1.6});
  cairo_save(cr);
  SetColour(cr, Lighter(tread, 0.35));
  // While walking, the five cleats slide right by one unit per frame; when aiming they stay put.
  // They are collected and then filled once.
  for (int i = 0; i < 5; ++i) cairo_rectangle(cr, 7.5 + i * 4 + (aiming ? 0 : frame), 25, 1.3, 2.6);
  cairo_fill(cr);
  cairo_restore(cr);
  // Antenna.
  double tip = 3 + (aiming ? 0 : kAntennaBob[frame]);
  cairo_save(cr);
  SetColour(cr, InkFor(colours.body));
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, 16, 9);
  cairo_line_to(cr, 16, tip);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Aiming adds a glare glow behind the tip and recolours the tip ball.
  if (aiming) PaintGlow(cr, 16, tip, 5, glare, 0.8);
  PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, 16, tip, 2.2, 2.2); },
           aiming ? glare : colours.accent, {1.3, 0.5, false});
  // The squat cylinder with its lid.
  PaintPop(
      cr, [](cairo_t* c) { TraceRoundedRect(c, 7, 9.5, 18, 16, 4.5); }, colours.body);
  PaintPop(cr, [](cairo_t* c) { TraceEllipse(c, 16, 10, 8.5, 3); }, Lighter(colours.body, 0.3),
           {1.6, 0.6, false});
  // From behind, three dark vent slats replace the eye, and the function returns early.
  if (facing == kUp) {
    for (int i = 0; i < 3; ++i) {
      PaintFlat(
          cr, [&](cairo_t* c) { TraceRoundedRect(c, 11, 14 + i * 3, 10, 1.4, 0.7); },
          Darker(colours.body, 0.4));
    }
    return;
  }
  // The eye is centred for kDown and moved 4.5 towards the facing on the sides, where it is also
  // narrower (4.0 instead of 5.4).
  double ex = facing == kDown ? 16 : facing == kRight ? 20.5 : 11.5;
  double rx = facing == kDown ? 5.4 : 4.0;
  if (aiming) PaintGlow(cr, ex, 17, 11, glare, 0.75);
  PaintPop(cr, [&](cairo_t* c) { TraceEllipse(c, ex, 17, rx, 5.4); }, kWhite, {1.5, 0.6, false});
  Rgb iris = aiming ? glare : colours.accent;
  // On the sides the iris and pupil shift a further 1.2 towards the facing.
  double lookX = facing == kDown ? 0 : facing == kRight ? 1.2 : -1.2;
  PaintFlat(
      cr, [&](cairo_t* c) { TraceEllipse(c, ex + lookX, 17.5, rx * 0.55, 3); }, iris);
  // When aiming, the pupil turns pale against the glare-coloured iris.
  PaintFlat(
      cr, [&](cairo_t* c) { TraceEllipse(c, ex + lookX, 17.5, rx * 0.25, 1.5); },
      aiming ? RgbFrom255(255, 250, 200) : kPupil);
  PaintFlat(
      cr, [&](cairo_t* c) { TraceEllipse(c, ex - 1.5, 15, 1, 1); }, kWhite);
}

// ---- kind 5: the ghost-bat ---------------------------------------------------------

void DrawGhostBat(cairo_t* cr, const Colours& colours, double dx, double dy, int frame) {
  // frame must be 0–3. The body floats up to 2 units, and the wing tips flap from 4 above to 3
  // below their rest position.
  static const double kFloat[4] = {0, -1, -2, -1};
  static const double kFlap[4] = {-4, 0, 3, 0};
  double lift = kFloat[frame];
  double flap = kFlap[frame];
  PaintGroundShadow(cr, 16, 29, 7, 2, 0.25);
  // dx and dy are normalised to a unit heading. Each of the eight headings in SaveKind5 has
  // non-zero length; a diagonal such as (1, 1) gives ux = uy ≈ 0.707.
  double length = std::hypot(dx, dy);
  double ux = dx / length, uy = dy / length;
  double cx = 16, cy = 13 + lift;
  Rgb wing = Darker(colours.body, 0.3);
  // Bat wings with scalloped trailing edges.
  for (double side : {-1.0, 1.0}) {
    // Each wing is traced mirrored by side. Only the tip and the first scallop move with flap, so
    // the wing root stays fixed on the body.
    PaintPop(cr,
             [&](cairo_t* c) {
               cairo_new_sub_path(c);
               cairo_move_to(c, cx + side * 5, cy - 2);
               cairo_line_to(c, cx + side * 14.5, cy - 6 + flap);
               cairo_curve_to(c, cx + side * 13, cy - 1 + flap, cx + side * 12, cy + flap,
                              cx + side * 10.5, cy + 2 + flap * 0.5);
               cairo_curve_to(c, cx + side * 9.5, cy + 0.5, cx + side * 8, cy + 1, cx + side * 7.5,
                              cy + 3.5);
               cairo_curve_to(c, cx + side * 7, cy + 2, cx + side * 6, cy + 2, cx + side * 5,
                              cy + 3);
               cairo_close_path(c);
             },
             wing, {1.5, 1.0, false});
  }
  // Ghost body with a wispy tail trailing away from where it flies.
  double tailX = cx - ux * 6, tailY = cy + 14 - std::max(0.0, uy) * 3;
  // The tail end is placed opposite the heading: for "r" (ux 1) tailX is 10, left of centre. A
  // downward heading raises the tail by up to 3, so "d" puts tailY at cy + 11.
  PaintPop(
      cr,
      [&](cairo_t* c) {
        cairo_new_sub_path(c);
        // The top half-circle runs from angle π to 2π, left to right over the top, before the
        // curves go down to the tail and back up.
        cairo_arc(c, cx, cy, 8, M_PI, 2 * M_PI);
        cairo_curve_to(c, cx + 8, cy + 5, cx + 5, cy + 7, tailX + 3, tailY - 3);
        cairo_curve_to(c, tailX + 1, tailY - 1, tailX, tailY, tailX - 1.5, tailY + 0.5);
        cairo_curve_to(c, tailX - 1, tailY - 2, tailX - 2.5, tailY - 3.5, cx - 5, cy + 7);
        cairo_curve_to(c, cx - 7.5, cy + 5, cx - 8, cy + 3, cx - 8, cy);
        cairo_close_path(c);
      },
      colours.body);
  // Little ears.
  for (double side : {-1.0, 1.0}) {
    PaintPop(cr,
             [&](cairo_t* c) {
               TracePolygon(c, {cx + side * 2.5, cy - 7, cx + side * 6.5, cy - 10.5, cx + side * 7,
                                cy - 4.5});
             },
             colours.body, {1.3, 0.5, false});
  }
  // Only the straight "u" heading hides the face; "ul" and "ur" still show eyes because their dx
  // is non-zero.
  if (dy < 0 && dx == 0) return;  // seen from behind: no face
  // The eyes move up to 3.2 along x and 2.5 along y with the heading.
  double ex = cx + ux * 3.2, ey = cy + 0.5 + uy * 2.5;
  for (double side : {-1.0, 1.0}) {
    // Eye spacing narrows for sideways headings: 3.2 for "u" and "d", 3.2×0.65 ≈ 2.08 for "l" and
    // "r", and about 2.41 for the diagonals.
    double x = ex + side * 3.2 * (1 - 0.35 * std::fabs(ux));
    PaintFlat(
        cr, [&](cairo_t* c) { TraceEllipse(c, x, ey, 2.2, 2.6); }, kWhite, 1.0);
    // The iris and pupil are pushed 0.8 towards the heading, so the ghost looks where it flies.
    PaintFlat(
        cr, [&](cairo_t* c) { TraceEllipse(c, x + ux * 0.8, ey + uy * 0.8, 1.1, 1.5); },
        colours.accent);
    PaintFlat(
        cr, [&](cairo_t* c) { TraceEllipse(c, x + ux * 0.8, ey + uy * 0.8, 0.5, 0.8); }, kPupil);
  }
  // Fangs appear only when the heading is level or downward: d, l, r, dl and dr.
  if (uy >= 0) {
    PaintFlat(
        cr,
        [&](cairo_t* c) {
          TracePolygon(c, {ex - 1.8, ey + 3.6, ex - 0.6, ey + 3.6, ex - 1.2, ey + 5.4});
          TracePolygon(c, {ex + 0.6, ey + 3.6, ex + 1.8, ey + 3.6, ex + 1.2, ey + 5.4});
        },
        kWhite, 0.8);
  }
}

// ---- shared death picture -----------------------------------------------------------

// Popped: a burst cloud in the enemy's colours with a dazed face and sparks.
void DrawPopped(cairo_t* cr, const Colours& colours) {
  // This one picture is used as the "ded" cell for every kind, tinted only by its colours.
  PaintGroundShadow(cr, 16, 28, 10, 2.5);
  PaintPop(
      cr,
      [](cairo_t* c) {
        // Six circles, each given as x, y and radius, all traced into one PaintPop call.
        static const double kPuffs[][3] = {{16, 17, 8},   {9, 19, 5.5}, {23, 19, 5.5},
                                           {11, 12, 5.5}, {21, 12, 5},  {16, 23, 6}};
        for (const auto& puff : kPuffs) TraceEllipse(c, puff[0], puff[1], puff[2], puff[2]);
      },
      Lighter(colours.body, 0.25));
  cairo_save(cr);
  SetColour(cr, kPupil);
  cairo_set_line_width(cr, 1.3);
  // Each eye is an X made of two crossing strokes; both eyes are stroked together.
  for (double x : {12.5, 19.5}) {
    cairo_move_to(cr, x - 1.7, 15);
    cairo_line_to(cr, x + 1.7, 18.4);
    cairo_move_to(cr, x + 1.7, 15);
    cairo_line_to(cr, x - 1.7, 18.4);
  }
  cairo_stroke(cr);
  cairo_new_path(cr);
  // A small filled oval mouth below the eyes.
  TraceEllipse(cr, 16, 21.5, 1.6, 1.2);
  cairo_fill(cr);
  cairo_restore(cr);
  // The sparks alternate between the accent colour and a fixed pale yellow.
  PaintTwinkle(cr, 5, 6, 4, colours.accent);
  PaintTwinkle(cr, 27, 8, 3.5, RgbFrom255(255, 240, 150));
  PaintTwinkle(cr, 26, 26, 3, colours.accent);
}

// ---- writing the files ---------------------------------------------------------------

// "cg/<side>/teki<k>/t<k>_<v>_": every picture of one kind and variant.
std::string KindPrefix(int side, int kind, int variant) {
  // Example: for a side whose theme dir is D, kind 3 and variant 2 give "cg/D/teki3/t3_2_".
  return std::string("cg/") + ThemeOf(side).dir + "/teki" + std::to_string(kind) + "/t" +
         std::to_string(kind) + "_" + std::to_string(variant) + "_";
}

// Example: pose "ded" with kind 1 and variant 1 gives the kind prefix followed by "ded.png",
// ending in t1_1_ded.png.
std::string PathOf(int side, int kind, int variant, const std::string& pose) {
  return KindPrefix(side, kind, variant) + pose + ".png";
}

using FacingFrameDraw = std::function<void(cairo_t*, int facing, int frame)>;

// Four walking strips, one per facing, under pose name prefix ("w", "w2", "t").
void SaveFourStrips(int side, int kind, int variant, const std::string& pose,
                    const FacingFrameDraw& draw) {
  // Facings 0–3 index kFacingLetters, and the pose gains an underscore and that letter, so one
  // call writes four files per pose.
  for (int facing = 0; facing < 4; ++facing) {
    SaveStripPicture(PathOf(side, kind, variant, pose + "_" + kFacingLetters[facing]),
                     [&](cairo_t* cr, int frame) { draw(cr, facing, frame); });
  }
}

// The single-cell counterpart of SaveFourStrips, used for the braced ram and the aiming turret.
void SaveFourCells(int side, int kind, int variant, const std::string& pose,
                   const std::function<void(cairo_t*, int facing)>& draw) {
  for (int facing = 0; facing < 4; ++facing) {
    SaveCellPicture(PathOf(side, kind, variant, pose + "_" + kFacingLetters[facing]),
                    [&](cairo_t* cr) { draw(cr, facing); });
  }
}

// Every kind saves its death picture under the pose name "ded".
void SaveDeath(int side, int kind, int variant, const Colours& colours) {
  SaveCellPicture(PathOf(side, kind, variant, "ded"),
                  [&](cairo_t* cr) { DrawPopped(cr, colours); });
}

// Kind 1 has only walk strips and the death cell.
void SaveKind1(int side, int variant, const Colours& colours) {
  SaveFourStrips(side, 1, variant, "w",
                 [&](cairo_t* cr, int facing, int frame) { DrawBlob(cr, colours, facing, frame); });
  SaveDeath(side, 1, variant, colours);
}

// whole is kept in a variable because both the "w" strips and the hurt-flash strips use the intact
// shell; "w2" uses the cracked shell.
void SaveKind2(int side, int variant, const Colours& colours) {
  auto whole = [&](cairo_t* cr, int facing, int frame) {
    DrawShelled(cr, colours, facing, frame, false);
  };
  SaveFourStrips(side, 2, variant, "w", whole);
  SaveFourStrips(side, 2, variant, "w2", [&](cairo_t* cr, int facing, int frame) {
    DrawShelled(cr, colours, facing, frame, true);
  });
  SaveDeath(side, 2, variant, colours);
  // The hurt flash: the whole shell blinking white.
  for (int facing = 0; facing < 4; ++facing) {
    SaveBrightStrip(
        PathOf(side, 2, variant, std::string("uw_") + kFacingLetters[facing]), kStripFrames,
        [&](cairo_t* cr, int frame) { whole(cr, facing, frame); }, {1, 1, 1}, 0.75);
  }
}

void SaveKind3(int side, int variant, const Colours& colours) {
  // DrawAlertBalloon already matches the single-cell drawing signature, so it is passed without a
  // wrapper.
  SaveCellPicture(PathOf(side, 3, variant, "roc"), DrawAlertBalloon);
  // The braced "r" cells always use frame 0.
  SaveFourCells(side, 3, variant, "r",
                [&](cairo_t* cr, int facing) { DrawRam(cr, colours, facing, 0, RamPose::kBrace); });
  SaveFourStrips(side, 3, variant, "t", [&](cairo_t* cr, int facing, int frame) {
    DrawRam(cr, colours, facing, frame, RamPose::kRush);
  });
  SaveFourStrips(side, 3, variant, "w", [&](cairo_t* cr, int facing, int frame) {
    DrawRam(cr, colours, facing, frame, RamPose::kWalk);
  });
  SaveDeath(side, 3, variant, colours);
}

// The aiming cells use frame 0. The beam set goes under the kind prefix plus "l_", and SaveBeamSet
// appends u, d, l or r and ".png", for example t4_1_l_u.png.
void SaveKind4(int side, int variant, const Colours& colours) {
  SaveFourCells(side, 4, variant, "r",
                [&](cairo_t* cr, int facing) { DrawTurret(cr, colours, facing, 0, true); });
  // The gunner's beams: red core, orange glow.
  SaveBeamSet(KindPrefix(side, 4, variant) + "l_", RgbFrom255(255, 90, 70),
              RgbFrom255(255, 150, 40));
  SaveFourStrips(side, 4, variant, "w", [&](cairo_t* cr, int facing, int frame) {
    DrawTurret(cr, colours, facing, frame, false);
  });
  SaveDeath(side, 4, variant, colours);
}

void SaveKind5(int side, int variant, const Colours& colours) {
  // A named heading; dx and dy are left unnormalised here because DrawGhostBat divides by their
  // length.
  struct Heading {
    const char* name;
    double dx, dy;
  };
  static const Heading kHeadings[8] = {{"u", 0, -1},   {"d", 0, 1},   {"l", -1, 0},  {"r", 1, 0},
                                       {"ul", -1, -1}, {"ur", 1, -1}, {"dl", -1, 1}, {"dr", 1, 1}};
  // Eight strips, diagonals included, each named "w_" plus its heading.
  for (const Heading& heading : kHeadings) {
    SaveStripPicture(
        PathOf(side, 5, variant, std::string("w_") + heading.name),
        [&](cairo_t* cr, int frame) { DrawGhostBat(cr, colours, heading.dx, heading.dy, frame); });
  }
  SaveDeath(side, 5, variant, colours);
}

}  // namespace

// Draws both variants of all five kinds for one side. theme.enemy and theme.enemyAccent are
// indexed directly by kind 1–5 and variant 1–2.
void GenerateEnemyPictures(int side) {
  const SideTheme& theme = ThemeOf(side);
  for (int variant = 1; variant <= 2; ++variant) {
    // The lambda captures variant by reference, so each call reads the current loop variant.
    auto colours = [&](int kind) {
      return Colours{theme.enemy[kind][variant], theme.enemyAccent[kind][variant]};
    };
    SaveKind1(side, variant, colours(1));
    SaveKind2(side, variant, colours(2));
    SaveKind3(side, variant, colours(3));
    SaveKind4(side, variant, colours(4));
    SaveKind5(side, variant, colours(5));
  }
}

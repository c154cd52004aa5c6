// What can kill a player in the frames ahead, as the bot foresees it from the
// records: bomb blasts (with their chains and kicked bombs' stops), enemy
// bodies along their walks, charger rushes and gunner beams, lines a sighting
// enemy or the boss would fire along, the boss's shot and the falling meat.
// Times are frames from now; positions are the player's centre pixel.
#pragma once

#include <vector>

#include "base/services.h"
#include "playfield/playfield.h"
#include "playfield/stage_map.h"

constexpr int kStepFrames = 8;  // one cell at 4 px per frame
constexpr int kFuseFrames = kFuseMillis / kFramePeriodMillis;
constexpr int kBlastFrames = kBlastMillis / kFramePeriodMillis + 1;
constexpr int kForever = 1 << 20;

struct Hazards {
  struct Blast {
    int bx, by, from, to;
  };
  // A player centre strictly inside the rectangle is lost from `from` to `to`.
  struct Zone {
    int x0, y0, x1, y1, from, to;
  };
  // An enemy body: its box frame by frame, with a growing doubt around it.
  struct Body {
    std::vector<int> x, y;
    int leaveFrame;  // from here on the walk is unknown and the doubt grows
    int speed;
    int room[4];  // how far the body could go up, down, left, right from there
  };
  std::vector<Blast> blasts;
  std::vector<Zone> zones;
  std::vector<Body> bodies;

  // Reads the records of the current frame.
  static Hazards Foresee();
  // Adds a bomb the player would lay now at (bx, by), with its chains.
  void AddBomb(int bx, int by);

  bool Deadly(int cx, int cy, int t) const;
  // Nothing foreseen kills a player who stays at (cx, cy) from frame t on.
  bool SafeToStay(int cx, int cy, int t) const;
};

// Stage map queries of the current stage (outside the arena counts as block).
bool BlockAt(int column, int row);
// A bomb that is not exploding covers part of the cell.
bool BombAt(int column, int row);

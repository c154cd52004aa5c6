// One player of the bot on the playfield: reads the records and the stage map
// and chooses the keys for the next frame. It walks the grid cell by cell,
// lays a bomb where the blast reaches enemies, kicks a bomb along a clear line
// at an enemy, and always keeps a way out of every blast, shot and beam it
// can foresee.
#pragma once

// What one player holds during the next frame.
struct PlayerIntent {
  int direction = -1;  // 0 up, 1 down, 2 left, 3 right, -1 none
  bool bomb = false;
};

class FieldPlayer {
 public:
  explicit FieldPlayer(int n) : n_(n) {}
  // The choice for the next frame; call once per play frame while in play.
  PlayerIntent Decide();
  // Forgets any plan (a new stage, a respawn).
  void Forget();
  // Stands still and lays bombs under itself, to lose lives on purpose.
  bool throwLivesAway = false;

 private:
  PlayerIntent ContinueKick();
  bool StartKickIfLined(int cellX, int cellY);
  int n_;
  int moveDir_ = -1;  // the move under way until the player is on a cell again
  bool bombHeld_ = false;
  // The kick: lay, step back, face the bomb, tap the button.
  int kickStep_ = 0;  // 0 none, 1 laid, 2 stepping back, 3 facing, 4 tapped
  int kickDir_ = -1;
  int kickFrames_ = 0;
};

// Random input for the soak: someone mashing at the game, weighted towards
// play (walking, bombs, kicks, charges) with the menus, talk keys, player 2,
// the mouse, Esc and the window's close box mixed in. It reads the game's
// state only to steer: to know that the title has opened, to keep a game's
// invincibility on for the while it has chosen to, to let both players'
// countdowns run out now and then, and to walk towards enemies, so that games
// start, end, and reach deeper stages too.
//
// Everything comes from one seed: the same seed gives the same input, frame by
// frame, and so the same run.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

class SoakDriver {
 public:
  explicit SoakDriver(uint32_t seed);

  // The title has just opened: play the menus into a new game (or, now and
  // then, quit from them).
  void EnterTitle();
  // Sets the input for the next frame; call once per flip.
  void Step();
  // True from the frame the side was confirmed until the next title.
  bool InGame() const { return phase_ == Phase::kGame; }

 private:
  enum class Phase { kFrontEnd, kGame };
  enum class Episode {
    kWalk,
    kHunt,
    kCharge,
    kStandOnBomb,
    kPlayerTwo,
    kTalk,
    kIdle,
    kMouse,
    kInvincibility,
    kEscape,
    kCloseWindow
  };

  int Below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

  void Tap(int scanCode);
  void HoldOnly(int scanCode);
  void StepFrontEnd();
  void StepGame();
  void StartEpisode();
  void HoldWalk(int dir, bool pad);
  // Player 1's bomb button, on the keyboard or pad 1.
  void PressBomb(bool hold);
  void WalkTowardsNearestEnemy();

  std::mt19937 rng_;
  Phase phase_ = Phase::kFrontEnd;
  int phaseFrame_ = 0;
  // Front-end plan, drawn at each title.
  int titleEscapeFrame_ = -1;  // -1 = never
  bool quitFromTitle_ = false;
  int wantedSide_ = 0;
  // Game plan, drawn at each game start and episode.
  // Invincible for a while only, so that such a game can still end.
  bool invincibleSession_ = false;
  int invincibleFramesLeft_ = 0;
  // Player 2 joins only in some games: once in, he rarely dies, and a game
  // over needs both players out.
  bool twoPlayers_ = false;
  // Drawn each time both players are out of play: keep off the join keys
  // until the countdowns have run out, then confirm through the game over.
  int givingUpFramesLeft_ = 0;
  bool bothWereOut_ = false;
  Episode episode_ = Episode::kWalk;
  int episodeLeft_ = 0;
  int walkDir_ = 0;
  bool usePad_ = false;
  // Walking into a block goes nowhere: then a while sideways gets round it.
  int lastX_ = -1;
  int lastY_ = -1;
  int detourLeft_ = 0;
  std::vector<int> tapped_;
  int heldKey_ = -1;
};

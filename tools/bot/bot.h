// The bot: plays whole games from the title by input only, as a person at the
// keyboard would. Menus, the prologue, talk scenes (read line by line or
// skipped with Q), clear and game over screens are confirmed; play is left to
// one FieldPlayer per player. It notes, per stage, what the play cost.
#pragma once

#include <vector>

#include "kit/demo_file.h"
#include "tools/bot/field_player.h"

struct BotPlan {
  std::vector<int> sides{0};  // games played one after the other from the title
  bool readTalk = false;      // read every line, or skip scenes with Q
  int joinStage = -1;         // player 2 joins (Enter) in the middle of this stage
  // Player 1 loses every life here, continues once in the join-in countdown,
  // loses them all again and lets the countdown run out into the game over.
  int throwLivesStage = -1;
  // The invincibility key is the last resort, after this many play frames.
  int invincibleAfterFrames = 6000;
};

struct StageReport {
  int side = 0;
  int stage = 0;
  int frames = 0;  // from the end of the intro's talk to the clear
  int livesLost = 0;
  int bestCombo = 1;
  int score = 0;  // both players' points at the clear
  bool cleared = false;
  bool invincibility = false;
};

class Bot {
 public:
  explicit Bot(const BotPlan& plan) : plan_(plan) {}
  // The input for the frame after `frame`; false once the plan is done and
  // the title has been shown again (the caller then closes the window).
  bool Decide(int frame, DemoInput* next);
  const std::vector<StageReport>& Reports() const { return reports_; }
  // True while a stage is being played (for pictures of play).
  bool Playing() const { return playing_; }

 private:
  void Menus(int frame, DemoInput* next);
  void Screens(int frame, DemoInput* next) const;
  void Play(DemoInput* next);
  void ContinueOrGiveUp(DemoInput* next);

  BotPlan plan_;
  std::vector<StageReport> reports_;
  FieldPlayer player1_{1};
  FieldPlayer player2_{2};
  size_t gamesDone_ = 0;
  int titleFrames_ = 0;
  bool inSession_ = false;
  bool playing_ = false;
  int outOfPlayFrames_ = 0;
  int continuesUsed_ = 0;
  int presenceSeen_[2] = {0, 2};
};

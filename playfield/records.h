// Everything that lives on the playfield: players, bombs, lasers, enemies and
// the boss's falling meat. Fixed global tables that exist for the whole
// process; a slot is in use while its owner (bombs, lasers) or alive
// (enemies) is not 0, and a new object takes the first free slot.
#pragma once

#include <cstdint>

// PlayerRecord::state
constexpr int32_t kPlayerWalking = 0;
constexpr int32_t kPlayerKicking = 1;
constexpr int32_t kPlayerLaying = 2;
constexpr int32_t kPlayerDying = 3;
constexpr int32_t kPlayerOut = 4;
// PlayerRecord::presence
constexpr int32_t kInPlay = 0;
constexpr int32_t kLeavingPlay = 1;  // dying: back in play or out once the death picture is done
constexpr int32_t kOutOfPlay = 2;
// PlayerRecord::laserGauge charges up to this.
constexpr int32_t kLaserGaugeFull = 100;

struct PlayerRecord {
  int32_t x;
  int32_t y;
  int32_t speed;
  int32_t facing;  // 0 up, 1 down, 2 left, 3 right
  int32_t state;   // kPlayerWalking .. kPlayerOut
  int32_t walkCounter;
  int32_t lives;
  int32_t score;
  int32_t invincible;
  int32_t presence;  // kInPlay, kLeavingPlay or kOutOfPlay
  int32_t moved;
  int32_t stepSoundStart;
  int32_t stepSoundOn;
  int32_t bombButtonHeld;
  int32_t laserGauge;   // 0 .. kLaserGaugeFull
  int32_t chargeState;  // 0 idle, 1 charging, 2 released
  int32_t laserGaugeBlink;
  int32_t timer;
  int32_t blink;
  int32_t invincibleTimed;
  int32_t countdownStart;
  int32_t countdownExpired;
  int32_t hitMultiplier;
  int32_t lastHitTime;
  int32_t hitCount;
  int32_t hitBlink;
};

// BombSlot::phase in the first 200 ms of a blast; it counts up once every
// 200 ms after that.
constexpr int32_t kBurstPhase = 6;

struct BombSlot {
  int32_t x;
  int32_t y;
  int32_t fuseStart;
  int32_t blastStart;
  int32_t kickDir;  // 0 still; 1 up, 2 down, 3 left, 4 right
  int32_t exploding;
  int32_t owner;  // 0 free, 1 or 2
  int32_t phase;  // 1 ticking, 2 kicked, kBurstPhase .. kBurstPhase + 4 blast frames
  int32_t animCounter;
  int32_t warning;
  int32_t skin;
  int32_t ignite;
  int32_t burstSoundPlayed;
};

struct LaserSlot {
  int32_t x;
  int32_t y;
  int32_t startTime;
  int32_t dir;  // 1 up, 2 down, 3 left, 4 right
  int32_t owner;
  int32_t frame;
};

// EnemyEntry::state
constexpr int32_t kEnemyNormal = 0;
constexpr int32_t kEnemyInAction = 1;  // sighting, rushing, aiming or winding up
constexpr int32_t kEnemyDying = 3;

// One layout for every kind; the boss's attack fields sit in every entry but
// only the boss (kind 6) uses them.
struct EnemyEntry {
  int32_t alive;
  int32_t x;
  int32_t y;
  int32_t speed;
  int32_t facing;
  int32_t state;  // kEnemyNormal, kEnemyInAction or kEnemyDying
  int32_t animCounter;
  int32_t hp;
  int32_t hurt;
  int32_t killed;
  int32_t mode;
  int32_t timer;
  int32_t armourBlink;
  int32_t flashBlink;
  int32_t stepsPlanned;
  int32_t stepsTaken;
  int32_t popupPoints;
  int32_t popupBlink;
  int32_t popupX;
  int32_t popupY;
  int32_t popupOwner;
  int32_t variant;
  int32_t hpBlink;
  // Boss attack.
  int32_t shotX;
  int32_t shotY;
  int32_t shotActive;
  int32_t attackStart;
  int32_t attackDir;
  int32_t shotLaunched;
};

struct MeatDrop {
  int32_t x;
  int32_t y;
  int32_t landX;
  int32_t landY;
  int32_t landedFrames;
  int32_t idle;
};

constexpr int kPlayerCount = 2;
constexpr int kBombSlots = 100;
constexpr int kLaserSlots = 100;
// The enemy kinds, by their index in enemies[].
enum EnemyKind {
  kWanderer = 1,
  kArmouredWanderer = 2,
  kCharger = 3,
  kLaserGunner = 4,
  kChaser = 5,
  kBoss = 6,
};
constexpr int kEnemyKinds = 6;  // kinds 1..6
constexpr int kEnemySlots = 100;
constexpr int kMeatDrops = 20;

// players[0] is player 1, players[1] player 2.
extern PlayerRecord players[kPlayerCount];
extern BombSlot bombs[kBombSlots];
extern LaserSlot playerLasers[kLaserSlots];
extern LaserSlot enemyLasers[kLaserSlots];
// enemies[kind][slot], kind 1..6; row 0 is unused so kinds index directly.
extern EnemyEntry enemies[kEnemyKinds + 1][kEnemySlots];
// kind 1..6 and slot 0..99.
bool IsEnemySlot(int kind, int slot);
extern MeatDrop meatDrops[kMeatDrops];

void ClearBombSlot(int slot);

// The hash of the game's records, which both machines of a match compare.
#include "program/records_hash.h"

#include "base/session_state.h"
#include "kit/fnv_hash.h"
#include "playfield/records.h"

uint64_t GameRecordsHash() {
  uint64_t hash = Fnv(kFnvBasis, players, sizeof players);
  hash = Fnv(hash, bombs, sizeof bombs);
  hash = Fnv(hash, playerLasers, sizeof playerLasers);
  hash = Fnv(hash, enemyLasers, sizeof enemyLasers);
  // A free entry keeps the position of its last enemy (even from an earlier
  // game in the same process), so only living entries count.
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    for (int slot = 0; slot < kEnemySlots; ++slot) {
      if (enemies[kind][slot].alive == 0) continue;
      const int where[] = {kind, slot};
      hash = Fnv(hash, where, sizeof where);
      hash = Fnv(hash, &enemies[kind][slot], sizeof(EnemyEntry));
    }
  }
  hash = Fnv(hash, meatDrops, sizeof meatDrops);
  const int flags[] = {session.side,
                       session.stageIndex,
                       session.stageStartPending,
                       session.gameOverPending,
                       session.invincibleLatch[0],
                       session.invincibleLatch[1]};
  return Fnv(hash, flags, sizeof flags);
}

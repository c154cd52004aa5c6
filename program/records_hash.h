// The game's state as one number: what the two machines of a match compare
// to know they still play the same game, and what demos pin.
#pragma once

#include <cstdint>

// Hash of everything the game's play depends on: players, bombs, lasers,
// living enemies, the falling meat and the session flags (image handles left
// out).
uint64_t GameRecordsHash();

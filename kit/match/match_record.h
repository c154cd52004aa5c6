// A match kept as a demo file (--record FILE): the seed, the window size,
// both players' merged input of every frame and the state hashes the two
// machines compared, so that the headless kit can replay it offline and
// reach the same hashes.
#pragma once

#include <cstdint>
#include <string>

#include "kit/match/match_protocol.h"

namespace kit {

void StartRecord(uint32_t seed, int width, int height);
// The input published at the pump after the frame-th shown frame; frame 0
// (before the first) holds nothing and has no line. Frames skipped since the
// last one recorded take the same input.
void RecordFrame(uint32_t frame, const PlayerInput& input);
void RecordStateHash(uint32_t frame, uint64_t hash);
// Writes the demo (in the background, whole or not at all); nothing without a path.
void WriteRecord(const std::string& path);

}  // namespace kit

// The kit's random numbers: one seeded generator shared by Random.
#pragma once

#include <cstdint>

namespace kit {

void SeedRandom(uint32_t seed);

}  // namespace kit

// The kit's seeded random numbers.
#include "kit/backend/chance.h"

#include <random>

#include "kit/kit.h"

namespace kit {
namespace {
std::mt19937 generator{1};
}

void SeedRandom(uint32_t seed) { generator.seed(seed); }

}  // namespace kit

int Random(int n) {
  if (n <= 0) return 0;
  // Draws outside the largest multiple of the range are redrawn, so every
  // value in 0..n is equally likely (a plain modulo would favour the low ones).
  uint64_t range = uint64_t(n) + 1;
  uint64_t span = uint64_t(kit::generator.max()) + 1;
  uint64_t limit = span - span % range;
  uint64_t draw;
  do {
    draw = kit::generator();
  } while (draw >= limit);
  return int(draw % range);
}

// The real clock: Millis from a fixed base at KitInit, and a Sleep that
// wakes on time rather than late.
#include <errno.h>
#include <sched.h>
#include <time.h>

#include <chrono>
#include <random>

#include "kit/backend/chance.h"
#include "kit/backend/clock.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_backend.h"

namespace kit {
namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point clockStart = Clock::now();

}  // namespace

void StartClock() {
  clockStart = Clock::now();
  SeedRandom(std::random_device{}());
}

}  // namespace kit

int Millis() {
  auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(kit::Clock::now() - kit::clockStart);
  return kit::kMillisBase + int(elapsed.count());
}

void Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  auto deadline = kit::Clock::now() + std::chrono::milliseconds(milliseconds);
  // The system sleep may wake a little late, so it covers all but the last
  // millisecond, and the rest is spent yielding until the deadline.
  auto coarse = deadline - std::chrono::milliseconds(1);
  auto now = kit::Clock::now();
  if (coarse > now) {
    auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(coarse - now);
    timespec span{time_t(wait.count() / 1000000000), long(wait.count() % 1000000000)};
    while (nanosleep(&span, &span) != 0 && errno == EINTR) {
    }
  }
  while (kit::Clock::now() < deadline) sched_yield();
}

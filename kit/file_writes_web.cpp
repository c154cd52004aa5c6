// The game's data files in the browser: without threads (they need headers
// that a static host does not send) each write is made at once. The page's
// game folder then copies what changed to the browser's storage; several
// writes in quick succession make one copy.
#include <emscripten.h>

#include <utility>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace kit {
namespace {

// A no-op where no page set a game folder up (the test suite under node).
EM_JS(void, PersistGameFolder, (), {
  if (Module.persistGameFolder) Module.persistGameFolder();
});

}  // namespace

// Only a background write waits for a slow disk; here there is none.
std::atomic<int> fileWriteDelayMillis{0};

}  // namespace kit

namespace {

bool wroteSinceFinish = false;

}  // namespace

void KitWriteFile(const char* path, const void* bytes, int size) {
  if (path == nullptr || bytes == nullptr || size < 0) return;
  const auto* first = static_cast<const uint8_t*>(bytes);
  if (kit::ReplaceFileContents(kit::WriteTarget(path), std::vector<uint8_t>(first, first + size))) {
    kit::PersistGameFolder();
  }
  wroteSinceFinish = true;
}

// Every write is done when KitWriteFile returns, but its sync resumed the game
// from a storage callback, outside the runtime's timers: a program that ended
// right after (a record written at KitEnd) would never be told to exit. One
// yield through a timer after a write gives the end back to the runtime.
void KitFinishFileWrites() {
  if (!std::exchange(wroteSinceFinish, false)) return;
  emscripten_sleep(0);
}

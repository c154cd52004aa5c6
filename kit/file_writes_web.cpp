// The game's data files in the browser: without threads (they need headers
// that a static host does not send) each write is made at once. The page's
// game folder then copies what changed to the browser's storage; several
// writes in quick succession make one copy.
#include <emscripten.h>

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

void KitWriteFile(const char* path, const void* bytes, int size) {
  if (path == nullptr || bytes == nullptr || size < 0) return;
  const auto* first = static_cast<const uint8_t*>(bytes);
  if (kit::ReplaceFileContents(kit::WriteTarget(path), std::vector<uint8_t>(first, first + size))) {
    kit::PersistGameFolder();
  }
  // The write's flush waited for the browser's storage, and the runtime
  // checks whether the program has ended only after its own timers: a game
  // that ended right after a write (a match's record) would never be seen to
  // end. So the wait ends on a timer. (The test suite under node runs
  // without ASYNCIFY, and its flushes do not wait.)
  if (emscripten_has_asyncify()) emscripten_sleep(0);
}

void KitFinishFileWrites() {}  // every write is done when KitWriteFile returns

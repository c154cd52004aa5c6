// The browser build has no threads (they need headers a static host does not
// send): every piece of work runs on the calling thread, in order.
#include "kit/two_threads.h"

namespace kit {

void PrepareHereFinishOnTwoThreads(int count, const std::function<void(int)>& prepare,
                                   const std::function<void(int)>& finish) {
  for (int i = 0; i < count; ++i) prepare(i);
  for (int i = 0; i < count; ++i) finish(i);
}

}  // namespace kit

// The browser build has no threads (they need headers a static host does not
// send): every piece of work runs on the calling thread, in order.
#include "kit/two_threads.h"

namespace kit {

void ForEachOnTwoThreads(int count, const std::function<void(int)>& work) {
  for (int i = 0; i < count; ++i) work(i);
}

}  // namespace kit

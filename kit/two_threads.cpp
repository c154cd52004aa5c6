// Spreading independent pieces of work over this thread and one more.
#include "kit/two_threads.h"

#include <atomic>
#include <system_error>
#include <thread>

namespace kit {

void ForEachOnTwoThreads(int count, const std::function<void(int)>& work) {
  std::atomic<int> next{0};
  auto takeUntilDone = [&] {
    for (int i = next++; i < count; i = next++) work(i);
  };
  std::thread helper;
  if (count > 1) {
    try {
      helper = std::thread(takeUntilDone);
    } catch (const std::system_error&) {
      // No thread to be had: this one does it all.
    }
  }
  takeUntilDone();
  if (helper.joinable()) helper.join();
}

}  // namespace kit

// Spreading independent pieces of work over this thread and one more.
#include "kit/two_threads.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace kit {

void PrepareHereFinishOnTwoThreads(int count, const std::function<void(int)>& prepare,
                                   const std::function<void(int)>& finish) {
  std::mutex lock;
  std::condition_variable piecePrepared;
  int prepared = 0;
  int next = 0;  // the next piece to finish
  auto finishUntilDone = [&] {
    for (;;) {
      int piece = 0;
      {
        std::unique_lock<std::mutex> held(lock);
        piecePrepared.wait(held, [&] { return next < prepared || next >= count; });
        if (next >= count) return;
        piece = next++;
      }
      finish(piece);
    }
  };
  std::thread helper;
  if (count > 1) {
    try {
      helper = std::thread(finishUntilDone);
    } catch (const std::system_error&) {
      // No thread to be had: this one does it all.
    }
  }
  for (int i = 0; i < count; ++i) {
    prepare(i);
    {
      std::lock_guard<std::mutex> held(lock);
      prepared = i + 1;
    }
    piecePrepared.notify_one();
  }
  finishUntilDone();
  if (helper.joinable()) helper.join();
}

}  // namespace kit

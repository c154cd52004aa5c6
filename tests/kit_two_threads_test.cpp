// Work shared between the calling thread, which prepares pieces in order, and
// a helper that finishes each piece once it is prepared.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "kit/two_threads.h"

namespace {

TEST(KitTwoThreads, FinishesEveryPieceOnceAndOnlyAfterItIsPrepared) {
  for (int count : {0, 1, 2, 300}) {
    SCOPED_TRACE(count);
    std::vector<std::atomic<int>> prepared(count), finished(count);
    std::atomic<int> finishedEarly{0};
    int preparedInOrder = 0;
    bool outOfOrder = false;
    kit::PrepareHereFinishOnTwoThreads(
        count,
        [&](int i) {
          outOfOrder = outOfOrder || i != preparedInOrder++;
          // A slow preparation now and then, so that the helper waits for it.
          if (i % 50 == 7) std::this_thread::sleep_for(std::chrono::milliseconds(2));
          prepared[i] = 1;
        },
        [&](int i) {
          if (prepared[i] == 0) ++finishedEarly;
          ++finished[i];
        });
    EXPECT_FALSE(outOfOrder);
    EXPECT_EQ(finishedEarly, 0);
    for (int i = 0; i < count; ++i) EXPECT_EQ(finished[i], 1) << i;
  }
}

}  // namespace

// Spreading independent pieces of work over two threads.
#pragma once

#include <functional>

namespace kit {

// Calls prepare(i) for every i in [0, count), in that order, on this thread,
// while another thread calls finish(i) for each piece already prepared; once
// all are prepared, this thread finishes pieces too. Returns when every
// finish(i) has returned; each runs once, after its prepare(i). Without a
// second thread, or for a single piece, everything runs here.
void PrepareHereFinishOnTwoThreads(int count, const std::function<void(int)>& prepare,
                                   const std::function<void(int)>& finish);

}  // namespace kit

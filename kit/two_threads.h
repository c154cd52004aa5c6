// Spreading independent pieces of work over two threads.
#pragma once

#include <functional>

namespace kit {

// Calls work(i) once for every i in [0, count), on this thread and one more,
// taking them in that order, and returns when every call has.
// Without a second thread, or for a single piece, everything runs here.
void ForEachOnTwoThreads(int count, const std::function<void(int)>& work);

}  // namespace kit

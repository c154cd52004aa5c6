// The game's data files: writes done by one background thread so that a slow
// disk never holds up a frame. Only the newest content waiting for each file is
// written; a write for a file already queued replaces the older bytes.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/os/file.h"

namespace kit {

namespace {

struct PendingWrite {
  WriteTarget target;
  std::vector<uint8_t> bytes;
};

class FileWriter {
 public:
  ~FileWriter() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
  }

  void Queue(WriteTarget target, std::vector<uint8_t> bytes) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      bool replaced = false;
      for (PendingWrite& pending : queue_) {
        if (pending.target == target) {
          pending.bytes = std::move(bytes);
          replaced = true;
          break;
        }
      }
      if (!replaced) queue_.push_back({std::move(target), std::move(bytes)});
      if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    }
    changed_.notify_all();
  }

  void WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }

 private:
  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return !queue_.empty() || stopping_; });
      if (queue_.empty()) return;  // stopping with nothing left to write
      PendingWrite next = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      const int delay = fileWriteDelayMillis.load();
      if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      ReplaceFileContents(next.target, next.bytes);
      lock.lock();
      busy_ = false;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<PendingWrite> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

FileWriter& writer() {
  static FileWriter instance;
  return instance;
}

}  // namespace

std::atomic<int> fileWriteDelayMillis{0};

}  // namespace kit

void KitWriteFile(const char* path, const void* bytes, int size) {
  if (path == nullptr || bytes == nullptr || size < 0) return;
  kit::WriteTarget target(path);  // bound to the working folder of the moment
  if (!target.Named()) return;
  const auto* first = static_cast<const uint8_t*>(bytes);
  kit::writer().Queue(std::move(target), std::vector<uint8_t>(first, first + size));
}

void KitFinishFileWrites() { kit::writer().WaitUntilIdle(); }

// The sound decoding thread: one decode at a time, in the order queued, each
// handed to the receiver as soon as it is done.
#include "kit/sdl/sound_decoder.h"

#include <SDL2/SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace kit {
namespace {

struct QueuedDecode {
  uint64_t ticket;
  std::vector<uint8_t> bytes;
};

std::mutex queueLock;
std::condition_variable queueChanged;
std::deque<QueuedDecode> queue;
bool stopping = false;
uint64_t lastTicket = 0;
DecodedSoundReceiver receiver = nullptr;
std::thread decoder;

void DecodeQueued() {
  // On a busy machine the frame's thread goes first.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  std::unique_lock<std::mutex> lock(queueLock);
  for (;;) {
    queueChanged.wait(lock, [] { return stopping || !queue.empty(); });
    if (stopping) return;
    QueuedDecode next = std::move(queue.front());
    queue.pop_front();
    lock.unlock();
    receiver(next.ticket, DecodeSound(next.bytes));
    lock.lock();
  }
}

}  // namespace

Mix_Chunk* DecodeSound(const std::vector<uint8_t>& bytes) {
  return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
}

bool StartSoundDecoder(DecodedSoundReceiver onDecoded) {
  std::lock_guard<std::mutex> lock(queueLock);
  receiver = onDecoded;
  stopping = false;
  try {
    decoder = std::thread(DecodeQueued);
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

uint64_t DecodeSoundLater(std::vector<uint8_t> bytes) {
  uint64_t ticket;
  {
    std::lock_guard<std::mutex> lock(queueLock);
    ticket = ++lastTicket;
    queue.push_back({ticket, std::move(bytes)});
  }
  queueChanged.notify_one();
  return ticket;
}

void StopSoundDecoder() {
  {
    std::lock_guard<std::mutex> lock(queueLock);
    stopping = true;
    queue.clear();
  }
  queueChanged.notify_one();
  if (decoder.joinable()) decoder.join();
}

}  // namespace kit

// Prefetched pictures: read on the calling thread (the archive lookup keeps
// state of its own) and decoded one after another on a thread of their own
// until LoadImages takes them; a new request drops what an older one left
// waiting.
#include "kit/image_prefetch.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "kit/png_decode.h"

namespace kit {
namespace {

enum class PrefetchState { kWaiting, kDecoding, kDecoded, kTaken };

struct Prefetched {
  std::string path;
  std::vector<uint8_t> bytes;
  Surface image;
  bool ok = false;
  PrefetchState state = PrefetchState::kWaiting;
};

// A list, so that an entry being decoded stays where it is while others come and go.
std::list<Prefetched> entries;
std::mutex lock;
std::condition_variable decoded;
std::jthread decoder;  // joined at the latest when the program ends
bool decoderRunning = false;

void Decode(Prefetched& entry) {
  entry.ok = entry.ok && DecodePng(entry.bytes, entry.image);
  entry.bytes = {};
}

bool Decoding() {
  for (const Prefetched& entry : entries) {
    if (entry.state == PrefetchState::kDecoding) return true;
  }
  return false;
}

// Decodes waiting entries until none is left.
void DecodeWaiting() {
  std::unique_lock<std::mutex> held(lock);
  for (;;) {
    Prefetched* next = nullptr;
    for (Prefetched& entry : entries) {
      if (entry.state == PrefetchState::kWaiting) {
        next = &entry;
        break;
      }
    }
    if (next == nullptr) break;
    next->state = PrefetchState::kDecoding;
    held.unlock();
    Decode(*next);
    held.lock();
    next->state = PrefetchState::kDecoded;
    decoded.notify_all();
  }
  decoderRunning = false;
}

bool Holds(const std::string& path) {
  for (const Prefetched& entry : entries) {
    if (entry.path == path && entry.state != PrefetchState::kTaken) return true;
  }
  return false;
}

}  // namespace

bool TakePrefetchedImage(const char* path, Surface& image, bool& ok) {
  std::unique_lock<std::mutex> held(lock);
  for (Prefetched& entry : entries) {
    if (entry.path != path || entry.state == PrefetchState::kTaken) continue;
    if (entry.state == PrefetchState::kWaiting) {
      entry.state = PrefetchState::kDecoding;
      held.unlock();
      Decode(entry);
      held.lock();
      entry.state = PrefetchState::kDecoded;
      decoded.notify_all();
    }
    decoded.wait(held, [&entry] { return entry.state == PrefetchState::kDecoded; });
    image = std::move(entry.image);
    ok = entry.ok;
    entry.state = PrefetchState::kTaken;
    return true;
  }
  return false;
}

void DropPrefetchedImages() {
  {
    std::unique_lock<std::mutex> held(lock);
    // Nothing waits any more, so the decoder ends after its current picture.
    for (Prefetched& entry : entries) {
      if (entry.state == PrefetchState::kWaiting) entry.state = PrefetchState::kTaken;
    }
    decoded.wait(held, [] { return !Decoding(); });
    entries.clear();
  }
  if (decoder.joinable()) decoder.join();
}

}  // namespace kit

void PrefetchImages(const char* const* paths, int count) {
  using kit::Prefetched;
  using kit::PrefetchState;
  std::list<Prefetched> fresh;
  {
    std::lock_guard<std::mutex> held(kit::lock);
    // Pictures asked for earlier and not begun give way to these.
    kit::entries.remove_if(
        [](const Prefetched& entry) { return entry.state == PrefetchState::kWaiting; });
    for (int i = 0; i < count; ++i) {
      if (paths[i] == nullptr || kit::Holds(paths[i])) continue;
      fresh.push_back({paths[i], {}, {}, false, PrefetchState::kWaiting});
    }
  }
  // Read without the lock, so the decoder goes on meanwhile.
  for (Prefetched& entry : fresh) entry.ok = kit::ReadAssetFile(entry.path.c_str(), entry.bytes);
  std::lock_guard<std::mutex> held(kit::lock);
  const bool nothingNew = fresh.empty();
  kit::entries.splice(kit::entries.end(), fresh);
  if (kit::decoderRunning || nothingNew) return;
  if (kit::decoder.joinable()) kit::decoder.join();  // it has ended: decoderRunning is false
  try {
    kit::decoder = std::jthread(kit::DecodeWaiting);
    kit::decoderRunning = true;
  } catch (const std::system_error&) {
    // No thread to be had: LoadImages decodes them itself.
  }
}

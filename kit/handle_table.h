// A table of kit objects addressed by int handles. A handle packs the object's
// kind, its slot's generation and the slot index:
//
//   bits 28-29 kind (1 image, 2 sound), bits 12-27 generation, bits 0-11 slot
//
// so every handle is a positive int of at least 1 << 28: 0 and -1 are never
// valid. Releasing an object bumps its slot's generation, so the old handle no
// longer matches. Freed slots are reused oldest-first, and a slot whose
// generation would wrap is retired for good, so a stale handle can never reach
// a newer object.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "kit/kit_internal.h"

namespace kit {

constexpr int kHandleSlotBits = 12;
constexpr int kHandleGenerationBits = 16;
constexpr int kHandleKindShift = kHandleSlotBits + kHandleGenerationBits;
constexpr int kHandleMaxSlots = 1 << kHandleSlotBits;
constexpr uint32_t kHandleMaxGeneration = (1u << kHandleGenerationBits) - 1;

template <typename T>
class HandleTable {
 public:
  explicit HandleTable(HandleKind kind) : kind_(kind) {}

  // The new object's handle, or -1 when every slot is taken.
  int Add(T value) {
    int slot;
    if (!freeSlots_.empty()) {
      slot = freeSlots_.front();
      freeSlots_.pop_front();
    } else if (static_cast<int>(slots_.size()) < kHandleMaxSlots) {
      slot = static_cast<int>(slots_.size());
      slots_.emplace_back();
    } else {
      return -1;
    }
    slots_[slot].value.emplace(std::move(value));
    ++liveCount_;
    return MakeHandle(slot, slots_[slot].generation);
  }

  // The live object behind handle, or nullptr for anything else.
  T* Get(int handle) {
    int slot = LiveSlot(handle);
    return slot < 0 ? nullptr : &*slots_[slot].value;
  }

  // Frees the object; false when the handle was not live.
  bool Remove(int handle) {
    int slot = LiveSlot(handle);
    if (slot < 0) return false;
    FreeSlot(slot);
    return true;
  }

  // Frees every live object (their handles become stale like any released one).
  void Clear() {
    for (int slot = 0; slot < static_cast<int>(slots_.size()); ++slot) {
      if (slots_[slot].value) FreeSlot(slot);
    }
  }

  int LiveCount() const { return liveCount_; }

 private:
  struct Slot {
    uint32_t generation = 1;
    std::optional<T> value;
  };

  int MakeHandle(int slot, uint32_t generation) const {
    return static_cast<int>((static_cast<uint32_t>(kind_) << kHandleKindShift) |
                            (generation << kHandleSlotBits) | static_cast<uint32_t>(slot));
  }

  int LiveSlot(int handle) const {
    uint32_t bits = static_cast<uint32_t>(handle);
    if (bits >> kHandleKindShift != static_cast<uint32_t>(kind_)) return -1;
    int slot = static_cast<int>(bits & (kHandleMaxSlots - 1));
    uint32_t generation = (bits >> kHandleSlotBits) & kHandleMaxGeneration;
    if (slot >= static_cast<int>(slots_.size())) return -1;
    const Slot& s = slots_[slot];
    return s.value && s.generation == generation ? slot : -1;
  }

  void FreeSlot(int slot) {
    Slot& s = slots_[slot];
    s.value.reset();
    --liveCount_;
    if (s.generation == kHandleMaxGeneration) return;  // retired
    ++s.generation;
    freeSlots_.push_back(slot);
  }

  HandleKind kind_;
  std::vector<Slot> slots_;
  std::deque<int> freeSlots_;
  int liveCount_ = 0;
};

}  // namespace kit

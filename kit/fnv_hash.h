// FNV-1a, 64 bits: the one hash the kit, the game and its tools use for
// comparing states, pictures and data.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint64_t kFnvBasis = 0xcbf29ce484222325ull;

inline uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
  constexpr uint64_t kFnvPrime = 0x100000001b3ull;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
  return hash;
}

// Packing an entry's bytes into a block for the archive writer.
#include <algorithm>
#include <array>

#include "kit/archive/archive_block.h"
#include "kit/archive/archive_format.h"

namespace archive {
namespace {

// Matches shorter than this cannot be coded at all, since the length field stores the length minus
// 4.
constexpr size_t kMinMatch = 4;
// Shorter references save a byte or two but break the unpacker's literal
// copies; from this length on they pay for themselves in both.
constexpr size_t kMinWorthwhileMatch = 12;
constexpr size_t kMaxMatch = 31 + (255u << 5) + 4;  // what the length field can say
constexpr size_t kWindow = size_t{1} << 18;         // well inside the 24-bit distance
constexpr int kChainDepth = 48;
constexpr int kHashBits = 16;

uint32_t Hash4(const uint8_t* p) {
  uint32_t v = static_cast<uint32_t>(ReadLittle(p, 4));
  return (v * 2654435761u) >> (32 - kHashBits);
}

// Picks the escape marker: every literal equal to it costs two bytes, so the rarest value is
// chosen. On ties the lowest value wins, and empty data gives 0.
uint8_t LeastFrequentByte(const uint8_t* data, size_t size) {
  std::array<size_t, 256> counts{};
  for (size_t i = 0; i < size; ++i) ++counts[data[i]];
  return static_cast<uint8_t>(std::min_element(counts.begin(), counts.end()) - counts.begin());
}

size_t DistanceBytes(size_t distance) {
  size_t field = distance - 1;
  return field < 0x100 ? 1 : field < 0x10000 ? 2 : 3;
}

// Writes the marker, a code byte, an optional high length byte, then distance - 1 little-endian.
// The code holds the low five length bits, a flag for the high byte and the distance byte count
// less one. Codes from the marker up are shifted by one so a code never equals the marker, which
// would read as an escaped literal. Example: length 20, distance 300, marker 64 gives field 16,
// two distance bytes, code 129 written as 130, then 0x2B 0x01.
void EmitReference(std::vector<uint8_t>& out, uint8_t marker, size_t length, size_t distance) {
  size_t lengthField = length - kMinMatch;
  size_t high = lengthField >> 5;
  size_t distanceBytes = DistanceBytes(distance);
  unsigned d =
      static_cast<unsigned>(((lengthField & 31) << 3) | (high ? 4 : 0) | (distanceBytes - 1));
  out.push_back(marker);
  out.push_back(static_cast<uint8_t>(d < marker ? d : d + 1));
  if (high) out.push_back(static_cast<uint8_t>(high));
  size_t field = distance - 1;
  for (size_t i = 0; i < distanceBytes; ++i) out.push_back(static_cast<uint8_t>(field >> (8 * i)));
}

}  // namespace

// The output starts with a zeroed 9-byte header that is filled in last.
std::vector<uint8_t> PackBlock(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out(kBlockHeaderSize);
  out.reserve(kBlockHeaderSize + size + size / 8);
  uint8_t marker = LeastFrequentByte(data, size);
  // head keeps the latest position for each hash; previous is a ring of kWindow slots that links
  // each position to the earlier one with the same hash.
  std::vector<int64_t> head(size_t{1} << kHashBits, -1);
  std::vector<int64_t> previous(kWindow, -1);
  auto insert = [&](size_t at) {
    if (at + kMinMatch > size) return;
    uint32_t h = Hash4(data + at);
    previous[at % kWindow] = head[h];
    head[h] = static_cast<int64_t>(at);
  };
  size_t i = 0;
  while (i < size) {
    size_t bestLength = 0;
    size_t bestDistance = 0;
    if (i + kMinMatch <= size) {
      size_t limit = std::min(kMaxMatch, size - i);
      int64_t candidate = head[Hash4(data + i)];
      for (int depth = 0; depth < kChainDepth && candidate >= 0; ++depth) {
        size_t from = static_cast<size_t>(candidate);
        // Further back than the window, a position's previous slot may have been overwritten, so
        // the chain ends there.
        if (i - from > kWindow - 1) break;
        size_t length = 0;
        while (length < limit && data[from + length] == data[i + length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          bestDistance = i - from;
          if (length == limit) break;
        }
        candidate = previous[from % kWindow];
      }
    }
    if (bestLength >= kMinWorthwhileMatch) {
      EmitReference(out, marker, bestLength, bestDistance);
      // Every covered position is hashed so that later matches can start inside this one.
      for (size_t k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      out.push_back(data[i]);
      // A literal equal to the marker is doubled; the unpacker reads the pair back as one marker
      // byte.
      if (data[i] == marker) out.push_back(marker);
      insert(i);
      ++i;
    }
  }
  WriteLittle(out.data(), size, 4);
  // This size counts the whole block, header included.
  WriteLittle(out.data() + 4, out.size(), 4);
  out[8] = marker;
  return out;
}

}  // namespace archive

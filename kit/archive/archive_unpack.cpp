// Unpacking a packed entry block.
#include <cstring>

#include "kit/archive/archive_block.h"
#include "kit/archive/archive_format.h"

namespace archive {

bool UnpackBlock(const uint8_t* block, size_t size, size_t expectedSize,
                 std::vector<uint8_t>& out) {
  out.clear();
  if (size < kBlockHeaderSize) return false;
  uint64_t unpackedSize = ReadLittle(block, 4);
  uint64_t packedSize = ReadLittle(block + 4, 4);
  uint8_t marker = block[8];
  if (unpackedSize != expectedSize || packedSize < kBlockHeaderSize || packedSize > size) {
    return false;
  }
  // No code yields more than this per input byte (4 bytes of code copy at
  // most 8195 bytes), so a larger promise is a lie: refuse it before
  // allocating.
  constexpr uint64_t kMaxExpansion = 2049;
  if (expectedSize > (packedSize - kBlockHeaderSize) * kMaxExpansion) return false;
  out.resize(expectedSize);
  uint8_t* dst = out.data();
  size_t written = 0;
  const uint8_t* src = block + kBlockHeaderSize;
  const uint8_t* end = block + packedSize;
  while (src < end) {
    // Literal runs reach to the next marker: copied whole.
    const void* found = std::memchr(src, marker, static_cast<size_t>(end - src));
    const uint8_t* next = found ? static_cast<const uint8_t*>(found) : end;
    size_t run = static_cast<size_t>(next - src);
    if (run > expectedSize - written) return false;
    if (run > 0) std::memcpy(dst + written, src, run);  // dst is null for empty output
    written += run;
    src = next;
    if (src == end) break;
    ++src;  // the marker
    if (src == end) return false;
    uint8_t code = *src++;
    if (code == marker) {
      if (written == expectedSize) return false;
      dst[written++] = marker;
      continue;
    }
    unsigned d = code > marker ? code - 1u : code;
    size_t lengthField = d >> 3;
    if (d & 4) {
      if (src == end) return false;
      lengthField += static_cast<size_t>(*src++) << 5;
    }
    int distanceBytes = static_cast<int>(d & 3) + 1;
    if (distanceBytes == 4 || end - src < distanceBytes) return false;
    size_t distance = ReadLittle(src, distanceBytes) + 1;
    src += distanceBytes;
    size_t length = lengthField + 4;
    if (distance > written || length > expectedSize - written) return false;
    uint8_t* to = dst + written;
    const uint8_t* from = to - distance;
    if (distance >= length) {
      std::memcpy(to, from, length);
    } else {
      // Overlapping: a forward byte copy repeats the recent bytes.
      for (size_t i = 0; i < length; ++i) to[i] = from[i];
    }
    written += length;
  }
  if (written != expectedSize) return false;
  return true;
}

}  // namespace archive

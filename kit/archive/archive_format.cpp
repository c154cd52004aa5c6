// The archive format: key scrambling, layouts per version and name keys.
#include "kit/archive/archive_format.h"

#include <cstring>

namespace archive {
namespace {

// Per-position transform of the working key: rotate left, then XOR. A
// rotation by 4 swaps the nibbles; an XOR with 0xFF complements.
constexpr uint8_t kRotate[kKeyBytes] = {0, 4, 3, 4, 1, 5, 2, 7, 4, 6, 0, 3};
constexpr uint8_t kXor[kKeyBytes] = {0xFF, 0x00, 0x5A, 0xFF, 0x00, 0xC3,
                                     0x3C, 0x00, 0xA5, 0x00, 0x96, 0xFF};
constexpr uint8_t kFillerByte = 0xAA;
constexpr char kFallbackKey[] = "fuzepop";

uint8_t RotateLeft(uint8_t value, int count) {
  return count == 0 ? value : static_cast<uint8_t>((value << count) | (value >> (8 - count)));
}

}  // namespace

WorkingKey MakeWorkingKey(const char* key) {
  WorkingKey result;
  size_t length = key == nullptr ? 0 : strnlen(key, kMaxKeyLength);
  for (int i = 0; i < kKeyBytes; ++i) {
    uint8_t raw = length == 0 ? kFillerByte : static_cast<uint8_t>(key[i % length]);
    result.bytes[i] = RotateLeft(raw, kRotate[i]) ^ kXor[i];
  }
  return result;
}

WorkingKey FallbackWorkingKey() { return MakeWorkingKey(kFallbackKey); }

void Scramble(uint8_t* bytes, size_t count, const WorkingKey& key, uint64_t position) {
  size_t k = position % kKeyBytes;
  for (size_t i = 0; i < count; ++i) {
    bytes[i] ^= key.bytes[k];
    if (++k == kKeyBytes) k = 0;
  }
}

size_t HeaderSize(int version) { return version >= 6 ? 48 : version >= 4 ? 28 : 24; }
size_t FileEntrySize(int version) { return version >= 6 ? 64 : version >= 2 ? 44 : 40; }
size_t DirectoryRecordSize(int version) { return version >= 6 ? 32 : 16; }

Layout LayoutOf(int version) {
  const int w = WideLayout(version) ? 8 : 4;
  const int timesEnd = w == 8 ? 5 * 8 : 32;  // narrow file times are 8 bytes each too
  Layout layout{};
  layout.width = w;
  layout.headerDataStart = 8;
  layout.headerTableStart = 8 + w;
  layout.headerFileTableStart = 8 + 2 * w;
  layout.headerDirTableStart = 8 + 3 * w;
  layout.headerCodePage = version >= 4 ? 8 + 4 * w : -1;
  layout.headerCodePageOverride = WideLayout(version) ? 8 + 4 * w + 4 : -1;
  layout.entryName = 0;
  layout.entryAttributes = w;
  layout.entryDataOffset = timesEnd;
  layout.entryDataSize = timesEnd + w;
  layout.entryPackedSize = version >= 2 ? timesEnd + 2 * w : -1;
  layout.dirEntry = 0;
  layout.dirParent = w;
  layout.dirChildCount = 2 * w;
  layout.dirFirstChild = 3 * w;
  return layout;
}

uint64_t ReadLittle(const uint8_t* p, int width) {
  uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

void WriteLittle(uint8_t* p, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t EffectiveCodePage(uint64_t codePage, uint64_t codePageOverride) {
  if (codePageOverride != 0 || codePage != kCodePageUtf8) return kCodePageShiftJis;
  return kCodePageUtf8;
}

size_t CharacterLength(const uint8_t* p, size_t remaining, uint32_t codePage) {
  // UTF-8 sequences never hold ASCII bytes, so bytewise is exact there; in
  // Shift-JIS a trail byte may look like '\' or a-z and must not be split.
  if (codePage != kCodePageShiftJis || remaining < 2) return 1;
  uint8_t lead = p[0];
  bool doubleByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  return doubleByte ? 2 : 1;
}

NameKey MakeNameKey(const char* name, size_t length, uint32_t codePage) {
  NameKey key;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(name);
  key.upper.reserve(length + 4);
  for (size_t i = 0; i < length;) {
    size_t step = CharacterLength(bytes + i, length - i, codePage);
    if (step == 1 && bytes[i] >= 'a' && bytes[i] <= 'z') {
      key.upper.push_back(static_cast<char>(bytes[i] - 'a' + 'A'));
    } else {
      key.upper.append(name + i, step);
    }
    i += step;
  }
  size_t units = (key.upper.size() + 4) / 4;
  if (units > UINT16_MAX) {
    // Longer than any stored name can be: a key that matches nothing.
    key.upper.clear();
    return key;
  }
  for (unsigned char c : key.upper) key.parity = static_cast<uint16_t>(key.parity + c);
  key.units = static_cast<uint16_t>(units);
  key.upper.resize(key.units * 4u, '\0');
  return key;
}

}  // namespace archive

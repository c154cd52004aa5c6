// UTF-8 decoding into code points for text drawing.
#include "kit/utf8.h"

namespace kit {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte opens, or 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::u32string DecodeUtf8(const char* text) {
  std::u32string result;
  if (text == nullptr) return result;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    int length = SequenceLength(*p);
    if (length == 0) {
      result.push_back(kReplacement);
      ++p;
      continue;
    }
    char32_t code = length == 1 ? *p : *p & (0x7F >> length);
    int taken = 1;
    while (taken < length && (p[taken] & 0xC0) == 0x80) {
      code = code << 6 | (p[taken] & 0x3F);
      ++taken;
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool wellFormed = taken == length && code >= kSmallest[length] && code <= 0x10FFFF &&
                      (code < 0xD800 || code > 0xDFFF);
    result.push_back(wellFormed ? code : kReplacement);
    p += taken;
  }
  return result;
}

}  // namespace kit

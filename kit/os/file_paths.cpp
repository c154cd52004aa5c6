// UTF-16 names to WTF-8 and back: UTF-8 that also spells an unpaired
// surrogate, the one thing in a Windows name that UTF-8 cannot.
#include "kit/os/file.h"

namespace os {

namespace {

bool IsHigh(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Each code point becomes one to four UTF-8 bytes by size. A lone surrogate (0xD800 to 0xDFFF)
// takes the three-byte branch, which is how WTF-8 spells it.
void Encode(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string Wtf8FromUtf16(std::u16string_view text) {
  std::string out;
  // Every unit yields at least one byte, so the input size is a lower bound.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    // Only a high unit directly followed by a low one combines. For example, D83D DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1])) {
      Encode(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
      ++i;
    } else {
      Encode(unit, out);  // an unpaired surrogate too
    }
  }
  return out;
}

bool Utf16FromWtf8(std::string_view text, std::u16string& out) {
  out.clear();
  bool afterHigh = false;  // a pair spelt as two surrogates would be a second spelling
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte fixes the length. Continuation bytes, C0, C1 and F5 and above get 0 and are
    // rejected.
    const int length = lead < 0x80                    ? 1
                       : lead >= 0xC2 && lead <= 0xDF ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
    // A sequence cut off by the end of the text is malformed.
    if (length == 0 || i + length > text.size()) return false;
    // The lead keeps 5, 4 or 3 payload bits for lengths 2, 3 or 4 (masks 0x1F, 0x0F, 0x07).
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms and values above 0x10FFFF fail. A low surrogate directly after a high one
    // also fails, because Wtf8FromUtf16 writes that pair as one four-byte sequence, so each name
    // has one spelling.
    if (code < kSmallest[length] || code > 0x10FFFF || (afterHigh && IsLow(code))) return false;
    afterHigh = IsHigh(code);
    if (code >= 0x10000) {
      // Code points above the BMP go back into a high and low pair.
      out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
    i += static_cast<size_t>(length);
  }
  return true;
}

}  // namespace os

// UTF-8 to code points, for text drawing.
#pragma once

#include <string>

namespace kit {

// Malformed bytes each become U+FFFD, so broken text still draws something.
std::u32string DecodeUtf8(const char* text);

}  // namespace kit

// Fuzzes reading a message from a match partner or the relay: whatever the
// bytes, the reader accepts or refuses them cleanly, and what it accepts
// encodes back to the very same bytes.
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "kit/match/match_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  std::string error;
  if (kit::IsRelayNotice(bytes)) {
    kit::RelayNoticeMessage notice;
    kit::DecodeRelayNotice(bytes, notice, error);
    return 0;
  }
  kit::MatchMessage message;
  if (kit::DecodeMatchMessage(bytes, message, error)) {
    const std::vector<uint8_t> again = kit::EncodeMatchMessage(message);
    if (again != std::vector<uint8_t>(data, data + size)) std::abort();
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}

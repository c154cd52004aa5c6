// The match's link through the relay: the relay link (relay_link.h) behind
// the lockstep engine's MatchLink.
#include <memory>

#include "kit/match/match_link.h"
#include "kit/match/relay_link.h"

namespace kit {
namespace {

class RelayMatchLink : public MatchLink {
 public:
  ~RelayMatchLink() override { CloseRelayLink(); }
  void Send(std::span<const uint8_t> bytes) override {
    SendRelayMessage(bytes.data(), bytes.size());
  }
  bool Take(std::vector<uint8_t>& message) override { return TakeRelayMessage(message); }
  bool Closed() override { return GetRelayLinkState() == RelayLinkState::kClosed; }
  std::string Error() override { return RelayLinkError(); }
  void Close() override { CloseRelayLink(); }
};

}  // namespace

std::unique_ptr<MatchLink> OpenMatchLink(const std::string& url) {
  OpenRelayLink(url);  // a URL it cannot use leaves the link closed, with why
  return std::make_unique<RelayMatchLink>();
}

}  // namespace kit

// The match's link through the relay: until the relay link is part of this
// build, opening one fails with a clear reason.
#include <memory>

#include "kit/match/match_link.h"

namespace kit {
namespace {

class NoLink : public MatchLink {
 public:
  void Send(std::span<const uint8_t>) override {}
  bool Take(std::vector<uint8_t>&) override { return false; }
  bool Closed() override { return true; }
  std::string Error() override { return "this build has no relay link"; }
  void Close() override {}
};

}  // namespace

std::unique_ptr<MatchLink> OpenMatchLink(const std::string& url) {
  return std::make_unique<NoLink>();
}

}  // namespace kit

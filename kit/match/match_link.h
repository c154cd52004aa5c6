// The connection a match talks through: the relay link in the game, a pair
// of in-process queues in tests. The lockstep engine only sees this.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kit {

class MatchLink {
 public:
  virtual ~MatchLink() = default;
  virtual void Send(std::span<const uint8_t> bytes) = 0;  // ignored once closed
  // Moves the next received message into message; false when none waits now.
  virtual bool Take(std::vector<uint8_t>& message) = 0;
  // True once the connection is gone for good (and nothing is left to take).
  virtual bool Closed() = 0;
  virtual std::string Error() = 0;  // why it closed, "" while fine
  virtual void Close() = 0;
};

// Starts connecting to the relay at url; a link that cannot be opened comes
// back closed, with why in its Error().
std::unique_ptr<MatchLink> OpenMatchLink(const std::string& url);

// Tests play a whole game through a match with an in-process partner: the
// next matches open their links with opener in place of OpenMatchLink (an
// empty opener goes back to it).
using MatchLinkOpener = std::function<std::unique_ptr<MatchLink>(const std::string& url)>;
void UseMatchLinkOpener(MatchLinkOpener opener);

}  // namespace kit

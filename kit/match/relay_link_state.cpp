// The relay link's state and queues, guarded by one mutex: the transport fills, the game polls.
#include "kit/match/relay_link_state.h"

#include <deque>
#include <mutex>

#include "kit/match/relay_protocol.h"

namespace kit {

namespace {

// Guards every variable below, since the transport's thread or callbacks fill them while the
// game's thread polls.
std::mutex link_mutex;
RelayLinkState link_state = RelayLinkState::kClosed;
std::string link_error;
std::string refusal;  // the reason of a REFUSED notice, once one came
// Kept when the link closes, so the game can still take what arrived before the close.
std::deque<std::vector<uint8_t>> received;
std::deque<std::vector<uint8_t>> outgoing;

}  // namespace

// Clears refusal too, so an earlier link's REFUSED reason never becomes the next link's error.
void ResetRelayLinkState(RelayLinkState state, const std::string& error) {
  std::lock_guard lock(link_mutex);
  link_state = state;
  link_error = error;
  refusal.clear();
  received.clear();
  outgoing.clear();
}

std::optional<RelayUrl> BeginOpeningRelayLink(const std::string& url) {
  // The old link is closed before the reset, so the reset starts clean for the new one.
  CloseRelayLink();
  std::string error;
  std::optional<RelayUrl> parsed = ParseRelayUrl(url, error);
  ResetRelayLinkState(parsed ? RelayLinkState::kConnecting : RelayLinkState::kClosed, error);
  return parsed;
}

// Only a connecting link opens: one already closed by its deadline stays closed even if its
// handshake finishes later.
void MarkRelayLinkOpen() {
  std::lock_guard lock(link_mutex);
  if (link_state == RelayLinkState::kConnecting) link_state = RelayLinkState::kOpen;
}

void PushReceivedRelayMessage(std::vector<uint8_t> message) {
  std::lock_guard lock(link_mutex);
  // A REFUSED notice is the byte kRelayRefused followed by the reason's bytes; the notice is still
  // queued for the game.
  if (!message.empty() && message.front() == kRelayRefused) {
    refusal.assign(message.begin() + 1, message.end());
  }
  received.push_back(std::move(message));
}

bool PushOutgoingRelayMessage(const uint8_t* bytes, size_t size) {
  std::lock_guard lock(link_mutex);
  // Nothing queues while connecting or closed; the message is dropped and the caller told.
  if (link_state != RelayLinkState::kOpen) return false;
  outgoing.emplace_back(bytes, bytes + size);
  return true;
}

bool PopOutgoingRelayMessage(std::vector<uint8_t>& message) {
  std::lock_guard lock(link_mutex);
  if (outgoing.empty()) return false;
  message = std::move(outgoing.front());
  outgoing.pop_front();
  return true;
}

void MarkRelayLinkClosed(const std::string& why) {
  std::lock_guard lock(link_mutex);
  // The first close wins; later reasons are ignored. Only unsent messages are dropped, not
  // received ones.
  if (link_state == RelayLinkState::kClosed) return;
  link_state = RelayLinkState::kClosed;
  link_error = refusal.empty() ? why : refusal;
  outgoing.clear();
}

bool TakeRelayMessage(std::vector<uint8_t>& message) {
  std::lock_guard lock(link_mutex);
  if (received.empty()) return false;
  message = std::move(received.front());
  received.pop_front();
  return true;
}

RelayLinkState GetRelayLinkState() {
  std::lock_guard lock(link_mutex);
  return link_state;
}

std::string RelayLinkError() {
  std::lock_guard lock(link_mutex);
  return link_error;
}

}  // namespace kit

// What every relay link shares between its transport and the game's thread: state, queues, error.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/match/relay_link.h"
#include "kit/match/relay_protocol.h"
#include "kit/match/relay_url.h"

namespace kit {

// Every native link takes messages up to this size: room for a peer's largest
// message and the relay's notices.
constexpr size_t kRelayLinkLargestMessage = 2 * kRelayMaxMessageBytes;
// Closing a link waits this long for the closing handshake.
constexpr auto kRelayLinkCloseLimit = std::chrono::milliseconds(1000);

// The start of every OpenRelayLink: the old link closed, the URL read; the
// relay to reach with the link now connecting, or nothing with the link
// closed for the URL's fault.
std::optional<RelayUrl> BeginOpeningRelayLink(const std::string& url);
// A fresh link in the given state, queues emptied, with this error.
void ResetRelayLinkState(RelayLinkState state, const std::string& error);
void MarkRelayLinkOpen();
// A message from the relay for TakeRelayMessage; a REFUSED notice's reason is
// kept as the error the link closes with.
void PushReceivedRelayMessage(std::vector<uint8_t> message);
// Queues a message to send while the link is open; false otherwise.
bool PushOutgoingRelayMessage(const uint8_t* bytes, size_t size);
// The next message to send; false when none waits.
bool PopOutgoingRelayMessage(std::vector<uint8_t>& message);
// The link has closed: why, unless the relay gave its own reason first.
void MarkRelayLinkClosed(const std::string& why);

}  // namespace kit

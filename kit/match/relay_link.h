// The link to a match relay: one WebSocket carrying binary messages, polled from the game's thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

enum class RelayLinkState { kClosed, kConnecting, kOpen };

// Starts connecting to url (ws://host[:port]/path or wss://...); returns at once.
// False (with RelayLinkError() set) for a URL it cannot use.
bool OpenRelayLink(const std::string& url);
// Queues one binary message; ignored unless open.
void SendRelayMessage(const uint8_t* bytes, size_t size);
// Moves the next received binary message into message; false when none waits now.
bool TakeRelayMessage(std::vector<uint8_t>& message);
RelayLinkState GetRelayLinkState();
// Why the link closed or could not open ("" while fine); after a REFUSED
// notice, the relay's reason.
std::string RelayLinkError();
// Closes and waits (bounded) for the link's thread.
void CloseRelayLink();

}  // namespace kit

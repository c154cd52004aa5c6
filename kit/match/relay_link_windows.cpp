// wss:// for the native relay link on Windows: not yet there, so it says so plainly.
#include "kit/match/relay_link_session.h"

namespace kit {

// TLS would need OpenSSL cross-built for Windows, or WinHTTP's own WebSocket calls.
bool StartSecureRelaySession(RelayLinkIo&, const RelayUrl&, std::string& error) {
  error = "the Windows edition reaches ws:// relays only, not wss:// ones";
  return false;
}

}  // namespace kit

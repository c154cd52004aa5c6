// Relay addresses: ws:// and wss:// URLs taken apart for connecting.
#pragma once

#include <optional>
#include <string>

namespace kit {

struct RelayUrl {
  bool secure = false;      // wss://
  std::string host;         // without the brackets of an IPv6 address
  std::string port;         // the scheme's default when the URL names none
  std::string path;         // with the query, "/" at least
  std::string host_header;  // host[:port] as the URL wrote it, for the handshake
};

// The parts of url; nothing (with the reason in error) for a URL a relay link cannot use.
std::optional<RelayUrl> ParseRelayUrl(const std::string& url, std::string& error);

// The words of a native link for a connection to url that failed at some step, and why.
std::string RelayFailure(const RelayUrl& url, const std::string& step, const std::string& why);
// The words of a native link whose opening took longer than the relay's handshake limit.
std::string RelayOpenTimeout(const RelayUrl& url);

}  // namespace kit

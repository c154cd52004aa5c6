// Relay addresses taken apart: scheme, host, port and path of a ws:// or wss:// URL.
#include "kit/match/relay_url.h"

#include <algorithm>
#include <string_view>

#include "kit/match/relay_protocol.h"

namespace kit {

// The scheme is taken first and fixes the default port; the authority is then split from the path,
// and the host from an optional port. error is written only when nothing is returned.
std::optional<RelayUrl> ParseRelayUrl(const std::string& url, std::string& error) {
  RelayUrl parts;
  std::string_view rest = url;
  if (rest.substr(0, 5) == "ws://") {
    rest.remove_prefix(5);
    parts.port = "80";
  } else if (rest.substr(0, 6) == "wss://") {
    rest.remove_prefix(6);
    parts.secure = true;
    parts.port = "443";
  } else {
    error = "a relay address starts with ws:// or wss://: " + url;
    return std::nullopt;
  }
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  std::string_view path = rest.substr(authority.size());
  path = path.substr(0, path.find('#'));
  // A path that is empty or starts with '?' gets a leading '/', so "?a=1" becomes "/?a=1".
  parts.path = path.empty() || path.front() != '/' ? "/" + std::string(path) : std::string(path);
  parts.host_header = std::string(authority);

  std::string_view host = authority;
  std::optional<std::string_view> port;
  // A bracketed host is what lies inside the brackets. A missing ']', or anything after it other
  // than ':', empties the host, which the check below rejects.
  if (!host.empty() && host.front() == '[') {
    size_t close = host.find(']');
    std::string_view after = close == std::string_view::npos ? "" : host.substr(close + 1);
    host = close == std::string_view::npos || (!after.empty() && after.front() != ':')
               ? std::string_view()
               : host.substr(1, close - 1);
    if (!after.empty()) port = after.substr(1);
  } else if (size_t colon = host.find(':'); colon != std::string_view::npos) {
    port = host.substr(colon + 1);
    host = host.substr(0, colon);
  }
  if (port) {
    // The length and digit checks come before std::stoi, so it neither throws nor overflows;
    // "65536" still fails the range test.
    if (port->empty() || port->size() > 5 ||
        !std::all_of(port->begin(), port->end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoi(std::string(*port)) > 65535) {
      error = "the relay address has a bad port: " + url;
      return std::nullopt;
    }
    parts.port = std::string(*port);
  }
  // A '@' or space in the host rejects the URL, so user information before the host is never
  // accepted.
  if (host.empty() || host.find_first_of("@ ") != std::string_view::npos) {
    error = "the relay address names no host: " + url;
    return std::nullopt;
  }
  parts.host = std::string(host);
  return parts;
}

// Names the relay by host_header as the URL wrote it, port included if given.
std::string RelayFailure(const RelayUrl& url, const std::string& step, const std::string& why) {
  return "could not reach the relay at " + url.host_header + " (" + step + ": " + why + ")";
}

std::string RelayOpenTimeout(const RelayUrl& url) {
  return "no answer from the relay at " + url.host_header + " within " +
         std::to_string(kRelayHandshakeSeconds) + " s";
}

}  // namespace kit

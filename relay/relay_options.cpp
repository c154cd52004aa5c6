// The relay's command line: where to listen, what to serve, TLS, limits, and the test hold.
#include "relay/relay_options.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "kit/match/relay_protocol.h"

namespace relay {

// Printed on standard output for --help, and after the error on standard error for bad options.
const char kRelayUsage[] =
    "Usage: fuzepop-relay [options]\n"
    "Forwards the messages of two-player rooms over WebSocket, and serves a folder.\n"
    "  --listen ADDR:PORT    where to listen (default 127.0.0.1:8000; port 0: any free port)\n"
    "  --web DIR             serve the files of DIR for every other GET (/ is index.html)\n"
    "  --cert FILE --key FILE  serve wss:// and https:// with this certificate chain and key\n"
    "  --max-rooms-per-address N  rooms one address may hold open at once (default 8)\n"
    "  --first-letters LETTERS  start room codes with these letters only (relays side by side)\n"
    "  --test-delay MS       testing only: hold every forwarded message MS milliseconds\n"
    "  --test-jitter MS      testing only: and up to MS more, at random (order is kept)\n"
    "  --test-stall AT:FOR   testing only: hold a room's messages FOR ms, AT ms after it filled\n"
    "  --help                show this\n"
    "The first line on standard output says the address and port it listens on.\n";

namespace {

// The whole text must be a plain number. For example, "12x" fails because parsing stops at x, and
// "-5" fails the sign check. A value too large for int also fails.
bool ParseNumber(std::string_view text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool ParseMillis(std::string_view text, std::chrono::milliseconds& value) {
  int number = 0;
  if (!ParseNumber(text, number)) return false;
  value = std::chrono::milliseconds(number);
  return true;
}

// ADDR:PORT, with an IPv6 address in brackets.
bool ParseListen(std::string_view text, RelayOptions& options) {
  // The last colon is taken, so "[::1]:8000" yields port 8000 and "[::1]" as the address, whose
  // brackets are then stripped to "::1".
  size_t colon = text.rfind(':');
  int port = 0;
  if (colon == std::string_view::npos || !ParseNumber(text.substr(colon + 1), port) ||
      port > 65535) {
    return false;
  }
  std::string_view address = text.substr(0, colon);
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
    address = address.substr(1, address.size() - 2);
  }
  // A text with no address before the colon, such as ":8000", is refused.
  if (address.empty()) return false;
  options.listen_address = std::string(address);
  options.listen_port = static_cast<unsigned short>(port);
  return true;
}

}  // namespace

std::optional<RelayOptions> ParseRelayOptions(int argc, char** argv, bool& help,
                                              std::string& error) {
  RelayOptions options;
  help = false;
  // Every option except --help takes the next argument as its value. --help returns at once and
  // ignores the rest of the command line.
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i];
    if (name == "--help") {
      help = true;
      return options;
    }
    // This runs before the name is checked, so a trailing unknown option and a known option
    // missing its value get the same message.
    if (i + 1 >= argc) {
      error = "unknown option or missing value: " + std::string(name);
      return std::nullopt;
    }
    std::string_view value = argv[++i];
    bool good = true;
    if (name == "--listen") {
      good = ParseListen(value, options);
    } else if (name == "--web") {
      options.web_folder = value;
    } else if (name == "--cert") {
      options.cert_file = value;
    } else if (name == "--key") {
      options.key_file = value;
    } else if (name == "--max-rooms-per-address") {
      good = ParseNumber(value, options.max_rooms_per_address);
    } else if (name == "--first-letters") {
      options.first_code_letters = value;
      // Letters are uppercased in place, and every one must be a room-code letter, so "ab" becomes
      // "AB".
      for (char& c : options.first_code_letters) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        good = good && kit::kRoomCodeLetters.find(c) != std::string_view::npos;
      }
      // An empty list is refused, because code choice needs at least one first letter.
      good = good && !value.empty();
    } else if (name == "--test-delay") {
      good = ParseMillis(value, options.hold.delay);
    } else if (name == "--test-jitter") {
      good = ParseMillis(value, options.hold.jitter);
    } else if (name == "--test-stall") {
      // The value is split at the first colon: "2000:500" stalls 500 ms starting 2000 ms after the
      // room filled.
      size_t colon = value.find(':');
      good = colon != std::string_view::npos &&
             ParseMillis(value.substr(0, colon), options.hold.stall_at) &&
             ParseMillis(value.substr(colon + 1), options.hold.stall_for);
    } else {
      error = "unknown option: " + std::string(name);
      return std::nullopt;
    }
    if (!good) {
      error = "bad value for " + std::string(name) + ": " + std::string(value);
      return std::nullopt;
    }
  }
  // TLS needs both files, so giving only one of them is an error.
  if (options.cert_file.empty() != options.key_file.empty()) {
    error = "--cert and --key go together";
    return std::nullopt;
  }
  return options;
}

}  // namespace relay

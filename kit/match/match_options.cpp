// Reading the match options, and KitSetMatchOptions.
#include "kit/match/match_options.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "kit/kit.h"
#include "kit/match/relay_protocol.h"

namespace kit {
namespace {

// CodeFrom looks for this marker in a link and JoinLink writes it into one, so the two stay in
// agreement.
constexpr char kJoinMark[] = "#join=";

// A bare code, or a page link holding #join=CODE; upper case, or "" when
// neither.
std::string CodeFrom(const std::string& text) {
  std::string code = text;
  const size_t mark = text.find(kJoinMark);
  if (mark != std::string::npos) code = text.substr(mark + std::strlen(kJoinMark));
  // The code ends at the first '&', '?', '/', '#' or space, so a link ending in "#join=abcd?x=1"
  // leaves "abcd". Only then is its length checked against kRoomCodeLength.
  const size_t end = code.find_first_of("&?/# ");
  if (end != std::string::npos) code.resize(end);
  if (code.size() != kRoomCodeLength) return "";
  for (char& c : code) {
    // Casting to unsigned char keeps toupper defined for bytes above 127. Each letter is
    // upper-cased before it is looked up, so lower-case codes are accepted.
    c = char(std::toupper(static_cast<unsigned char>(c)));
    if (kRoomCodeLetters.find(c) == std::string_view::npos) return "";
  }
  return code;
}

bool RelayUrlUsable(const std::string& url) {
  return (url.rfind("ws://", 0) == 0 && url.size() > 5) ||
         (url.rfind("wss://", 0) == 0 && url.size() > 6);
}

// The relay URL without a trailing slash, so paths can be added to it.
std::string Trimmed(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

MatchOptions& matchOptions() {
  // Built on first use, this one instance is what KitSetMatchOptions fills and what later reads of
  // the options see.
  static MatchOptions options;
  return options;
}

bool ParseMatchOptions(int argc, const char* const* argv, MatchOptions& options,
                       std::string& error) {
  // Values from an earlier parse are cleared. On failure, options keep whatever was parsed up to
  // the bad argument.
  options = MatchOptions{};
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i] != nullptr ? argv[i] : "";
    const bool takesValue =
        option == "--join" || option == "--relay" || option == "--record" || option == "--replay";
    // This is checked before any branch runs, so argv[++i] below never reads past argc.
    if (takesValue && i + 1 >= argc) {
      error = option + " needs a value";
      return false;
    }
    if (option == "--host") {
      options.host = true;
    } else if (option == "--join") {
      // A repeated --join, like any repeated option, replaces the earlier value.
      options.joinCode = CodeFrom(argv[++i]);
      if (options.joinCode.empty()) {
        error = std::string("not a room code or join link: ") + argv[i];
        return false;
      }
    } else if (option == "--relay") {
      options.relay = Trimmed(argv[++i]);
      if (!RelayUrlUsable(options.relay)) {
        error = "the relay must be a ws:// or wss:// URL";
        return false;
      }
    } else if (option == "--record") {
      options.recordPath = argv[++i];
    } else if (option == "--replay") {
      options.replayPath = argv[++i];
    } else {
      error = "unknown option " + option;
      return false;
    }
  }
  // These conflicts are checked after the loop, so the order of the options makes no difference.
  if (options.host && !options.joinCode.empty()) {
    error = "--host and --join cannot go together";
    return false;
  }
  if (options.Wanted() && !options.replayPath.empty()) {
    error = "--replay plays a game alone: not with --host or --join";
    return false;
  }
  return true;
}

std::string RoomUrl(const MatchOptions& options) {
  // The relay has no trailing slash (Trimmed), so the host gets the new-room path and the guest
  // the room prefix followed by its code.
  return options.relay + (options.host ? std::string(kRelayNewRoomPath)
                                       : std::string(kRelayRoomPathPrefix) + options.joinCode);
}

std::string JoinLink(const std::string& relay, const std::string& code) {
  const bool secure = relay.rfind("wss://", 0) == 0;
  std::string rest = relay.substr(secure ? 6 : 5);
  rest.resize(std::min(rest.size(), rest.find('/')));
  return (secure ? "https://" : "http://") + rest + "/" + kJoinMark + code;
}

}  // namespace kit

int KitSetMatchOptions(int argc, const char* const* argv) {
  std::string error;
  // Returns 0 on success. Otherwise it prints the reason and usage and returns -1, and
  // matchOptions may be partly filled.
  if (kit::ParseMatchOptions(argc, argv, kit::matchOptions(), error)) return 0;
  // The usage text names the program from argv[0], or a fixed name when argv[0] is absent.
  const char* program = argc > 0 && argv[0] != nullptr ? argv[0] : "fuzepop";
  std::fprintf(stderr,
               "%s: %s\n"
               "usage: %s [--host | --join CODE|LINK] [--relay URL] [--record FILE]\n"
               "       %s [--replay FILE] [--record FILE]\n"
               "  --host           open a room on the relay and wait for a partner (player 1)\n"
               "  --join CODE      join a partner's room by its code or join link (player 2)\n"
               "  --relay URL      the relay to meet at (default %s)\n"
               "  --record FILE    keep the match, or the game alone, as a demo file\n"
               "  --replay FILE    play a demo file's game (the player takes over at its end)\n",
               program, error.c_str(), program, program, kit::kDefaultRelay);
  return -1;
}

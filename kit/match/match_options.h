// The program's command line as far as a match goes: --host, --join CODE or
// LINK, --relay URL, --record FILE, and --replay FILE (a game alone played
// from a demo's input); and the relay URLs they lead to.
#pragma once

#include <string>

namespace kit {

constexpr char kDefaultRelay[] = "ws://127.0.0.1:8000";

struct MatchOptions {
  bool host = false;
  std::string joinCode;  // upper case; empty unless joining
  std::string relay = kDefaultRelay;
  std::string recordPath;
  std::string replayPath;  // alone only: a match takes its partner's input
  bool Wanted() const { return host || !joinCode.empty(); }
};
MatchOptions& matchOptions();

// False, with why, for an option not understood or a missing value.
bool ParseMatchOptions(int argc, const char* const* argv, MatchOptions& options,
                       std::string& error);
// Where the host opens a room or the guest joins one.
std::string RoomUrl(const MatchOptions& options);
// The page link a host shows: the relay's origin as http(s) with #join=CODE.
std::string JoinLink(const std::string& relay, const std::string& code);

}  // namespace kit

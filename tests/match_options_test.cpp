// The match options on the program's command line: what is understood, what
// is refused (the program then exits with a usage message), and the URLs
// and the join link they lead to.
#include "kit/match/match_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MatchOptionsTest, OptionsAreReadOrRefused) {
  const struct {
    std::vector<const char*> args;
    bool understood;
    const char* roomUrl;  // for those understood with a match
  } cases[] = {
      {{}, true, nullptr},
      {{"--host"}, true, "ws://127.0.0.1:8000/rooms/new"},
      {{"--join", "acdef"}, true, "ws://127.0.0.1:8000/rooms/ACDEF"},
      {{"--join", "https://play.example/#join=HJKMN", "--relay", "wss://play.example/"},
       true,
       "wss://play.example/rooms/HJKMN"},
      {{"--host", "--relay", "ws://127.0.0.1:9000", "--record", "m.demo"},
       true,
       "ws://127.0.0.1:9000/rooms/new"},
      {{"--bogus"}, false, nullptr},
      {{"--join"}, false, nullptr},
      {{"--join", "ACDEFG"}, false, nullptr},
      {{"--join", "AC-EF"}, false, nullptr},
      {{"--join", "ACDE0"}, false, nullptr},  // 0 is no letter of a code: it looks like O
      {{"--host", "--join", "ACDEF"}, false, nullptr},
      {{"--host", "--relay", "http://x"}, false, nullptr},
      {{"--record", "m.demo"}, true, nullptr},  // a game alone, kept
      {{"--replay", "m.demo", "--record", "n.demo"}, true, nullptr},
      {{"--host", "--replay", "m.demo"}, false, nullptr},
      {{"--replay"}, false, nullptr},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv{"fuzepop"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    kit::MatchOptions options;
    std::string error;
    const bool understood = kit::ParseMatchOptions(int(argv.size()), argv.data(), options, error);
    const std::string what = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(understood, c.understood) << what << " " << error;
    EXPECT_EQ(understood, error.empty()) << what;
    if (!understood) continue;
    if (c.roomUrl != nullptr) {
      EXPECT_EQ(kit::RoomUrl(options), c.roomUrl);
    } else {
      EXPECT_FALSE(options.Wanted());
    }
  }
}

TEST(MatchOptionsTest, TheJoinLinkIsTheRelaysPage) {
  EXPECT_EQ(kit::JoinLink("ws://127.0.0.1:8000", "ACDEF"), "http://127.0.0.1:8000/#join=ACDEF");
  EXPECT_EQ(kit::JoinLink("wss://play.example/relay", "ACDEF"), "https://play.example/#join=ACDEF");
}

}  // namespace

// The lockstep engine, two of them in one process over an in-process link:
// the start handshake and its refusals, the choice of input delay, the key
// mapping of host and guest, the wait for a late input, state hashes and the
// ways a match ends.
#include "kit/match/lockstep.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>

#include "kit/match/input_mapping.h"
#include "kit/scancodes.h"
#include "tests/support/match_link_pair.h"

namespace {

using kit::Lockstep;
using kit::MatchRole;
using kit::PlayerInput;

// The host always uses this identity, so changing only the guest's shows what a mismatch does. The
// refusal test shows the first field compared as the version and the second as the game data.
const kit::MatchIdentity kSame{"0.1.0", 42};

// The host is given seed 1234 and the guest 0; after the start the guest must report the host's
// seed. links is declared before host and guest, so it is built before their constructors take its
// ends.
struct Peers {
  explicit Peers(const kit::MatchIdentity& guestIdentity = kSame)
      : host(links.host, MatchRole::kHost, kSame, 1234),
        guest(links.guest, MatchRole::kGuest, guestIdentity, 0) {}

  // Polls both every step microseconds (so a round trip measures step) until
  // neither is agreeing any more; false if that takes too long.
  bool Start(int64_t step = 1000) {
    links.Seat();
    // At most 200 rounds. Ended also counts as a finish, so Start returns true for a refused
    // partner, and callers check the phase themselves.
    for (int i = 0; i < 200; ++i) {
      now += step;
      host.Poll(now);
      guest.Poll(now);
      if (host.phase() != Lockstep::Phase::kAgreeing &&
          guest.phase() != Lockstep::Phase::kAgreeing && host.phase() == guest.phase() &&
          host.phase() != Lockstep::Phase::kWaitingForPartner)
        return true;
    }
    return false;
  }
  // Advances the shared clock by 1000 microseconds, then polls the host before the guest.
  void PollBoth() {
    now += 1000;
    host.Poll(now);
    guest.Poll(now);
  }

  LinkPair links;
  Lockstep host;
  Lockstep guest;
  // Simulated time in microseconds, shared by both peers; it starts at 0 and only grows.
  int64_t now = 0;
};

// Sets one bit per scancode in the key bitset and stores the two pad values as given.
PlayerInput Keys(std::initializer_list<int> codes, int pad1 = 0, int pad2 = 0) {
  PlayerInput input;
  for (int code : codes) input.keys.set(code);
  input.pad1 = pad1;
  input.pad2 = pad2;
  return input;
}

// The round trip picks the delay: 1000 gives 1, 40000 gives 2, 100000 gives 3, and 200000 gives 4.
// A full second still gives 4, so the delay tops out there.
TEST(LockstepTest, BothStartFromTheHostsSeedWithADelayMatchingTheRoundTrip) {
  const struct {
    int64_t roundTrip;
    int delay;
  } cases[] = {{1000, 1}, {40000, 2}, {100000, 3}, {200000, 4}, {1000000, 4}};
  for (const auto& c : cases) {
    Peers peers;
    ASSERT_TRUE(peers.Start(c.roundTrip)) << c.roundTrip;
    EXPECT_EQ(peers.host.phase(), Lockstep::Phase::kPlaying);
    EXPECT_EQ(peers.guest.phase(), Lockstep::Phase::kPlaying);
    EXPECT_EQ(peers.host.roomCode(), "ACDEF");
    EXPECT_EQ(peers.guest.seed(), 1234u);
    // Both sides must land on the same delay, not each its own estimate.
    EXPECT_EQ(peers.host.inputDelay(), c.delay) << "round trip " << c.roundTrip;
    EXPECT_EQ(peers.guest.inputDelay(), c.delay);
  }
}

// A different version or data number ends the match on both machines. The end message names which
// of the two differed.
TEST(LockstepTest, APartnerOfAnotherBuildOrOtherDataIsRefusedOnBothSides) {
  const struct {
    kit::MatchIdentity guest;
    const char* says;
  } cases[] = {{{"0.2.0", 42}, "another version"}, {{"0.1.0", 43}, "game data differ"}};
  for (const auto& c : cases) {
    Peers peers(c.guest);
    ASSERT_TRUE(peers.Start());
    for (const Lockstep* side : {&peers.host, &peers.guest}) {
      EXPECT_EQ(side->phase(), Lockstep::Phase::kEnded);
      EXPECT_NE(side->endMessage().find(c.says), std::string::npos) << side->endMessage();
    }
  }
}

// Neither pair is started. One PollBoth is enough to end with a reason: a relay refusal is
// prefixed "The relay refused: ", and a host link closed before the handshake ends that side.
TEST(LockstepTest, ARelayRefusalOrAClosedLinkBeforeTheStartIsExplained) {
  Peers refused;
  refused.links.guest.Notice(kit::RelayNoticeKind::kRefused, "no room with that code");
  refused.PollBoth();
  EXPECT_EQ(refused.guest.endMessage(), "The relay refused: no room with that code");
  Peers unreachable;
  unreachable.links.host.Close();
  unreachable.PollBoth();
  EXPECT_EQ(unreachable.host.phase(), Lockstep::Phase::kEnded);
  EXPECT_NE(unreachable.host.endMessage().find("Cannot reach the relay"), std::string::npos);
}

// The table shows how the host's T and Z pass through, while its arrows, Enter and Escape are
// dropped and only pad1 is kept. The guest's T, F, G, H and Z become Up, Left, Down, Right and
// Enter. The guest's own arrows and Enter are kept and its Escape dropped, and its pad value,
// whether given as pad1 or pad2, arrives as pad2. Q, W and PageUp pass from either side.
TEST(LockstepTest, EachMachineDrivesItsOwnPlayerAndSharedKeysComeFromEither) {
  unsigned char none[256] = {};
  const struct {
    MatchRole role;
    std::vector<int> held;
    int pad1, pad2;
    PlayerInput sent;
  } cases[] = {
      {MatchRole::kHost, {kKeyT, kKeyZ}, 0, 0, Keys({kKeyT, kKeyZ})},
      {MatchRole::kHost, {kKeyArrowUp, kKeyEnter, kKeyEscape}, 0x21, 0x21, Keys({}, 0x21)},
      {MatchRole::kGuest,
       {kKeyT, kKeyF, kKeyG, kKeyH, kKeyZ},
       0,
       0,
       Keys({kKeyArrowUp, kKeyArrowLeft, kKeyArrowDown, kKeyArrowRight, kKeyEnter})},
      {MatchRole::kGuest,
       {kKeyArrowLeft, kKeyEnter},
       0x20,
       0,
       Keys({kKeyArrowLeft, kKeyEnter}, 0, 0x20)},
      {MatchRole::kGuest, {kKeyQ, kKeyW, kKeyEscape}, 0, 0x08, Keys({kKeyQ, kKeyW}, 0, 0x08)},
      {MatchRole::kHost, {kKeyQ, kKeyPageUp}, 0, 0, Keys({kKeyQ, kKeyPageUp})},
  };
  for (const auto& c : cases) {
    unsigned char keys[256] = {};
    // Scancode-indexed array; a nonzero entry means held.
    for (int code : c.held) keys[code] = 1;
    EXPECT_EQ(kit::MapLocalInput(c.role, keys, c.pad1, c.pad2), c.sent)
        << "role " << int(c.role) << ", first key " << c.held.front();
  }
  // With nothing held, a guest sends an empty input.
  EXPECT_EQ(kit::MapLocalInput(MatchRole::kGuest, none, 0, 0), PlayerInput{});
}

// With delay 2, an input given at frame n is played at frame n + 2. The host's T from frame 0
// therefore shows in frame 2, merged with the guest's Down and pad2 0x20 from its frame 0, and the
// guest's frame 2 merges to the same.
TEST(LockstepTest, AFrameRunsOnlyWithBothInputsAndTheDelayedInputsMerge) {
  Peers peers;
  ASSERT_TRUE(peers.Start(40000));
  ASSERT_EQ(peers.host.inputDelay(), 2);
  PlayerInput merged;
  // Frames 0 and 1 hold nothing on either side, whatever is pressed.
  for (uint32_t frame = 0; frame < 2; ++frame) {
    ASSERT_TRUE(peers.host.TryFrame(frame, Keys({kKeyT}), merged));
    EXPECT_EQ(merged, PlayerInput{});
  }
  // Frame 2 needs the guest's input of its frame 0.
  peers.PollBoth();
  // Frame 2 cannot run until the guest's frame-0 input has arrived.
  EXPECT_FALSE(peers.host.TryFrame(2, Keys({kKeyH}), merged));
  ASSERT_TRUE(peers.guest.TryFrame(0, Keys({kKeyArrowDown}, 0, 0x20), merged));
  peers.PollBoth();
  ASSERT_TRUE(peers.host.TryFrame(2, Keys({kKeyH}), merged));
  EXPECT_EQ(merged, Keys({kKeyT, kKeyArrowDown}, 0, 0x20));
  ASSERT_TRUE(peers.guest.TryFrame(1, Keys({}), merged));
  ASSERT_TRUE(peers.guest.TryFrame(2, Keys({}), merged));
  EXPECT_EQ(merged, Keys({kKeyT, kKeyArrowDown}, 0, 0x20));  // the same frame on both

  // A stall in the relay: the frames whose inputs got through still run,
  // then none until the held input goes through.
  peers.links.host.held = peers.links.guest.held = true;
  ASSERT_TRUE(peers.guest.TryFrame(3, Keys({kKeyEnter}), merged));
  peers.PollBoth();
  ASSERT_TRUE(peers.host.TryFrame(3, Keys({}), merged));
  ASSERT_TRUE(peers.host.TryFrame(4, Keys({}), merged));
  EXPECT_EQ(merged, Keys({kKeyH}));
  for (int i = 0; i < 5; ++i) {
    peers.PollBoth();
    EXPECT_FALSE(peers.host.TryFrame(5, Keys({}), merged));
  }
  peers.links.Release();
  peers.PollBoth();
  EXPECT_TRUE(peers.host.TryFrame(5, Keys({}), merged));
  EXPECT_EQ(merged, Keys({kKeyEnter}));
}

// With delay 1, the input forged for frame 1 is filtered as a guest's. Player 1's T and Z, the
// Escape and pad1 0x20 are dropped; Enter, Q and pad2 0x04 remain.
TEST(LockstepTest, APartnersInputIsKeptToItsOwnPlayer) {
  Peers peers;
  ASSERT_TRUE(peers.Start());
  ASSERT_EQ(peers.host.inputDelay(), 1);
  PlayerInput merged;
  ASSERT_TRUE(peers.host.TryFrame(0, Keys({}), merged));
  // A guest that claims player 1's keys and pad, and Esc.
  kit::InputMessage forged{1, Keys({kKeyT, kKeyZ, kKeyEscape, kKeyEnter, kKeyQ}, 0x20, 0x04)};
  peers.links.host.Deliver(kit::EncodeMatchMessage(forged));
  peers.PollBoth();
  ASSERT_TRUE(peers.host.TryFrame(1, Keys({}), merged));
  EXPECT_EQ(merged, Keys({kKeyEnter, kKeyQ}, 0, 0x04));
}

// A guest hidden before the start reports it with its first input. One hidden during play reports
// it on the next poll. Showing again clears the flag on the host.
TEST(LockstepTest, AHiddenPageTellsItsPartnerAtOnceOrWithItsFirstInput) {
  for (bool hiddenBeforeTheStart : {false, true}) {
    Peers peers;
    if (hiddenBeforeTheStart) peers.guest.SetHidden(true);
    ASSERT_TRUE(peers.Start());
    PlayerInput merged;
    if (hiddenBeforeTheStart) {
      ASSERT_TRUE(peers.guest.TryFrame(0, Keys({}), merged));
    } else {
      peers.guest.SetHidden(true);
    }
    peers.PollBoth();
    EXPECT_TRUE(peers.host.partnerHidden()) << hiddenBeforeTheStart;
    peers.guest.SetHidden(false);
    peers.PollBoth();
    EXPECT_FALSE(peers.host.partnerHidden()) << hiddenBeforeTheStart;
    EXPECT_FALSE(peers.guest.partnerHidden());
  }
}

// Frame 30 hashes go both ways over two polls. Equal hashes keep both playing; different ones end
// both with the same message.
TEST(LockstepTest, DifferentStateHashesEndTheMatchOnBothSides) {
  for (bool same : {true, false}) {
    Peers peers;
    ASSERT_TRUE(peers.Start());
    peers.host.SendHash(30, 0xABC);
    peers.guest.SendHash(30, same ? 0xABC : 0xABD);
    peers.PollBoth();
    peers.PollBoth();
    for (const Lockstep* side : {&peers.host, &peers.guest}) {
      if (same) {
        EXPECT_EQ(side->phase(), Lockstep::Phase::kPlaying);
      } else {
        EXPECT_EQ(side->phase(), Lockstep::Phase::kEnded);
        EXPECT_EQ(side->endMessage(), "The games went out of step");
      }
    }
  }
}

// What ends a match on the host's side, and what the host is told.
struct MatchEnding {
  const char* what;
  void (*act)(Peers&);
  const char* hostSees;
};

// A partner that goes while playing.
const MatchEnding kPartnerGoes[] = {
    {"guest presses Esc", [](Peers& p) { p.guest.Leave(); }, "Your partner left"},
    {"guest's connection dies", [](Peers& p) { p.links.Vanish(p.links.guest); },
     "Lost the connection to your partner"},
};

// The partner played the frames whose inputs it sent before it left: this
// side plays them with those inputs too, so both games agree up to the end,
// and it sends nothing more.
TEST(LockstepTest, APartnerThatLeavesHasTheInputsItSentPlayedBeforeTheMatchEnds) {
  // With delay 2, the guest's frames 0 to 2 send its inputs for frames 2 to 4. After the guest
  // goes, the host still plays frames 1 to 4 with Down, Left and Right on frames 2, 3 and 4. It
  // stays Playing until frame 5, which has no partner input, and only then ends.
  for (const MatchEnding& c : kPartnerGoes) {
    Peers peers;
    ASSERT_TRUE(peers.Start(40000));
    ASSERT_EQ(peers.host.inputDelay(), 2);
    PlayerInput merged;
    ASSERT_TRUE(peers.host.TryFrame(0, Keys({}), merged));
    peers.PollBoth();
    // The guest plays frames 0 to 2, so it has sent its inputs of frames 2 to 4.
    const int guestKeys[] = {kKeyArrowDown, kKeyArrowLeft, kKeyArrowRight};
    for (uint32_t frame = 0; frame < 3; ++frame) {
      ASSERT_TRUE(peers.guest.TryFrame(frame, Keys({guestKeys[frame]}), merged));
    }
    c.act(peers);
    peers.PollBoth();
    // Counted after the poll that sees the guest go, so frames 1 to 5 on the host must add no
    // message at all.
    const size_t sentBefore = peers.links.host.sent().size();
    for (uint32_t frame = 1; frame < 5; ++frame) {
      ASSERT_TRUE(peers.host.TryFrame(frame, Keys({}), merged)) << c.what << " frame " << frame;
      if (frame >= 2) {
        EXPECT_EQ(merged, Keys({guestKeys[frame - 2]})) << c.what;
      }
    }
    EXPECT_EQ(peers.host.phase(), Lockstep::Phase::kPlaying) << c.what;
    EXPECT_FALSE(peers.host.TryFrame(5, Keys({}), merged)) << c.what;
    EXPECT_EQ(peers.host.phase(), Lockstep::Phase::kEnded) << c.what;
    EXPECT_EQ(peers.host.endMessage(), c.hostSees);
    EXPECT_EQ(peers.links.host.sent().size(), sentBefore) << c.what;
  }
}

// The host's end message need only contain hostSees, so the wording around it may vary.
TEST(LockstepTest, APartnerThatLeavesVanishesOrMisbehavesEndsTheMatchWithAReason) {
  const MatchEnding others[] = {
      {"relay link closes", [](Peers& p) { p.links.host.Close(); },
       "Lost the connection to your partner"},
      {"garbage",
       [](Peers& p) {
         p.links.host.Deliver({0x60, 1});
       },
       "cannot read"},
      {"an input from the future",
       [](Peers& p) {
         // An input for frame 99, far ahead of any frame the host has reached, ends the match as
         // out of order.
         p.links.host.Deliver(kit::EncodeMatchMessage(kit::InputMessage{.frame = 99, .input = {}}));
       },
       "out of order"},
      {"a second start",
       [](Peers& p) {
         p.links.host.Deliver(kit::EncodeMatchMessage(kit::StartMessage{1, 2}));
       },
       "out of turn"},
      {"a hash off the beat",
       [](Peers& p) {
         // The hash test above accepts a hash for frame 30, while one for frame 31 ends the match
         // as out of order.
         p.links.host.Deliver(kit::EncodeMatchMessage(kit::HashMessage{31, 0}));
       },
       "out of order"},
  };
  using Table = std::span<const MatchEnding>;
  for (Table table : {Table(kPartnerGoes), Table(others)}) {
    for (const MatchEnding& c : table) {
      Peers peers;
      ASSERT_TRUE(peers.Start());
      c.act(peers);
      peers.PollBoth();
      EXPECT_EQ(peers.host.phase(), Lockstep::Phase::kEnded) << c.what;
      EXPECT_NE(peers.host.endMessage().find(c.hostSees), std::string::npos)
          << c.what << ": " << peers.host.endMessage();
    }
  }
}

}  // namespace

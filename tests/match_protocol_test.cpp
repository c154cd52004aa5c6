// The match messages: every kind survives a round trip, and malformed bytes
// (short, long, unknown, out of range) are refused with a reason.
#include "kit/match/match_protocol.h"

#include <gtest/gtest.h>

namespace {

using kit::MatchMessage;

// Each value is cut to its low byte by the uint8_t cast, so the cases below can be written as
// plain small ints.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> bytes;
  for (int v : values) bytes.push_back(uint8_t(v));
  return bytes;
}

// Each message is encoded, decoded back and compared with ==, and its encoding must never be taken
// for a relay notice.
TEST(MatchProtocolTest, EveryMessageSurvivesARoundTrip) {
  kit::InputMessage input;
  // Four distinct bytes, so that a swapped byte order in the frame field would change the decoded
  // value.
  input.frame = 0x01020304;
  // Bits 0x00 and 0xFF are the first and last of the key set, which the malformed test counts as
  // 32 bytes in the encoding.
  input.input.keys.set(0x00).set(0x2C).set(0xC8).set(0xFF);
  // 0x3FFF sets all 14 low bits; bit 14 is refused below as "no such button", so this is the
  // largest pad value a round trip may carry.
  input.input.pad1 = 0x3FFF;
  input.input.pad2 = 0x21;
  input.hidden = true;
  const MatchMessage messages[] = {
      kit::HelloMessage{kit::kMatchProtocolVersion, "0.1.0", 0x8877665544332211ull,
                        kit::MatchRole::kGuest},
      kit::StartMessage{0xDEADBEEF, 4},
      input,
      kit::HashMessage{30, 0xFEDCBA9876543210ull},
      kit::ByeMessage{kit::ByeReason::kOutOfStep},
      kit::VisibilityMessage{true},
      kit::PingMessage{7},
      kit::PongMessage{7},
  };
  for (const MatchMessage& message : messages) {
    MatchMessage decoded;
    std::string error;
    // ASSERT rather than EXPECT stops at the first failing kind, since comparing an undecoded
    // message would only add noise; message.index() names the variant alternative in the report.
    ASSERT_TRUE(kit::DecodeMatchMessage(kit::EncodeMatchMessage(message), decoded, error))
        << "type " << message.index() << ": " << error;
    EXPECT_EQ(decoded, message) << "type " << message.index();
    EXPECT_FALSE(kit::IsRelayNotice(kit::EncodeMatchMessage(message)));
  }
}

TEST(MatchProtocolTest, MalformedMessagesAreRefused) {
  // A default input message gives the layout the corrupted copies below are cut from.
  std::vector<uint8_t> input = kit::EncodeMatchMessage(kit::InputMessage{});
  std::vector<uint8_t> badPad = input;
  // Offset 1 + 4 + 32 + 1 is one type byte, four frame bytes, 32 key bytes and then the second
  // byte of pad 1.
  badPad[1 + 4 + 32 + 1] = 0x40;  // pad 1 bit 14: no such button
  std::vector<uint8_t> badFlags = input;
  // The flags byte is the last one; 0x02 is a flag the decoder refuses.
  badFlags.back() = 0x02;
  std::vector<uint8_t> cutInput(input.begin(), input.end() - 1);
  // Layout read by the offsets below: one type byte, two version bytes, eight id bytes, the role
  // byte at 11, a length byte at 12, then the three bytes of "1.0".
  std::vector<uint8_t> hello = kit::EncodeMatchMessage(kit::HelloMessage{1, "1.0", 5});
  std::vector<uint8_t> helloLongerVersion = hello;
  helloLongerVersion[1 + 2 + 8 + 1] = 9;  // says 9 bytes, holds 3
  std::vector<uint8_t> helloBadRole = hello;
  helloBadRole[1 + 2 + 8] = 3;
  std::vector<uint8_t> helloControl = hello;
  // The last byte is the version text's final character.
  helloControl.back() = '\n';
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"type 0", Bytes({0})},
      {"unknown type", Bytes({0x60, 1, 2})},
      {"start without its delay", Bytes({2, 1, 2, 3, 4})},
      {"delay 0", Bytes({2, 1, 2, 3, 4, 0})},
      {"delay 5", Bytes({2, 1, 2, 3, 4, 5})},
      {"hash with a byte more", Bytes({4, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
      {"bye for no reason", Bytes({5, 0})},
      {"visibility 2", Bytes({6, 2})},
      {"ping cut short", Bytes({7, 1, 2})},
      {"input cut short", cutInput},
      {"input with a pad bit too many", badPad},
      {"input with an unknown flag", badFlags},
      {"hello whose version runs past the end", helloLongerVersion},
      {"hello of a third role", helloBadRole},
      {"hello with a control character", helloControl},
  };
  // A refusal must come with a non-empty reason; a false return with an empty error fails too.
  for (const auto& c : cases) {
    MatchMessage message;
    std::string error;
    EXPECT_FALSE(kit::DecodeMatchMessage(c.bytes, message, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// 0xF1 carries a room code and 0xF4 a free reason; a notice without its code, with extra bytes, of
// an unknown kind or of a peer's message type is refused.
TEST(MatchProtocolTest, RelayNoticesAreReadStrictly) {
  kit::RelayNoticeMessage notice;
  std::string error;
  ASSERT_TRUE(kit::DecodeRelayNotice(Bytes({0xF1, 'A', 'C', 'D', 'E', 'F'}), notice, error));
  EXPECT_EQ(notice.kind, kit::RelayNoticeKind::kRoom);
  EXPECT_EQ(notice.text, "ACDEF");
  ASSERT_TRUE(kit::DecodeRelayNotice(Bytes({0xF4, 'f', 'u', 'l', 'l', 0x01}), notice, error));
  EXPECT_EQ(notice.text, "full?");  // a reason is kept, its odd bytes shown as '?'
  EXPECT_FALSE(kit::DecodeRelayNotice(Bytes({0xF1}), notice, error));     // no code
  EXPECT_FALSE(kit::DecodeRelayNotice(Bytes({0xF2, 1}), notice, error));  // trailing
  EXPECT_FALSE(kit::DecodeRelayNotice(Bytes({0xF9}), notice, error));     // unknown
  EXPECT_FALSE(kit::DecodeRelayNotice(Bytes({0x03}), notice, error));     // a peer's
}

}  // namespace

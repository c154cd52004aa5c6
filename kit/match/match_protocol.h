// The messages the two peers of a match send each other through the relay,
// and the relay's own notices: their bytes, built and read. Reading is
// strict: a message of the wrong length, an unknown type or a field out of
// range is refused with a reason, never half-trusted.
#pragma once

#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "kit/match/relay_protocol.h"

namespace kit {

// Raised whenever a message's meaning changes; peers of two versions refuse
// each other.
constexpr uint16_t kMatchProtocolVersion = 1;
// Input delay in frames: the frame an input is sent for, counted from the
// frame it was sampled in.
constexpr int kMinInputDelay = 1;
constexpr int kMaxInputDelay = 4;
constexpr size_t kMaxProgramVersionBytes = 64;
// PadState's bits: four directions and ten buttons.
constexpr int kPadBitsMask = (1 << 14) - 1;

enum class MatchRole : uint8_t { kHost = 1, kGuest = 2 };

// What one machine holds in one frame, already in the shared key table
// (see input_mapping.h): scan codes 0..255 and both pads' bits.
struct PlayerInput {
  std::bitset<256> keys;
  int pad1 = 0;
  int pad2 = 0;
  bool operator==(const PlayerInput&) const = default;
};

struct HelloMessage {
  uint16_t protocolVersion = kMatchProtocolVersion;
  std::string programVersion;  // printable ASCII
  uint64_t assetHash = 0;      // of the archives or asset folders the game reads
  MatchRole role = MatchRole::kHost;
  bool operator==(const HelloMessage&) const = default;
};
struct StartMessage {  // host to guest: both start at frame 0
  uint32_t seed = 0;
  int inputDelay = 2;
  bool operator==(const StartMessage&) const = default;
};
struct InputMessage {
  uint32_t frame = 0;
  PlayerInput input;
  bool hidden = false;  // the sender's page is hidden (its timers stop)
  bool operator==(const InputMessage&) const = default;
};
struct HashMessage {
  uint32_t frame = 0;
  uint64_t hash = 0;
  bool operator==(const HashMessage&) const = default;
};
enum class ByeReason : uint8_t { kLeft = 1, kOutOfStep = 2 };
struct ByeMessage {
  ByeReason reason = ByeReason::kLeft;
  bool operator==(const ByeMessage&) const = default;
};
struct VisibilityMessage {
  bool hidden = false;
  bool operator==(const VisibilityMessage&) const = default;
};
struct PingMessage {
  uint32_t id = 0;
  bool operator==(const PingMessage&) const = default;
};
struct PongMessage {
  uint32_t id = 0;
  bool operator==(const PongMessage&) const = default;
};

using MatchMessage = std::variant<HelloMessage, StartMessage, InputMessage, HashMessage, ByeMessage,
                                  VisibilityMessage, PingMessage, PongMessage>;

std::vector<uint8_t> EncodeMatchMessage(const MatchMessage& message);
// False, with why in error, for anything but one well-formed peer message.
bool DecodeMatchMessage(std::span<const uint8_t> bytes, MatchMessage& message, std::string& error);

// The relay's notices: first byte 0xF0 and up, never forwarded from a peer.
enum class RelayNoticeKind : uint8_t {
  kRoom = kRelayRoom,
  kPartnerHere = kRelayPartnerHere,
  kPartnerGone = kRelayPartnerGone,
  kRefused = kRelayRefused,
  kPong = kRelayPong,
};
struct RelayNoticeMessage {
  RelayNoticeKind kind = RelayNoticeKind::kRoom;
  std::string text;  // the room code or the reason, printable
};
bool IsRelayNotice(std::span<const uint8_t> bytes);
bool DecodeRelayNotice(std::span<const uint8_t> bytes, RelayNoticeMessage& notice,
                       std::string& error);

}  // namespace kit

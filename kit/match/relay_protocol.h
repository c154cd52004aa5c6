// What the relay and its clients agree on: notice codes, URL paths, limits and timeouts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kit {

// A binary message whose first byte is kFirstRelayNoticeByte or above comes
// from the relay itself; peers keep their own messages below it.
constexpr uint8_t kFirstRelayNoticeByte = 0xF0;
enum RelayNotice : uint8_t {
  kRelayRoom = 0xF1,         // then the room's code in ASCII, to the host
  kRelayPartnerHere = 0xF2,  // to both peers when the second seat fills
  kRelayPartnerGone = 0xF3,  // the partner's connection closed
  kRelayRefused = 0xF4,      // then a UTF-8 reason; the relay closes the connection after it
  kRelayPong = 0xF5,  // a client's message starting with this byte is a ping, echoed back whole
};

// The host asks for a room at kRelayNewRoomPath, the guest joins at
// kRelayRoomPathPrefix followed by the code.
constexpr std::string_view kRelayNewRoomPath = "/rooms/new";
constexpr std::string_view kRelayRoomPathPrefix = "/rooms/";
// Codes are read aloud and typed: no letters or digits that look alike.
constexpr std::string_view kRoomCodeLetters = "ACDEFGHJKMNPQRTWXY34679";
constexpr size_t kRoomCodeLength = 5;

constexpr size_t kRelayMaxMessageBytes = 4096;
constexpr int kRelayHandshakeSeconds = 5;  // TCP connect to a finished WebSocket handshake
constexpr int kRelayPingSeconds = 5;       // the relay pings every peer this often
constexpr int kRelaySilenceSeconds = 15;   // a peer not heard from for this long is closed

}  // namespace kit

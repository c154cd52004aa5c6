// The live rooms: opening by the host, joining by code, forwarding between the two seats, leaving.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "relay/seat.h"

namespace relay {

struct Room;

// How long a room's host may wait alone before the room ends.
constexpr std::chrono::minutes kHostAloneLimit{15};

// The rooms one client address may hold open at once (the load benchmark raises it).
constexpr int kDefaultMaxRoomsPerAddress = 8;
void SetMaxRoomsPerAddress(int limit);

// Relays side by side share the codes out: this one starts its codes with
// one of these letters only, so that a load balancer routes a guest by the
// code's first letter. All of them by default.
void SetFirstCodeLetters(std::string_view letters);

// A test stand-in for a slow network: every forwarded message is held for
// delay plus up to jitter, in order, and for stall_for starting stall_at
// after a room's second seat filled.
struct ForwardHold {
  std::chrono::milliseconds delay{0};
  std::chrono::milliseconds jitter{0};
  std::chrono::milliseconds stall_at{0};
  std::chrono::milliseconds stall_for{0};
};
void SetForwardHold(const ForwardHold& hold);

// Opens a room with host in its first seat and sends the host the room's
// code; nullptr (with the host refused) when its address holds too many.
Room* OpenRoom(Seat* host, const std::string& address);
// Seats guest in the room with that code (any letter case) and tells both
// peers; nullptr (with the guest refused) when there is no such room or it is full.
Room* JoinRoom(std::string_view code, Seat* guest);
// Hands a peer's message to its partner; dropped while the partner's seat is empty.
void ForwardInRoom(Room* room, const Seat* from, Message message);
// True while the host is alone past kHostAloneLimit, waiting for a guest who never came.
bool HostWaitedTooLong(const Room* room, Clock::time_point now);
// Empties the peer's seat and tells its partner; the room ends once both have left.
void LeaveRoom(Room* room, const Seat* seat);

}  // namespace relay

// The live rooms: codes, seats, per-address counts, and the test hold on forwarded messages.
#include "relay/rooms.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <random>
#include <unordered_map>

#include "kit/match/relay_protocol.h"

namespace relay {

// Rooms are owned by live_rooms; peers hold raw pointers to them until they call LeaveRoom.
struct Room {
  std::string code;
  std::string host_address;
  std::array<Seat*, 2> seats{};  // host, guest; nullptr once left
  bool filled = false;           // a guest came; the second seat is never given again
  Clock::time_point opened_at;
  Clock::time_point filled_at;
  // Holding the last release time for each seat keeps held messages going out in the order they
  // were forwarded.
  std::array<Clock::time_point, 2> last_release{};  // of messages held for each seat
};

namespace {

std::unordered_map<std::string, std::unique_ptr<Room>> live_rooms;
// Counts rooms by host address. An entry is erased when its count drops back to zero.
std::unordered_map<std::string, int> rooms_by_address;
int max_rooms_per_address = kDefaultMaxRoomsPerAddress;
std::string first_code_letters(kit::kRoomCodeLetters);
ForwardHold forward_hold;
std::mt19937 jitter_random{std::random_device{}()};

std::string NewRoomCode() {
  // Codes are unguessable enough to keep strangers out of a room.
  std::random_device random;
  // This needs first_code_letters to be non-empty, or the upper bound wraps around. Both the
  // parser and main keep it non-empty.
  std::uniform_int_distribution<size_t> first(0, first_code_letters.size() - 1);
  std::uniform_int_distribution<size_t> letter(0, kit::kRoomCodeLetters.size() - 1);
  std::string code;
  do {
    code.assign(1, first_code_letters[first(random)]);
    while (code.size() < kit::kRoomCodeLength) code += kit::kRoomCodeLetters[letter(random)];
  } while (live_rooms.count(code));
  return code;
}

// Any seat that is not the host counts as the guest.
int SeatIndex(const Room* room, const Seat* seat) { return room->seats[0] == seat ? 0 : 1; }

// When a message forwarded now may go out to seat to, under the test hold.
Clock::time_point ReleaseTime(Room* room, int to) {
  Clock::time_point now = Clock::now();
  // Without a hold, every message is released at once, and last_release is left unused.
  if (forward_hold.delay.count() == 0 && forward_hold.jitter.count() == 0 &&
      forward_hold.stall_for.count() == 0) {
    return now;
  }
  // The jitter bound is inclusive. With delay 50 and jitter 20, a message is released 50 to 70 ms
  // from now.
  std::uniform_int_distribution<int> jitter(0, static_cast<int>(forward_hold.jitter.count()));
  Clock::time_point release =
      now + forward_hold.delay + std::chrono::milliseconds(jitter(jitter_random));
  // Never before an earlier message: the connection keeps order.
  release = std::max(release, room->last_release[to]);
  Clock::time_point stall_start = room->filled_at + forward_hold.stall_at;
  Clock::time_point stall_end = stall_start + forward_hold.stall_for;
  // With stall_at 1000 and stall_for 500, any release from filled_at+1000 up to filled_at+1500
  // moves to filled_at+1500. filled_at is always set here, because a partner seat exists only
  // after a join.
  if (release >= stall_start && release < stall_end) release = stall_end;
  room->last_release[to] = release;
  return release;
}

void LogRooms(const char* what, const Room* room) {
  std::fprintf(stderr, "room %s %s (%zu live)\n", room->code.c_str(), what, live_rooms.size());
}

}  // namespace

Message MakeMessage(const uint8_t* bytes, size_t size) {
  return std::make_shared<const std::vector<uint8_t>>(bytes, bytes + size);
}

// A notice is its one notice byte followed by the text's bytes, so a 4-character text makes a
// 5-byte message.
Message MakeNotice(uint8_t notice, std::string_view text) {
  auto message = std::make_shared<std::vector<uint8_t>>(1 + text.size(), notice);
  std::copy(text.begin(), text.end(), message->begin() + 1);
  return message;
}

void SetMaxRoomsPerAddress(int limit) { max_rooms_per_address = limit; }

void SetFirstCodeLetters(std::string_view letters) { first_code_letters = letters; }

void SetForwardHold(const ForwardHold& hold) { forward_hold = hold; }

Room* OpenRoom(Seat* host, const std::string& address) {
  // Looking up the address creates a zero count for a new address, so a refused first room still
  // leaves an entry.
  int& held = rooms_by_address[address];
  if (held >= max_rooms_per_address) {
    host->Refuse("too many rooms from your address");
    return nullptr;
  }
  ++held;
  auto room = std::make_unique<Room>();
  room->code = NewRoomCode();
  room->host_address = address;
  room->seats[0] = host;
  room->opened_at = Clock::now();
  Room* opened = room.get();
  // The room stays at the same address after moving into the map, so the pointer returned to the
  // host remains valid.
  live_rooms.emplace(opened->code, std::move(room));
  LogRooms("opened", opened);
  host->Deliver(MakeNotice(kit::kRelayRoom, opened->code), Clock::now());
  return opened;
}

Room* JoinRoom(std::string_view code, Seat* guest) {
  std::string wanted(code);
  // Codes are stored in upper case, so a code typed in lower case still finds its room.
  for (char& c : wanted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto found = live_rooms.find(wanted);
  if (found == live_rooms.end()) {
    guest->Refuse("no room with that code");
    return nullptr;
  }
  Room* room = found->second.get();
  // filled stays true after the guest leaves, so the second seat is never given out again.
  if (room->filled) {
    guest->Refuse("that room is full");
    return nullptr;
  }
  room->seats[1] = guest;
  room->filled = true;
  room->filled_at = Clock::now();
  for (Seat* seat : room->seats) {
    // Both peers are told at the same instant, filled_at, which is also the start time for the
    // test stall.
    if (seat) seat->Deliver(MakeNotice(kit::kRelayPartnerHere), room->filled_at);
  }
  return room;
}

void ForwardInRoom(Room* room, const Seat* from, Message message) {
  // For example, a message from the host, seat 0, goes to seat 1.
  int to = 1 - SeatIndex(room, from);
  if (Seat* partner = room->seats[to]) partner->Deliver(std::move(message), ReleaseTime(room, to));
}

bool HostWaitedTooLong(const Room* room, Clock::time_point now) {
  return !room->filled && now - room->opened_at > kHostAloneLimit;
}

void LeaveRoom(Room* room, const Seat* seat) {
  int index = SeatIndex(room, seat);
  room->seats[index] = nullptr;
  // While a partner remains, the room stays live and still counts against the host's address.
  if (Seat* partner = room->seats[1 - index]) {
    partner->Deliver(MakeNotice(kit::kRelayPartnerGone), Clock::now());
    return;
  }
  if (--rooms_by_address[room->host_address] == 0) rooms_by_address.erase(room->host_address);
  // The extracted node keeps the room alive through the log line below, and frees it when this
  // function returns.
  auto node = live_rooms.extract(room->code);
  LogRooms("closed", room);
}

}  // namespace relay

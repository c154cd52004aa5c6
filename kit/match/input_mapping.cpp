// The key and pad mapping of the two machines of a match.
#include "kit/match/input_mapping.h"

#include "kit/scancodes.h"

namespace kit {
namespace {

struct KeyPair {
  int player1;
  int player2;
};
// Player 1's keys and the player-2 keys they stand for on the guest.
constexpr KeyPair kPlayerKeys[] = {{kKeyT, kKeyArrowUp},
                                   {kKeyF, kKeyArrowLeft},
                                   {kKeyG, kKeyArrowDown},
                                   {kKeyH, kKeyArrowRight},
                                   {kKeyZ, kKeyEnter}};

// True when code is one of the five keys in the given player's column. For example, (2, kKeyEnter)
// is true, and any player other than 1 uses the player-2 column.
bool IsPlayerKeyOf(int player, int code) {
  for (const KeyPair& pair : kPlayerKeys) {
    if ((player == 1 ? pair.player1 : pair.player2) == code) return true;
  }
  return false;
}

}  // namespace

// Every key is copied as held. A guest also sets the player-2 counterpart of each player-1 key it
// holds, and AllowedFrom then strips the player-1 keys. So a guest pressing T sends only ArrowUp.
PlayerInput MapLocalInput(MatchRole role, const unsigned char keys[256], int pad1, int pad2) {
  PlayerInput input;
  for (int code = 0; code < 256; ++code) input.keys[code] = keys[code] != 0;
  if (role == MatchRole::kGuest) {
    for (const KeyPair& pair : kPlayerKeys) {
      if (keys[pair.player1]) input.keys.set(pair.player2);
    }
    // Either of the guest's pads drives pad 2. Bits outside kPadBitsMask are dropped.
    input.pad2 = (pad1 | pad2) & kPadBitsMask;
  } else {
    input.pad1 = pad1 & kPadBitsMask;
  }
  return AllowedFrom(role, input);
}

// Always clears Esc, the other player's five keys and the other side's pad. Shared keys pass
// through.
PlayerInput AllowedFrom(MatchRole role, const PlayerInput& input) {
  PlayerInput allowed = input;
  allowed.keys.reset(kKeyEscape);
  const int otherPlayer = role == MatchRole::kHost ? 2 : 1;
  for (int code = 0; code < 256; ++code) {
    if (IsPlayerKeyOf(otherPlayer, code)) allowed.keys.reset(code);
  }
  if (role == MatchRole::kHost) {
    allowed.pad2 = 0;
  } else {
    allowed.pad1 = 0;
  }
  return allowed;
}

PlayerInput MergeInputs(const PlayerInput& a, const PlayerInput& b) {
  // A key or pad bit held on either side counts as held.
  return {a.keys | b.keys, a.pad1 | b.pad1, a.pad2 | b.pad2};
}

}  // namespace kit

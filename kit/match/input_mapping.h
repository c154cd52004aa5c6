// Which machine drives what in a match: the host's player-1 keys and pad 1
// stay player 1's; the guest's player-1 keys become player 2's arrows and
// Enter and its pads become pad 2, so each friend plays with the keys they
// know. Keys both players share at one keyboard (Q, W, the menu keys) come
// from either side; Esc never leaves the machine it was pressed on.
#pragma once

#include "kit/match/match_protocol.h"

namespace kit {

// One machine's own input as the kit reads it: keys (held or tapped) and pads.
PlayerInput MapLocalInput(MatchRole role, const unsigned char keys[256], int pad1, int pad2);
// The part of a partner's input its role may drive; the rest is dropped, so
// a hostile partner cannot press the other player's keys.
PlayerInput AllowedFrom(MatchRole role, const PlayerInput& input);
PlayerInput MergeInputs(const PlayerInput& a, const PlayerInput& b);

}  // namespace kit

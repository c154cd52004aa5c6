// A match partner played inside the test, on the link end the game's kit
// holds: it greets the game back as its guest, answers pings, sends its own
// scripted input for every frame the game sends one for, and echoes the
// game's state hashes (or spoils one, to show a desync).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/match/match_link.h"
#include "kit/match/match_protocol.h"

class ScriptedPartner {
 public:
  // input(frame) is the guest's input for that frame, as its kit would send it.
  explicit ScriptedPartner(std::function<kit::PlayerInput(uint32_t frame)> input)
      : input_(std::move(input)) {}

  // The link the game's kit opens (the partner outlives it): the room, the
  // partner there, then the partner's answers.
  std::unique_ptr<kit::MatchLink> Connect();

  uint32_t spoilHashOfFrame = UINT32_MAX;  // answered with another hash
  int hashesSeen = 0;
  bool byeSeen = false;

 private:
  class End;
  void Take(std::span<const uint8_t> bytes);
  void Reply(const kit::MatchMessage& message);
  std::function<kit::PlayerInput(uint32_t)> input_;
  std::deque<std::vector<uint8_t>> inbox_;
  bool closed_ = false;
};

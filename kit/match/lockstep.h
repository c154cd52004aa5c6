// The lockstep engine of one machine in a match, free of the window and the
// clock so that two of them can play each other in one test.
//
// Start: both peers join a relay room; when the relay says the partner is
// there, each sends HELLO (protocol and program version, a hash of the game's
// data, its role) and refuses a partner that differs. The host then measures
// the round trip with PINGs and sends START with the seed and the input
// delay d (1..4 frames) it chose from it.
//
// Play: at frame N each side sends its input for frame N + d and runs frame N
// once the partner's input for N is here; frames 0..d-1 hold no input on
// either side. Inputs arrive strictly in order, so a frame never runs on a
// guess. Every few frames each side sends a hash of the game's state; a
// difference ends the match on both sides. A partner that leaves or vanishes
// has played the frames its inputs already here were sent for, so this side
// plays them too before the match ends. Anything a partner sends that
// does not fit (a malformed message, an input out of order, a partner that
// runs ahead) ends the match too, with a message, never a crash.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "kit/match/match_link.h"
#include "kit/match/match_protocol.h"

namespace kit {

// State hashes are compared every this many frames.
constexpr uint32_t kHashEveryFrames = 30;
// One frame of the game, for choosing the input delay.
constexpr int64_t kFrameMicros = 32000;

struct MatchIdentity {
  std::string programVersion;
  uint64_t assetHash = 0;
};

class Lockstep {
 public:
  enum class Phase { kWaitingForPartner, kAgreeing, kPlaying, kEnded };

  // seed is the host's choice of seed (a guest's is taken from START).
  Lockstep(MatchLink& link, MatchRole role, const MatchIdentity& me, uint32_t seed);

  // Reads every message waiting and answers them; call often, with the local
  // real clock, which measures round trips and silences.
  void Poll(int64_t nowMicros);

  Phase phase() const { return phase_; }
  bool Started() const { return started_; }  // START was sent or taken
  MatchRole role() const { return role_; }
  const std::string& roomCode() const { return roomCode_; }
  // Why the match ended (or could not start), for the player; "" after Leave.
  const std::string& endMessage() const { return endMessage_; }
  uint32_t seed() const { return seed_; }
  int inputDelay() const { return inputDelay_; }
  int64_t roundTripMicros() const { return roundTripMicros_; }
  bool partnerHidden() const { return partnerHidden_; }

  // Frame N of play (0, 1, 2... in order; the same N may be asked again while
  // it waits): sends local as the input of frame N + d the first time, then
  // true with both inputs of frame N merged once the partner's is here.
  bool TryFrame(uint32_t frame, const PlayerInput& local, PlayerInput& merged);
  // The game's state hash before frame N runs (N a multiple of kHashEveryFrames).
  void SendHash(uint32_t frame, uint64_t hash);
  void SetHidden(bool hidden);
  // This side leaves (Esc, window closed): BYE, and the match is over here.
  void Leave();
  // Ends the match with a message for the player (also used for time-outs).
  void End(const std::string& message);

 private:
  void Take(const std::vector<uint8_t>& bytes, int64_t nowMicros);
  void TakeNotice(const RelayNoticeMessage& notice);
  void TakeHello(const HelloMessage& hello);
  void TakeInput(const InputMessage& input);
  void TakeHash(const HashMessage& hash);
  void TakePong(const PongMessage& pong, int64_t nowMicros);
  void Send(const MatchMessage& message);
  void SendPing(int64_t nowMicros);
  void StartPlay();
  void CompareHashes();
  void EndOutOfStep();
  void PartnerGone(const std::string& message);

  MatchLink& link_;
  MatchRole role_;
  MatchIdentity me_;
  Phase phase_ = Phase::kWaitingForPartner;
  bool started_ = false;
  std::string roomCode_;
  std::string endMessage_;
  uint32_t seed_;
  int inputDelay_ = 2;
  bool partnerAgreed_ = false;

  // The host's round-trip measurement: one ping at a time.
  uint32_t pingId_ = 0;
  int64_t pingSentMicros_ = -1;
  int pongs_ = 0;
  int64_t roundTripMicros_ = -1;  // the longest seen
  int64_t agreeStartMicros_ = -1;

  uint32_t nextFrame_ = 0;  // the frame TryFrame expects next (or again)
  bool sentForNextFrame_ = false;
  std::deque<PlayerInput> localInputs_;  // from frame localFirst_
  uint32_t localFirst_ = 0;
  std::deque<PlayerInput> partnerInputs_;  // from frame partnerFirst_
  uint32_t partnerFirst_ = 0;
  bool partnerHidden_ = false;
  bool hidden_ = false;
  // Set when the partner left with inputs still to play: the match ends
  // with it once they are played.
  std::string partnerGoneMessage_;

  std::map<uint32_t, uint64_t> myHashes_;
  std::map<uint32_t, uint64_t> partnerHashes_;
  int64_t lastPartnerHashFrame_ = -1;
};

}  // namespace kit

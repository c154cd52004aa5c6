// The lockstep engine: the start handshake, the input exchange, the hashes.
#include "kit/match/lockstep.h"

#include <algorithm>

#include "kit/match/input_mapping.h"

namespace kit {
namespace {

// The number of pongs after which the host stops measuring and starts.
constexpr int kRoundTripPings = 5;
// The measurement stops here with what it has; with no answer at all the
// delay stays at its default.
constexpr int64_t kPingingMicros = 3'000'000;
// HELLO, pings and START must be done in this time once the partner is there.
constexpr int64_t kAgreeingMicros = 10'000'000;
// Half a frame of margin over the one-way trip, for jitter.
constexpr int64_t kDelayMarginMicros = kFrameMicros / 2;
// A partner never has more inputs in flight than this: it cannot be more than
// d frames ahead of us, and sends d frames ahead of itself.
constexpr uint32_t kMaxFramesAhead = 2 * kMaxInputDelay + 2;
// TakeHash ends the match once this many partner hashes wait unmatched, bounding memory.
constexpr size_t kMaxPendingHashes = 8;

}  // namespace

Lockstep::Lockstep(MatchLink& link, MatchRole role, const MatchIdentity& me, uint32_t seed)
    : link_(link), role_(role), me_(me), seed_(seed) {}

// Once the partner is gone, messages are dropped rather than sent.
void Lockstep::Send(const MatchMessage& message) {
  if (!partnerGoneMessage_.empty()) return;  // nobody to read it
  const std::vector<uint8_t> bytes = EncodeMatchMessage(message);
  link_.Send(bytes);
}

// Only the first call counts, so the first reason given is the one the player sees.
void Lockstep::End(const std::string& message) {
  if (phase_ == Phase::kEnded) return;
  phase_ = Phase::kEnded;
  endMessage_ = message;
}

// The BYE goes out before End, so the partner learns this side left. endMessage stays empty.
void Lockstep::Leave() {
  if (phase_ == Phase::kEnded) return;
  Send(ByeMessage{ByeReason::kLeft});
  End("");
}

// The partner is told before this side ends, so both show the same reason.
void Lockstep::EndOutOfStep() {
  Send(ByeMessage{ByeReason::kOutOfStep});
  End("The games went out of step");
}

// If play has not started or no partner inputs are queued, the match ends now. Otherwise the
// message waits until TryFrame has played the queued inputs. A second call, such as the connection
// closing after a BYE, is ignored.
void Lockstep::PartnerGone(const std::string& message) {
  if (!partnerGoneMessage_.empty()) return;  // its connection closing after its BYE
  if (!started_ || partnerInputs_.empty()) {
    End(message);
  } else {
    partnerGoneMessage_ = message;
  }
}

void Lockstep::Poll(int64_t nowMicros) {
  std::vector<uint8_t> bytes;
  while (phase_ != Phase::kEnded && link_.Take(bytes)) Take(bytes, nowMicros);
  if (phase_ == Phase::kEnded) return;
  // With a partner-gone message pending, a closed link only means the partner's queued inputs
  // still play out.
  if (link_.Closed() && partnerGoneMessage_.empty()) {
    const std::string why = link_.Error();
    if (started_) {
      End("Lost the connection to your partner");
    } else {
      End("Cannot reach the relay" + (why.empty() ? std::string() : ": " + why));
    }
    return;
  }
  if (phase_ != Phase::kAgreeing) return;
  // The agree clock starts at the relay's partner-here notice.
  if (nowMicros - agreeStartMicros_ > kAgreeingMicros) {
    End("Your partner did not answer in time");
    return;
  }
  // Only the host, and only after a valid HELLO, measures and sends START.
  if (role_ != MatchRole::kHost || !partnerAgreed_) return;
  // Measuring ends after five pongs, or three seconds into agreeing once a ping has gone out.
  const bool measured = pongs_ >= kRoundTripPings ||
                        (pingSentMicros_ >= 0 && nowMicros - agreeStartMicros_ > kPingingMicros);
  if (measured) {
    if (roundTripMicros_ >= 0) {
      // For example, a 90000 µs round trip gives 45000 + 16000 = 61000 µs, rounded up to 2 frames.
      // A 10000 µs trip gives 21000 µs, which is 1 frame. With no pong at all the default of 2
      // stays.
      const int64_t needed = roundTripMicros_ / 2 + kDelayMarginMicros;
      inputDelay_ = int(std::clamp<int64_t>((needed + kFrameMicros - 1) / kFrameMicros,
                                            kMinInputDelay, kMaxInputDelay));
    }
    // START goes out before play starts, so the guest adopts the same seed and delay.
    Send(StartMessage{seed_, inputDelay_});
    StartPlay();
  } else if (pingSentMicros_ < 0) {
    // Only the first ping is sent here; TakePong sends each later one.
    SendPing(nowMicros);
  }
}

// A fresh id makes TakePong ignore a late pong to an earlier ping.
void Lockstep::SendPing(int64_t nowMicros) {
  ++pingId_;
  pingSentMicros_ = nowMicros;
  Send(PingMessage{pingId_});
}

void Lockstep::StartPlay() {
  started_ = true;
  phase_ = Phase::kPlaying;
  // Both queues begin at frame d, since frames 0..d-1 carry no inputs.
  localFirst_ = partnerFirst_ = uint32_t(inputDelay_);
}

void Lockstep::Take(const std::vector<uint8_t>& bytes, int64_t nowMicros) {
  std::string error;
  if (IsRelayNotice(bytes)) {
    RelayNoticeMessage notice;
    if (!DecodeRelayNotice(bytes, notice, error)) {
      End("The relay sent something this game cannot read (" + error + ")");
      return;
    }
    // This only moves a waiting side to agreeing; TakeNotice then sends HELLO.
    if (notice.kind == RelayNoticeKind::kPartnerHere && phase_ == Phase::kWaitingForPartner) {
      phase_ = Phase::kAgreeing;
      agreeStartMicros_ = nowMicros;
    }
    TakeNotice(notice);
    return;
  }
  MatchMessage message;
  if (!DecodeMatchMessage(bytes, message, error)) {
    End("Your partner sent a message this game cannot read (" + error + ")");
    return;
  }
  if (auto* hello = std::get_if<HelloMessage>(&message)) {
    TakeHello(*hello);
  } else if (auto* start = std::get_if<StartMessage>(&message)) {
    // START is valid once only, from the host, after its HELLO was accepted.
    if (role_ != MatchRole::kGuest || !partnerAgreed_ || started_) {
      End("Your partner sent a start out of turn");
      return;
    }
    seed_ = start->seed;
    inputDelay_ = start->inputDelay;
    StartPlay();
  } else if (auto* input = std::get_if<InputMessage>(&message)) {
    TakeInput(*input);
  } else if (auto* hash = std::get_if<HashMessage>(&message)) {
    TakeHash(*hash);
  } else if (auto* bye = std::get_if<ByeMessage>(&message)) {
    if (bye->reason == ByeReason::kOutOfStep) {
      End("The games went out of step");
    } else {
      PartnerGone("Your partner left");
    }
  } else if (auto* visibility = std::get_if<VisibilityMessage>(&message)) {
    // The partner's visibility also arrives with each input.
    partnerHidden_ = visibility->hidden;
  } else if (auto* ping = std::get_if<PingMessage>(&message)) {
    // Pings are answered in every phase, so either side may measure.
    Send(PongMessage{ping->id});
  } else if (auto* pong = std::get_if<PongMessage>(&message)) {
    TakePong(*pong, nowMicros);
  }
}

void Lockstep::TakeNotice(const RelayNoticeMessage& notice) {
  switch (notice.kind) {
    case RelayNoticeKind::kRoom:
      roomCode_ = notice.text;
      break;
    case RelayNoticeKind::kPartnerHere:
      Send(HelloMessage{kMatchProtocolVersion, me_.programVersion, me_.assetHash, role_});
      break;
    case RelayNoticeKind::kPartnerGone:
      PartnerGone(started_ ? "Lost the connection to your partner"
                           : "Your partner left before the start");
      break;
    case RelayNoticeKind::kRefused:
      End("The relay refused: " + notice.text);
      break;
    // Relay pongs need no answer here.
    case RelayNoticeKind::kPong:
      break;
  }
}

// The checks run in order, and the first mismatch ends the match with its reason. Only a fully
// matching HELLO sets partnerAgreed_.
void Lockstep::TakeHello(const HelloMessage& hello) {
  if (phase_ != Phase::kAgreeing || partnerAgreed_) {
    End("Your partner sent a greeting out of turn");
  } else if (hello.role == role_) {
    End("Your partner has the same role in this room");
  } else if (hello.protocolVersion != kMatchProtocolVersion ||
             hello.programVersion != me_.programVersion) {
    End("Your partner runs another version of the game (theirs " + hello.programVersion +
        ", protocol " + std::to_string(hello.protocolVersion) + "; yours " + me_.programVersion +
        ", protocol " + std::to_string(kMatchProtocolVersion) + ")");
  } else if (hello.assetHash != me_.assetHash) {
    End("Your partner's game data differ from yours");
  } else {
    partnerAgreed_ = true;
  }
}

void Lockstep::TakePong(const PongMessage& pong, int64_t nowMicros) {
  // Pongs are taken only by the host before the start, and only for the ping still outstanding.
  if (role_ != MatchRole::kHost || started_ || pong.id != pingId_ || pingSentMicros_ < 0) return;
  // The longest round trip is kept, so the delay covers the slowest measured trip.
  roundTripMicros_ = std::max(roundTripMicros_, nowMicros - pingSentMicros_);
  if (++pongs_ < kRoundTripPings) SendPing(nowMicros);
}

// The input must be the exact next frame. For example, with partnerFirst_ 10 and two inputs
// queued, frame 12 is expected. It must also be no more than kMaxFramesAhead past nextFrame_.
void Lockstep::TakeInput(const InputMessage& input) {
  const uint32_t expected = partnerFirst_ + uint32_t(partnerInputs_.size());
  if (!started_ || input.frame != expected || input.frame > nextFrame_ + kMaxFramesAhead) {
    End("Your partner sent an input out of order");
    return;
  }
  const MatchRole partner = role_ == MatchRole::kHost ? MatchRole::kGuest : MatchRole::kHost;
  // The filter uses the partner's role, so it can only drive its own player's keys.
  partnerInputs_.push_back(AllowedFrom(partner, input.input));
  partnerHidden_ = input.hidden;
}

bool Lockstep::TryFrame(uint32_t frame, const PlayerInput& local, PlayerInput& merged) {
  if (phase_ != Phase::kPlaying || frame != nextFrame_) return false;
  // The local input is sent once per frame, however often the same frame is retried.
  if (!sentForNextFrame_) {
    // For example, with d = 2, frame 5 sends the input for frame 7.
    const uint32_t target = frame + uint32_t(inputDelay_);
    Send(InputMessage{target, AllowedFrom(role_, local), hidden_});
    localInputs_.push_back(AllowedFrom(role_, local));
    sentForNextFrame_ = true;
  }
  // Frames below d play with empty input and leave both queues untouched.
  if (frame < uint32_t(inputDelay_)) {
    merged = PlayerInput{};
  } else {
    // The partner's input for this frame is not here yet. If the partner has left, its queued
    // inputs are used up and the match ends.
    if (frame - partnerFirst_ >= partnerInputs_.size()) {
      if (!partnerGoneMessage_.empty()) End(partnerGoneMessage_);
      return false;
    }
    // Both fronts belong to the same frame, since localFirst_ and partnerFirst_ start equal and
    // advance together.
    merged = MergeInputs(localInputs_.front(), partnerInputs_.front());
    localInputs_.pop_front();
    partnerInputs_.pop_front();
    ++localFirst_;
    ++partnerFirst_;
  }
  ++nextFrame_;
  sentForNextFrame_ = false;
  return true;
}

void Lockstep::SendHash(uint32_t frame, uint64_t hash) {
  if (phase_ != Phase::kPlaying) return;
  Send(HashMessage{frame, hash});
  // The own hash is kept so it can be compared with the partner's for the same frame.
  myHashes_[frame] = hash;
  CompareHashes();
}

void Lockstep::TakeHash(const HashMessage& hash) {
  // Partner hashes must come after play started, in rising frame order, on multiples of 30, with
  // fewer than 8 pending.
  if (!started_ || int64_t(hash.frame) <= lastPartnerHashFrame_ ||
      hash.frame % kHashEveryFrames != 0 || partnerHashes_.size() >= kMaxPendingHashes) {
    End("Your partner sent a state hash out of order");
    return;
  }
  lastPartnerHashFrame_ = hash.frame;
  partnerHashes_[hash.frame] = hash.hash;
  CompareHashes();
}

// Both maps are ordered by frame and each side's frames only rise. The lower of the two first keys
// can therefore never be matched and is dropped. Equal keys are compared.
void Lockstep::CompareHashes() {
  while (!myHashes_.empty() && !partnerHashes_.empty()) {
    auto mine = myHashes_.begin();
    auto theirs = partnerHashes_.begin();
    if (mine->first < theirs->first) {
      myHashes_.erase(mine);  // the partner skipped it: nothing to compare
    } else if (theirs->first < mine->first) {
      partnerHashes_.erase(theirs);
    } else {
      const bool same = mine->second == theirs->second;
      myHashes_.erase(mine);
      partnerHashes_.erase(theirs);
      if (!same) {
        EndOutOfStep();
        return;
      }
    }
  }
}

void Lockstep::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  // Only a change is recorded. It is sent on its own only while playing; inputs also carry it.
  if (phase_ == Phase::kPlaying) Send(VisibilityMessage{hidden});
}

}  // namespace kit

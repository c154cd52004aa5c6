// The match inside the kit: start, the per-frame exchange, the shared
// snapshot, notices and the end.
#include "kit/match/match.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

#include "kit/backend/chance.h"
#include "kit/backend/input_latch.h"
#include "kit/demo_file.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/match/asset_hash.h"
#include "kit/match/input_mapping.h"
#include "kit/match/lockstep.h"
#include "kit/match/match_options.h"
#include "kit/match/match_record.h"
#include "kit/match/paced_clock.h"
#include "kit/match/page_visibility.h"
#include "kit/scancodes.h"

namespace kit {
namespace {

// The partner's input may be this late before the window says it waits
// (about five frames).
constexpr int64_t kLateNoticeMicros = 5 * kFrameMicros;
// How long the end of a match stays on the window.
constexpr int64_t kEndNoticeMicros = 4'000'000;
// A partner that sends nothing for this long is given up (a hidden page may
// stay hidden longer: its timers stop, it is not gone).
constexpr int64_t kSilentPartnerMicros = 30'000'000;
constexpr int64_t kHiddenPartnerMicros = 300'000'000;
// A room waits this long for a guest, as the relay keeps it.
constexpr int64_t kRoomWaitMicros = 15 * 60 * 1'000'000LL;
// Between two looks at the link while waiting.
constexpr int64_t kWaitStepMicros = 2000;
// While waiting, the notice is drawn again this often (a window uncovered
// meanwhile gets it back).
constexpr int64_t kNoticeRefreshMicros = 250'000;

struct Match {
  std::unique_ptr<MatchLink> link;
  std::unique_ptr<Lockstep> lockstep;
  bool clockShared = false;
  bool alone = false;     // --record or --replay without a partner
  Demo replay;            // the input --replay plays, frame by frame
  bool sampling = false;  // reads go to the backend itself
  int frameBase = 0;      // frames shown before the match began
  bool steppedThisFrame = false;
  uint32_t frame = 0;  // the frame of the snapshot
  PlayerInput snapshot;
  std::string notice;
  int64_t noticeUntil = -1;  // -1: while its cause lasts
  bool waitingShown = false;
  int64_t noticeDrawnAt = 0;
};
Match match;
// Set before KitInit and kept across matches.
uint64_t (*stateHash)() = nullptr;
MatchLinkOpener linkOpener;

int64_t RealMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SetNotice(const std::string& text, int64_t untilMicros = -1) {
  const bool changed = text != match.notice;
  if (changed && !text.empty()) std::fprintf(stderr, "fuzepop: %s\n", text.c_str());
  match.notice = text;
  match.noticeUntil = untilMicros;
  if (changed) {
    BackendShowNotice();
    match.noticeDrawnAt = RealMicros();
  }
}

void RefreshNotice(int64_t now) {
  if (now - match.noticeDrawnAt < kNoticeRefreshMicros) return;
  BackendShowNotice();
  match.noticeDrawnAt = now;
}

bool Active() { return match.lockstep != nullptr; }

bool Playing() { return Active() && match.lockstep->phase() == Lockstep::Phase::kPlaying; }

// The match is over; the game goes on here alone, on the same clock and keys.
void ShowEnd() {
  const std::string& why = match.lockstep->endMessage();
  SetNotice(why, why.empty() ? 0 : RealMicros() + kEndNoticeMicros);
  match.link->Close();
}

// This machine's own input now: the backend's reads, taps included.
void SampleLocal(unsigned char keys[256], int& pad1, int& pad2) {
  match.sampling = true;
  if (ReadAllKeys(keys) != 0) std::fill(keys, keys + 256, 0);
  pad1 = PadState(1);
  pad2 = PadState(2);
  match.sampling = false;
}

const char* StartNotice(const Lockstep& lockstep) {
  if (lockstep.phase() == Lockstep::Phase::kAgreeing) return "Your partner is here: starting";
  return lockstep.role() == MatchRole::kHost ? "Opening a room on the relay" : "Joining the room";
}

// The handshake's loop: the window stays responsive and closable. False when
// no match starts.
bool HoldStart() {
  Lockstep& lockstep = *match.lockstep;
  const int64_t start = RealMicros();
  while (lockstep.phase() == Lockstep::Phase::kWaitingForPartner ||
         lockstep.phase() == Lockstep::Phase::kAgreeing) {
    const int64_t now = RealMicros();
    lockstep.Poll(now);
    if (lockstep.phase() == Lockstep::Phase::kPlaying) break;
    if (!lockstep.roomCode().empty() && lockstep.phase() == Lockstep::Phase::kWaitingForPartner) {
      SetNotice("Room " + lockstep.roomCode() + " — waiting for your partner\nJoin link: " +
                JoinLink(matchOptions().relay, lockstep.roomCode()));
    } else if (lockstep.phase() != Lockstep::Phase::kEnded) {
      SetNotice(StartNotice(lockstep));
    }
    RefreshNotice(now);
    if (BackendPumpWindow()) {
      lockstep.Leave();
      return false;
    }
    if (now - start > kRoomWaitMicros) lockstep.End("No partner came to the room");
    BackendPause(kWaitStepMicros);
  }
  if (lockstep.phase() != Lockstep::Phase::kPlaying) {
    SetNotice(lockstep.endMessage());
    const int64_t shownUntil = RealMicros() + kEndNoticeMicros;
    while (RealMicros() < shownUntil && !BackendPumpWindow()) {
      RefreshNotice(RealMicros());
      BackendPause(kWaitStepMicros * 10);
    }
    return false;
  }
  std::fprintf(
      stderr, "fuzepop: match started as %s, seed %u, input delay %d frames (%d ms)%s\n",
      lockstep.role() == MatchRole::kHost ? "host (player 1)" : "guest (player 2)", lockstep.seed(),
      lockstep.inputDelay(), int(lockstep.inputDelay() * kFrameMicros / 1000),
      lockstep.roundTripMicros() >= 0
          ? (", round trip " + std::to_string(lockstep.roundTripMicros() / 1000) + " ms").c_str()
          : "");
  SetNotice("");
  return true;
}

// Waits for the partner's input of the frame; false when the window closed.
bool ExchangeFrame(uint32_t frame, const PlayerInput& local, PlayerInput& merged) {
  Lockstep& lockstep = *match.lockstep;
  const int64_t start = RealMicros();
  lockstep.Poll(start);
  while (!lockstep.TryFrame(frame, local, merged)) {
    const int64_t now = RealMicros();
    lockstep.Poll(now);
    if (lockstep.phase() == Lockstep::Phase::kEnded) return true;
    if (lockstep.TryFrame(frame, local, merged)) break;
    if (now - start > kLateNoticeMicros) {
      SetNotice(lockstep.partnerHidden() ? "Your partner's page is hidden: waiting for it"
                                         : "Waiting for your partner…");
      match.waitingShown = true;
      RefreshNotice(now);
    }
    const int64_t limit = lockstep.partnerHidden() ? kHiddenPartnerMicros : kSilentPartnerMicros;
    if (now - start > limit) lockstep.End("Your partner stopped answering");
    if (BackendPumpWindow()) return false;
    BackendPause(kWaitStepMicros);
  }
  if (match.waitingShown) {
    SetNotice("");
    match.waitingShown = false;
  }
  return true;
}

// The page was hidden or shown again: the partner is told at once, as its
// wait for this side's input is then explained (the hidden page's timers stop).
void TellPartnerVisibility(bool hidden) {
  if (Active()) match.lockstep->SetHidden(hidden);
}

void PublishLocalOnly(const unsigned char keys[256], int pad1, int pad2) {
  match.snapshot = MapLocalInput(match.lockstep->role(), keys, pad1, pad2);
  match.snapshot.keys[kKeyEscape] = keys[kKeyEscape] != 0;
}

// A game alone, kept with --record or played from a demo with --replay,
// runs on the virtual clock paced to real time, as a match does, so that its
// seed and the input of every frame are all a replay needs. A demo that
// cannot be read leaves the game to the player, with its seed.
void StartAlone(const MatchOptions& options) {
  match = Match{};
  match.alone = true;
  match.clockShared = true;
  ResetPacing();
  match.frameBase = InputFramesEnded();
  uint32_t seed = std::random_device{}();
  if (!options.replayPath.empty()) {
    std::string error;
    if (ReadDemoFile(options.replayPath, &match.replay, &error)) {
      seed = match.replay.seed;
    } else {
      std::fprintf(stderr, "fuzepop: --replay %s: %s\n", options.replayPath.c_str(), error.c_str());
    }
  }
  SeedRandom(seed);
  StartRecord(seed, config().width, config().height);
}

// The frame's input as this machine reads it, kept and published as a match
// publishes its merged input; the state hash as a match compares it.
void StepAlone() {
  const uint32_t frame = uint32_t(InputFramesEnded() - match.frameBase);
  if (match.steppedThisFrame && frame == match.frame) return;  // a second pump
  if (frame > 0 && frame % kHashEveryFrames == 0 && stateHash != nullptr) {
    RecordStateHash(frame, stateHash());
  }
  unsigned char keys[256];
  int pad1 = 0, pad2 = 0;
  SampleLocal(keys, pad1, pad2);
  match.snapshot = PlayerInput{};
  if (frame > 0 && int(frame) <= match.replay.frames.size()) {
    const DemoInput& played = match.replay.frames[int(frame) - 1];
    for (int code : played.keys) match.snapshot.keys.set(code);
    match.snapshot.pad1 = played.pad1;
    match.snapshot.pad2 = played.pad2;
    match.snapshot.keys[kKeyEscape] = keys[kKeyEscape] != 0;  // the player may end it
  } else {
    for (int code = 0; code < 256; ++code) match.snapshot.keys[code] = keys[code] != 0;
    match.snapshot.pad1 = pad1;
    match.snapshot.pad2 = pad2;
  }
  RecordFrame(frame, match.snapshot);
  match.frame = frame;
  match.steppedThisFrame = true;
}

}  // namespace

void UseMatchLinkOpener(MatchLinkOpener opener) { linkOpener = std::move(opener); }

bool StartMatchIfAsked() {
  const MatchOptions& options = matchOptions();
  if (!options.Wanted()) {
    if (!options.recordPath.empty() || !options.replayPath.empty()) StartAlone(options);
    return true;
  }
  const MatchRole role = options.host ? MatchRole::kHost : MatchRole::kGuest;
  const MatchIdentity me{FUZEPOP_VERSION, HashGameData()};
  match = Match{};
  match.link = linkOpener ? linkOpener(RoomUrl(options)) : OpenMatchLink(RoomUrl(options));
  match.lockstep =
      std::make_unique<Lockstep>(*match.link, role, me, uint32_t(std::random_device{}()));
  WatchPageVisibility(TellPartnerVisibility);
  if (!HoldStart()) {
    WatchPageVisibility(nullptr);
    match.link->Close();
    match.lockstep.reset();
    match.link.reset();
    return false;
  }
  match.clockShared = true;
  ResetPacing();
  match.frameBase = InputFramesEnded();
  SeedRandom(match.lockstep->seed());
  StartRecord(match.lockstep->seed(), config().width, config().height);
  return true;
}

bool MatchPump(bool closed) {
  if (match.alone && !closed) StepAlone();
  if (!Active()) return closed;
  if (match.noticeUntil >= 0 && RealMicros() > match.noticeUntil) SetNotice("");
  if (closed) {
    match.lockstep->Leave();
    return true;
  }
  const uint32_t frame = uint32_t(InputFramesEnded() - match.frameBase);
  if (match.steppedThisFrame && frame == match.frame) return false;  // a second pump
  unsigned char keys[256];
  int pad1 = 0, pad2 = 0;
  SampleLocal(keys, pad1, pad2);
  if (keys[kKeyEscape] && Playing()) match.lockstep->Leave();
  if (!Playing()) {
    PublishLocalOnly(keys, pad1, pad2);
    RecordFrame(frame, match.snapshot);
  } else {
    const PlayerInput local = MapLocalInput(match.lockstep->role(), keys, pad1, pad2);
    const uint32_t first = match.steppedThisFrame ? match.frame + 1 : 0;
    for (uint32_t f = first; f <= frame && Playing(); ++f) {
      if (f == frame && f > 0 && f % kHashEveryFrames == 0 && stateHash != nullptr) {
        const uint64_t hash = stateHash();
        match.lockstep->SendHash(f, hash);
        RecordStateHash(f, hash);
      }
      PlayerInput merged;
      if (!ExchangeFrame(f, local, merged)) {
        match.lockstep->Leave();
        return true;
      }
      if (!Playing()) break;
      match.snapshot = merged;
      RecordFrame(f, merged);
    }
    if (!Playing()) {
      ShowEnd();
      PublishLocalOnly(keys, pad1, pad2);
      RecordFrame(frame, match.snapshot);
    }
  }
  match.frame = frame;
  match.steppedThisFrame = true;
  // A notice that outlasts a wait (why the match ended) stays over the frames.
  if (!match.notice.empty()) BackendShowNotice();
  return false;
}

bool MatchInputShared() {
  return (Active() || match.alone) && match.steppedThisFrame && !match.sampling;
}

int MatchKeyDown(int scanCode) {
  return scanCode >= 0 && scanCode < 256 && match.snapshot.keys.test(scanCode) ? 1 : 0;
}

void MatchReadAllKeys(unsigned char keys[256]) {
  for (int code = 0; code < 256; ++code) keys[code] = match.snapshot.keys.test(code) ? 1 : 0;
}

int MatchPadState(int pad) {
  return pad == 1 ? match.snapshot.pad1 : pad == 2 ? match.snapshot.pad2 : 0;
}

bool MatchClockShared() { return match.clockShared; }

const std::string& MatchNotice() { return match.notice; }

void EndMatch() {
  if (match.alone) {
    WriteRecord(matchOptions().recordPath);
    match = Match{};
  }
  if (!Active()) return;
  WatchPageVisibility(nullptr);
  match.lockstep->Leave();
  WriteRecord(matchOptions().recordPath);
  match.link->Close();
  match = Match{};
}

}  // namespace kit

void KitSetStateHash(uint64_t (*hash)()) { kit::stateHash = hash; }

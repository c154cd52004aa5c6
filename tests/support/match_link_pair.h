// Two ends of a match link in one process, standing in for the relay: what
// one end sends, the other takes. The test plays the relay's part too: it
// seats the peers, holds traffic (a stall) and drops a peer.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "kit/match/match_link.h"
#include "kit/match/match_protocol.h"

class LinkEnd : public kit::MatchLink {
 public:
  void Send(std::span<const uint8_t> bytes) override;
  bool Take(std::vector<uint8_t>& message) override;
  bool Closed() override { return closed_ && inbox_.empty(); }
  std::string Error() override { return error_; }
  void Close() override;

  // What the relay would send this end.
  void Notice(kit::RelayNoticeKind kind, const std::string& text = "");
  void Deliver(std::vector<uint8_t> bytes) { inbox_.push_back(std::move(bytes)); }
  // Every message this end sent, in order (the relay's view).
  const std::vector<std::vector<uint8_t>>& sent() const { return sent_; }

  LinkEnd* partner = nullptr;
  bool held = false;  // messages to the partner wait in the relay
  bool dropped = false;

 private:
  friend class LinkPair;
  std::deque<std::vector<uint8_t>> inbox_;
  std::deque<std::vector<uint8_t>> heldForPartner_;
  std::vector<std::vector<uint8_t>> sent_;
  bool closed_ = false;
  std::string error_;
};

class LinkPair {
 public:
  LinkPair();
  LinkEnd host;
  LinkEnd guest;
  // The relay's room: the code to the host, then both learn of each other.
  void Seat(const std::string& code = "ACDEF");
  // Lets held messages through, in order.
  void Release();
  // One end's connection dies: the other is told, as by the relay.
  void Vanish(LinkEnd& end);
};

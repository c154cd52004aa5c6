// The scripted partner's answers.
#include "tests/support/scripted_partner.h"

// The game's end of an in-memory match link: bytes the game sends go straight to the partner's
// Take, which decodes them and queues encoded answers in the shared inbox, and the game's reads
// pop that inbox in order. Connect must come first: it empties the inbox, reopens the link and
// queues the room and partner-here notices ahead of any answer. After Close, sends are dropped,
// but queued answers still drain before Closed reports true.
class ScriptedPartner::End : public kit::MatchLink {
 public:
  explicit End(ScriptedPartner& partner) : partner_(partner) {}
  void Send(std::span<const uint8_t> bytes) override { partner_.Take(bytes); }
  bool Take(std::vector<uint8_t>& message) override {
    if (partner_.inbox_.empty()) return false;
    message = std::move(partner_.inbox_.front());
    partner_.inbox_.pop_front();
    return true;
  }
  bool Closed() override { return partner_.closed_ && partner_.inbox_.empty(); }
  std::string Error() override { return ""; }
  void Close() override { partner_.closed_ = true; }

 private:
  ScriptedPartner& partner_;
};

std::unique_ptr<kit::MatchLink> ScriptedPartner::Connect() {
  inbox_.clear();
  closed_ = false;
  inbox_.push_back({uint8_t(kit::RelayNoticeKind::kRoom), 'A', 'C', 'D', 'E', 'F'});
  inbox_.push_back({uint8_t(kit::RelayNoticeKind::kPartnerHere)});
  return std::make_unique<End>(*this);
}

void ScriptedPartner::Reply(const kit::MatchMessage& message) {
  inbox_.push_back(kit::EncodeMatchMessage(message));
}

void ScriptedPartner::Take(std::span<const uint8_t> bytes) {
  kit::MatchMessage message;
  std::string error;
  // Messages that fail to decode get no answer and no error.
  if (closed_ || !kit::DecodeMatchMessage(bytes, message, error)) return;
  if (auto* hello = std::get_if<kit::HelloMessage>(&message)) {
    kit::HelloMessage back = *hello;
    back.role = kit::MatchRole::kGuest;
    Reply(back);
  } else if (auto* ping = std::get_if<kit::PingMessage>(&message)) {
    Reply(kit::PongMessage{ping->id});
  } else if (auto* input = std::get_if<kit::InputMessage>(&message)) {
    Reply(kit::InputMessage{input->frame, input_(input->frame)});
  } else if (auto* hash = std::get_if<kit::HashMessage>(&message)) {
    ++hashesSeen;
    // The comparison adds 0 or 1, so only the spoiled frame's hash comes back off by one; for
    // example, with spoilHashOfFrame 7, frame 7's hash h is answered with h + 1.
    Reply(kit::HashMessage{hash->frame, hash->hash + (hash->frame == spoilHashOfFrame)});
  } else if (std::holds_alternative<kit::ByeMessage>(message)) {
    byeSeen = true;
  }
}

// The in-process match link pair.
#include "tests/support/match_link_pair.h"

// Every send after Close or a drop is discarded; otherwise it is recorded in sent_ even when no
// open partner exists, and while held it waits for LinkPair::Release instead of reaching the
// partner's inbox.
void LinkEnd::Send(std::span<const uint8_t> bytes) {
  if (closed_ || dropped) return;
  std::vector<uint8_t> message(bytes.begin(), bytes.end());
  sent_.push_back(message);
  if (partner == nullptr || partner->closed_) return;
  if (held) {
    heldForPartner_.push_back(std::move(message));
  } else {
    partner->Deliver(std::move(message));
  }
}

bool LinkEnd::Take(std::vector<uint8_t>& message) {
  // A dropped end takes nothing even with messages still in its inbox.
  if (inbox_.empty() || dropped) return false;
  message = std::move(inbox_.front());
  inbox_.pop_front();
  return true;
}

void LinkEnd::Close() { closed_ = true; }

void LinkEnd::Notice(kit::RelayNoticeKind kind, const std::string& text) {
  // A notice is one message: the kind byte, then the text's bytes.
  std::vector<uint8_t> bytes{uint8_t(kind)};
  bytes.insert(bytes.end(), text.begin(), text.end());
  Deliver(std::move(bytes));
}

LinkPair::LinkPair() {
  host.partner = &guest;
  guest.partner = &host;
}

void LinkPair::Seat(const std::string& code) {
  host.Notice(kit::RelayNoticeKind::kRoom, code);
  host.Notice(kit::RelayNoticeKind::kPartnerHere);
  guest.Notice(kit::RelayNoticeKind::kPartnerHere);
}

void LinkPair::Release() {
  // The host's held messages reach the guest first, then the guest's reach the host, each in send
  // order.
  for (LinkEnd* end : {&host, &guest}) {
    end->held = false;
    while (!end->heldForPartner_.empty()) {
      end->partner->Deliver(std::move(end->heldForPartner_.front()));
      end->heldForPartner_.pop_front();
    }
  }
}

void LinkPair::Vanish(LinkEnd& end) {
  end.dropped = true;
  // Closed() then turns true once this end's inbox has been drained.
  end.closed_ = true;
  end.partner->Notice(kit::RelayNoticeKind::kPartnerGone);
}

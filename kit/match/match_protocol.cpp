// Match messages and relay notices to bytes and back (little-endian).
#include "kit/match/match_protocol.h"

namespace kit {
namespace {

// A message's type byte is its place in MatchMessage plus one; 0 is never sent.
template <typename T>
constexpr uint8_t TypeOf() {
  // A default T is wrapped in the variant and its index is read, so HelloMessage is 1 and
  // PongMessage is 8. Reordering the variant changes the bytes sent.
  return uint8_t(MatchMessage(T{}).index() + 1);
}

// The 256 key states are packed eight to a byte, making 32 bytes.
constexpr size_t kKeyBytes = 256 / 8;
// This is bit 0 of the last byte of an input message.
constexpr uint8_t kHiddenFlag = 1;

class Writer {
 public:
  // Every message starts with its type byte. Le writes the low byte first, so Le(0x0102, 2) pushes
  // 0x02 and then 0x01.
  explicit Writer(uint8_t type) { bytes_.push_back(type); }
  Writer& U8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  Writer& Le(uint64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
    return *this;
  }
  // The bytes are moved out, which leaves the writer empty.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads fields in order; any read past the end or a leftover byte fails.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool Le(int size, uint64_t& v) {
    // The field is compared with the bytes remaining. A field that does not fit fails without
    // moving pos_.
    if (bytes_.size() - pos_ < size_t(size)) return false;
    v = 0;
    for (int i = 0; i < size; ++i) v |= uint64_t(bytes_[pos_ + i]) << (8 * i);
    pos_ += size;
    return true;
  }
  std::span<const uint8_t> Bytes(size_t count) {
    // A short read gives an empty span, so callers compare its size with count to catch it.
    if (bytes_.size() - pos_ < count) return {};
    std::span<const uint8_t> part = bytes_.subspan(pos_, count);
    pos_ += count;
    return part;
  }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
  // The caller has already read the type byte from bytes[0].
  size_t pos_ = 1;  // past the type byte
};

bool Printable(std::span<const uint8_t> text) {
  for (uint8_t c : text) {
    // Only printable ASCII, 0x20 to 0x7E, passes.
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

struct Encoder {
  std::vector<uint8_t> operator()(const HelloMessage& m) const {
    Writer w(TypeOf<HelloMessage>());
    w.Le(m.protocolVersion, 2).Le(m.assetHash, 8).U8(uint8_t(m.role));
    // The version is cut to kMaxProgramVersionBytes so that its length fits the one length byte. A
    // hello is 13 bytes plus the version.
    const size_t size = std::min(m.programVersion.size(), kMaxProgramVersionBytes);
    w.U8(uint8_t(size));
    for (size_t i = 0; i < size; ++i) w.U8(uint8_t(m.programVersion[i]));
    return w.Take();
  }
  std::vector<uint8_t> operator()(const StartMessage& m) const {
    return Writer(TypeOf<StartMessage>()).Le(m.seed, 4).U8(uint8_t(m.inputDelay)).Take();
  }
  std::vector<uint8_t> operator()(const InputMessage& m) const {
    Writer w(TypeOf<InputMessage>());
    w.Le(m.frame, 4);
    for (size_t byte = 0; byte < kKeyBytes; ++byte) {
      uint8_t bits = 0;
      // Key i goes to bit i%8 of byte i/8, so key 9 lands in byte 1, bit 1.
      for (int bit = 0; bit < 8; ++bit) bits |= m.input.keys.test(byte * 8 + bit) << bit;
      w.U8(bits);
    }
    // Each pad takes 16 bits. A whole input message is 1+4+32+2+2+1 = 42 bytes.
    w.Le(uint16_t(m.input.pad1), 2).Le(uint16_t(m.input.pad2), 2);
    return w.U8(m.hidden ? kHiddenFlag : 0).Take();
  }
  std::vector<uint8_t> operator()(const HashMessage& m) const {
    return Writer(TypeOf<HashMessage>()).Le(m.frame, 4).Le(m.hash, 8).Take();
  }
  std::vector<uint8_t> operator()(const ByeMessage& m) const {
    return Writer(TypeOf<ByeMessage>()).U8(uint8_t(m.reason)).Take();
  }
  std::vector<uint8_t> operator()(const VisibilityMessage& m) const {
    return Writer(TypeOf<VisibilityMessage>()).U8(m.hidden ? 1 : 0).Take();
  }
  std::vector<uint8_t> operator()(const PingMessage& m) const {
    return Writer(TypeOf<PingMessage>()).Le(m.id, 4).Take();
  }
  std::vector<uint8_t> operator()(const PongMessage& m) const {
    return Writer(TypeOf<PongMessage>()).Le(m.id, 4).Take();
  }
};

bool DecodeBody(uint8_t type, Reader& r, MatchMessage& message, std::string& error) {
  uint64_t a = 0, b = 0, c = 0;
  if (type == TypeOf<HelloMessage>()) {
    HelloMessage m;
    // Fields are read in wire order: version into a, role into b and the text length into c.
    if (!r.Le(2, a) || !r.Le(8, m.assetHash) || !r.Le(1, b) || !r.Le(1, c)) return false;
    if (b != uint8_t(MatchRole::kHost) && b != uint8_t(MatchRole::kGuest)) {
      error = "unknown role";
      return false;
    }
    std::span<const uint8_t> version = r.Bytes(c);
    // A length above 64 is refused even when that many bytes follow. A short span means the
    // message ended early.
    if (c > kMaxProgramVersionBytes || version.size() != c || !Printable(version)) {
      error = "bad program version";
      return false;
    }
    m.protocolVersion = uint16_t(a);
    m.role = MatchRole(b);
    m.programVersion.assign(version.begin(), version.end());
    message = m;
  } else if (type == TypeOf<StartMessage>()) {
    if (!r.Le(4, a) || !r.Le(1, b)) return false;
    // The delay must lie within kMinInputDelay..kMaxInputDelay (1..4).
    if (b < kMinInputDelay || b > kMaxInputDelay) {
      error = "input delay out of range";
      return false;
    }
    message = StartMessage{uint32_t(a), int(b)};
  } else if (type == TypeOf<InputMessage>()) {
    InputMessage m;
    if (!r.Le(4, a)) return false;
    m.frame = uint32_t(a);
    std::span<const uint8_t> keys = r.Bytes(kKeyBytes);
    if (keys.size() != kKeyBytes || !r.Le(2, a) || !r.Le(2, b) || !r.Le(1, c)) return false;
    for (size_t i = 0; i < 256; ++i) m.input.keys[i] = (keys[i / 8] >> (i % 8)) & 1;
    // Any bit above the 14 pad bits, or any flag bit other than bit 0, is refused.
    if ((a & ~uint64_t(kPadBitsMask)) || (b & ~uint64_t(kPadBitsMask)) || (c & ~kHiddenFlag)) {
      error = "unknown pad or flag bits";
      return false;
    }
    m.input.pad1 = int(a);
    m.input.pad2 = int(b);
    m.hidden = c & kHiddenFlag;
    message = m;
  } else if (type == TypeOf<HashMessage>()) {
    if (!r.Le(4, a) || !r.Le(8, b)) return false;
    message = HashMessage{uint32_t(a), b};
  } else if (type == TypeOf<ByeMessage>()) {
    if (!r.Le(1, a)) return false;
    if (a != uint8_t(ByeReason::kLeft) && a != uint8_t(ByeReason::kOutOfStep)) {
      error = "unknown reason";
      return false;
    }
    message = ByeMessage{ByeReason(a)};
  } else if (type == TypeOf<VisibilityMessage>()) {
    if (!r.Le(1, a)) return false;
    if (a > 1) {
      error = "bad visibility";
      return false;
    }
    message = VisibilityMessage{a == 1};
  } else if (type == TypeOf<PingMessage>() || type == TypeOf<PongMessage>()) {
    if (!r.Le(4, a)) return false;
    if (type == TypeOf<PingMessage>()) {
      message = PingMessage{uint32_t(a)};
    } else {
      message = PongMessage{uint32_t(a)};
    }
  } else {
    error = "unknown message type";
    return false;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeMatchMessage(const MatchMessage& message) {
  return std::visit(Encoder{}, message);
}

bool DecodeMatchMessage(std::span<const uint8_t> bytes, MatchMessage& message, std::string& error) {
  error.clear();
  if (bytes.empty()) {
    error = "empty message";
    return false;
  }
  Reader reader(bytes);
  if (!DecodeBody(bytes[0], reader, message, error)) {
    // DecodeBody fails without a reason only when a read ran out of bytes.
    if (error.empty()) error = "message too short";
    return false;
  }
  // Leftover bytes are refused too, so every message must have its exact length.
  if (!reader.AtEnd()) {
    error = "message too long";
    return false;
  }
  return true;
}

bool IsRelayNotice(std::span<const uint8_t> bytes) {
  // Any first byte from kFirstRelayNoticeByte up is a relay notice. Peer message types run from 1
  // to 8.
  return !bytes.empty() && bytes[0] >= kFirstRelayNoticeByte;
}

bool DecodeRelayNotice(std::span<const uint8_t> bytes, RelayNoticeMessage& notice,
                       std::string& error) {
  error.clear();
  if (!IsRelayNotice(bytes)) {
    error = "not a relay notice";
    return false;
  }
  // The cast accepts any byte in the notice range, and the default case below refuses values that
  // are not a known kind.
  const auto kind = RelayNoticeKind(bytes[0]);
  std::span<const uint8_t> text = bytes.subspan(1);
  switch (kind) {
    case RelayNoticeKind::kRoom:
      // A room code is 1 to 16 printable bytes.
      if (text.empty() || text.size() > 16 || !Printable(text)) {
        error = "bad room code";
        return false;
      }
      break;
    case RelayNoticeKind::kPartnerHere:
    case RelayNoticeKind::kPartnerGone:
      if (!text.empty()) {
        error = "notice too long";
        return false;
      }
      break;
    case RelayNoticeKind::kRefused:
      // A reason is UTF-8 for people; bytes that are not plain text are
      // shown as '?' rather than refused, so the reason is never lost.
      break;
    case RelayNoticeKind::kPong:
      break;
    default:
      error = "unknown relay notice";
      return false;
  }
  notice.kind = kind;
  notice.text.clear();
  // Any bytes after a pong's kind are ignored, and its text stays empty.
  if (kind == RelayNoticeKind::kPong) return true;
  // Each byte outside printable ASCII becomes '?', and the text is capped at 200 characters.
  for (uint8_t c : text) notice.text.push_back(c >= 0x20 && c < 0x7F ? char(c) : '?');
  if (notice.text.size() > 200) notice.text.resize(200);
  return true;
}

}  // namespace kit

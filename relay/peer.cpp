// A WebSocket peer of the relay: its seat, its reads, its queue of messages out, its pings and
// limits.
#include "relay/peer.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <memory>

#include "kit/match/relay_protocol.h"
#include "relay/rooms.h"

namespace relay {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

// A peer that reads nothing while its partner keeps sending is cut off past this.
constexpr size_t kMaxQueuedBytes = 256 * 1024;
// A refused peer that does not finish the closing handshake is cut off after this.
constexpr auto kCloseLimit = std::chrono::seconds(kit::kRelayHandshakeSeconds);

const auto kAwait = asio::use_awaitable;

template <class Stream>
class WebSocketPeer final : public Seat,
                            public std::enable_shared_from_this<WebSocketPeer<Stream>> {
 public:
  explicit WebSocketPeer(websocket::stream<Stream> ws)
      : ws_(std::move(ws)), wake_(ws_.get_executor()), watch_(ws_.get_executor()) {}

  asio::awaitable<void> Run(std::string target, std::string address) {
    auto self = this->shared_from_this();
    last_heard_ = Clock::now();
    ws_.binary(true);
    // Sizes are checked as a message comes in, so that it is refused with a reason.
    ws_.read_message_max(0);
    ws_.control_callback(
        [this](websocket::frame_type, beast::string_view) { last_heard_ = Clock::now(); });
    asio::co_spawn(ws_.get_executor(), WriteLoop(self), asio::detached);
    asio::co_spawn(ws_.get_executor(), WatchLoop(self), asio::detached);
    if (target == kit::kRelayNewRoomPath) {
      room_ = OpenRoom(this, address);
    } else {
      room_ = JoinRoom(std::string_view(target).substr(kit::kRelayRoomPathPrefix.size()), this);
    }
    if (room_) co_await ReadLoop();
    LeaveSeat();
    // Refused peers are closed by the writer once their notice is out.
    if (!closing_) TearDown();
  }

  void Deliver(Message message, Clock::time_point release) override {
    if (gone_ || closing_) return;
    queued_bytes_ += message->size();
    if (queued_bytes_ > kMaxQueuedBytes) {
      LeaveSeat();
      TearDown();
      return;
    }
    outgoing_.push_back({std::move(message), release});
    if (writer_idle_) wake_.cancel();
  }

  void Refuse(std::string_view reason) override {
    if (gone_ || closing_) return;
    outgoing_.push_back({MakeNotice(kit::kRelayRefused, reason), Clock::now()});
    closing_ = true;
    closing_since_ = Clock::now();
    // The partner learns at once, not after the closing handshake.
    LeaveSeat();
    if (writer_idle_) wake_.cancel();
  }

 private:
  struct Outgoing {
    Message message;
    Clock::time_point release;
  };

  asio::awaitable<void> ReadLoop() {
    beast::flat_buffer buffer;
    beast::error_code ec;
    while (!closing_) {
      buffer.clear();
      // One byte past the limit is enough to know a message is too large.
      do {
        co_await ws_.async_read_some(buffer, kit::kRelayMaxMessageBytes + 1 - buffer.size(),
                                     asio::redirect_error(kAwait, ec));
        if (ec) co_return;
      } while (!ws_.is_message_done() && buffer.size() <= kit::kRelayMaxMessageBytes);
      last_heard_ = Clock::now();
      if (closing_) co_return;
      if (ws_.got_text()) {
        Refuse("text messages are not accepted");
      } else if (buffer.size() > kit::kRelayMaxMessageBytes) {
        Refuse("message too large");
      }
      if (closing_) co_return;
      // An empty message has no first byte to tell what it is: nothing to forward.
      if (buffer.size() == 0) continue;
      const auto* bytes = static_cast<const uint8_t*>(buffer.data().data());
      if (bytes[0] == kit::kRelayPong) {
        Deliver(MakeMessage(bytes, buffer.size()), Clock::now());
      } else if (bytes[0] >= kit::kFirstRelayNoticeByte) {
        Refuse("only the relay sends messages starting with bytes F0 to FF");
      } else {
        ForwardInRoom(room_, this, MakeMessage(bytes, buffer.size()));
      }
    }
  }

  asio::awaitable<void> WriteLoop(std::shared_ptr<WebSocketPeer> self) {
    beast::error_code ec;
    while (!gone_) {
      if (outgoing_.empty()) {
        if (closing_) break;
        writer_idle_ = true;
        wake_.expires_at(Clock::time_point::max());
        co_await wake_.async_wait(asio::redirect_error(kAwait, ec));
        writer_idle_ = false;
        continue;
      }
      if (outgoing_.front().release > Clock::now()) {
        wake_.expires_at(outgoing_.front().release);
        co_await wake_.async_wait(asio::redirect_error(kAwait, ec));
        continue;
      }
      Message message = std::move(outgoing_.front().message);
      outgoing_.pop_front();
      queued_bytes_ -= message->size();
      co_await ws_.async_write(asio::buffer(*message), asio::redirect_error(kAwait, ec));
      if (ec) break;
    }
    if (!gone_ && closing_) {
      co_await ws_.async_close(websocket::close_code::normal, asio::redirect_error(kAwait, ec));
    }
    TearDown();
  }

  // Pings, and ends peers that went silent, hosts nobody joined, and closings that hang.
  asio::awaitable<void> WatchLoop(std::shared_ptr<WebSocketPeer> self) {
    beast::error_code ec;
    while (!gone_) {
      watch_.expires_after(std::chrono::seconds(kit::kRelayPingSeconds));
      co_await watch_.async_wait(asio::redirect_error(kAwait, ec));
      if (gone_) break;
      Clock::time_point now = Clock::now();
      if (closing_) {
        if (now - closing_since_ >= kCloseLimit) TearDown();
      } else if (now - last_heard_ > std::chrono::seconds(kit::kRelaySilenceSeconds)) {
        Refuse("idle too long");
      } else if (room_ && HostWaitedTooLong(room_, now)) {
        Refuse("nobody joined the room in time");
      } else if (!ping_in_flight_) {
        ping_in_flight_ = true;
        ws_.async_ping({}, [self](beast::error_code) { self->ping_in_flight_ = false; });
      }
    }
  }

  void LeaveSeat() {
    if (!room_) return;
    Room* room = room_;
    room_ = nullptr;
    LeaveRoom(room, this);
  }

  void TearDown() {
    if (gone_) return;
    gone_ = true;
    wake_.cancel();
    watch_.cancel();
    beast::get_lowest_layer(ws_).close();
  }

  websocket::stream<Stream> ws_;
  asio::steady_timer wake_;   // the writer waits on it for a message or its release
  asio::steady_timer watch_;  // the watch loop's tick
  std::deque<Outgoing> outgoing_;
  size_t queued_bytes_ = 0;
  Room* room_ = nullptr;
  Clock::time_point last_heard_;
  Clock::time_point closing_since_;
  bool writer_idle_ = false;
  bool ping_in_flight_ = false;
  bool closing_ = false;  // refused: the queue drains, then the connection closes
  bool gone_ = false;     // the connection is closed
};

}  // namespace

template <class Stream>
asio::awaitable<void> RunPeer(websocket::stream<Stream> ws, std::string target,
                              std::string address) {
  auto peer = std::make_shared<WebSocketPeer<Stream>>(std::move(ws));
  co_await peer->Run(std::move(target), std::move(address));
}

template asio::awaitable<void> RunPeer(websocket::stream<beast::tcp_stream>, std::string,
                                       std::string);
template asio::awaitable<void> RunPeer(websocket::stream<beast::ssl_stream<beast::tcp_stream>>,
                                       std::string, std::string);

}  // namespace relay

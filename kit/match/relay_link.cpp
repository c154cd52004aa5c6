// The native relay link on Linux: Boost.Beast on one background thread.
#include "kit/match/relay_link.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "kit/match/relay_link_session.h"

namespace kit {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;

namespace {

constexpr auto kOpenLimit = std::chrono::seconds(kRelayHandshakeSeconds);

struct NativeLink {
  RelayLinkIo link;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable finished_signal;
  bool finished = false;
  ~NativeLink() {
    link.io.stop();
    if (thread.joinable()) thread.join();
  }
};
std::unique_ptr<NativeLink> native;  // the game's thread only

asio::awaitable<void> RunPlainRelayLink(RelayLinkIo& link, RelayUrl url) {
  auto ws = std::make_shared<websocket::stream<beast::tcp_stream>>(link.io);
  if (co_await ConnectRelaySocket(link, url, ws->next_layer())) {
    co_await RunRelaySession(link, ws, url);
  }
}

// A name lookup has no limit of its own, so the whole opening has one.
asio::awaitable<void> WatchOpening(RelayLinkIo& link, RelayUrl url) {
  beast::error_code ec;
  link.open_deadline.expires_after(kOpenLimit);
  co_await link.open_deadline.async_wait(asio::redirect_error(asio::use_awaitable, ec));
  if (!ec && GetRelayLinkState() == RelayLinkState::kConnecting) {
    MarkRelayLinkClosed(RelayOpenTimeout(url));
    link.io.stop();
  }
}

void RunLinkThread(NativeLink* native_link) {
  try {
    native_link->link.io.run();
  } catch (const std::exception& failure) {
    MarkRelayLinkClosed(std::string("the relay link failed: ") + failure.what());
  }
  std::lock_guard lock(native_link->mutex);
  native_link->finished = true;
  native_link->finished_signal.notify_all();
}

}  // namespace

std::string RelayFailure(const RelayUrl& url, const char* step, const beast::error_code& ec) {
  return RelayFailure(url, std::string(step), ec.message());
}

asio::awaitable<bool> ConnectRelaySocket(RelayLinkIo& link, const RelayUrl& url,
                                         beast::tcp_stream& stream) {
  beast::error_code ec;
  tcp::resolver resolver(link.io);
  auto endpoints = co_await resolver.async_resolve(url.host, url.port,
                                                   asio::redirect_error(asio::use_awaitable, ec));
  if (!ec) {
    stream.expires_after(kOpenLimit);
    co_await stream.async_connect(endpoints, asio::redirect_error(asio::use_awaitable, ec));
  }
  if (ec) {
    MarkRelayLinkClosed(RelayFailure(url, "connecting", ec));
    co_return false;
  }
  // Each message is one frame of input: send it now, not batched.
  stream.socket().set_option(tcp::no_delay(true), ec);
  co_return true;
}

bool OpenRelayLink(const std::string& url) {
  std::optional<RelayUrl> parsed = BeginOpeningRelayLink(url);
  if (!parsed) return false;
  auto opening = std::make_unique<NativeLink>();
  RelayLinkIo& link = opening->link;
  if (parsed->secure) {
    StartSecureRelaySession(link, *parsed);
  } else {
    asio::co_spawn(link.io, RunPlainRelayLink(link, *parsed), asio::detached);
  }
  asio::co_spawn(link.io, WatchOpening(link, *parsed), asio::detached);
  native = std::move(opening);
  // A program that exits with the link open (the X server gone, say) ends the
  // thread first: registered now, this runs before the link's globals go.
  static const int endsAtExit = std::atexit([] { native.reset(); });
  (void)endsAtExit;
  native->thread = std::thread(RunLinkThread, native.get());
  return true;
}

void SendRelayMessage(const uint8_t* bytes, size_t size) {
  if (!native || !PushOutgoingRelayMessage(bytes, size)) return;
  RelayLinkIo* link = &native->link;
  asio::post(link->io, [link] { link->send_signal.cancel(); });
}

void CloseRelayLink() {
  if (!native) return;
  // A link closed by request closes without an error; one that had failed keeps its own.
  std::string error = RelayLinkError();
  RelayLinkIo* link = &native->link;
  asio::post(link->io, [link] {
    link->close_requested = true;
    link->send_signal.cancel();
    link->open_deadline.cancel();
  });
  {
    // Then the connection is cut (the link's destructor).
    std::unique_lock lock(native->mutex);
    native->finished_signal.wait_for(lock, kRelayLinkCloseLimit, [] { return native->finished; });
  }
  native.reset();
  ResetRelayLinkState(RelayLinkState::kClosed, error);
}

}  // namespace kit

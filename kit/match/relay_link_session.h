// The native relay link's WebSocket session over Boost.Beast, for a plain or a TLS stream.
#pragma once

// clang-format off
#include <utility>  // before any of Asio: its awaitable.hpp uses std::exchange unincluded
// clang-format on

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <memory>
#include <string>

#include "kit/match/relay_link_state.h"
#include "kit/match/relay_protocol.h"
#include "kit/match/relay_url.h"

namespace kit {

// What the link's one background thread runs; touched only on that thread
// once it runs, except through posted handlers.
struct RelayLinkIo {
  boost::asio::io_context io;
  boost::asio::steady_timer send_signal{io};    // cancelled when a message waits to be sent
  boost::asio::steady_timer open_deadline{io};  // gives up a link not open in time
  bool close_requested = false;
  bool session_ended = false;
};

// Starts a wss:// session on link (relay_link_posix.cpp holds the TLS).
void StartSecureRelaySession(RelayLinkIo& link, const RelayUrl& url);

// The words for a connection that failed at some step.
std::string RelayFailure(const RelayUrl& url, const char* step,
                         const boost::system::error_code& ec);

// Looks the relay up and connects stream to it; false (the link closed with why) when it fails.
boost::asio::awaitable<bool> ConnectRelaySocket(RelayLinkIo& link, const RelayUrl& url,
                                                boost::beast::tcp_stream& stream);

template <class Stream>
boost::asio::awaitable<void> WriteRelayMessages(
    RelayLinkIo& link, std::shared_ptr<boost::beast::websocket::stream<Stream>> ws) {
  namespace asio = boost::asio;
  boost::beast::error_code ec;
  std::vector<uint8_t> message;
  for (;;) {
    // What was sent before closing still goes out.
    if (PopOutgoingRelayMessage(message)) {
      co_await ws->async_write(asio::buffer(message),
                               asio::redirect_error(asio::use_awaitable, ec));
      if (ec) co_return;
      continue;
    }
    if (link.close_requested || link.session_ended) break;
    link.send_signal.expires_at(std::chrono::steady_clock::time_point::max());
    co_await link.send_signal.async_wait(asio::redirect_error(asio::use_awaitable, ec));
  }
  if (!link.session_ended) {
    co_await ws->async_close(boost::beast::websocket::close_code::normal,
                             asio::redirect_error(asio::use_awaitable, ec));
  }
}

// Runs the WebSocket over a connected (and, for TLS, shaken hands) stream
// until it closes: the handshake, then reading here and writing beside.
template <class Stream>
boost::asio::awaitable<void> RunRelaySession(
    RelayLinkIo& link, std::shared_ptr<boost::beast::websocket::stream<Stream>> ws,
    const RelayUrl& url) {
  namespace asio = boost::asio;
  namespace beast = boost::beast;
  namespace websocket = beast::websocket;
  beast::error_code ec;
  beast::get_lowest_layer(*ws).expires_never();
  // The relay pings every few seconds: a longer silence means it is gone.
  ws->set_option(websocket::stream_base::timeout{std::chrono::seconds(kRelayHandshakeSeconds),
                                                 std::chrono::seconds(kRelaySilenceSeconds),
                                                 false});
  ws->binary(true);
  ws->read_message_max(kRelayLinkLargestMessage);
  co_await ws->async_handshake(url.host_header, url.path,
                               asio::redirect_error(asio::use_awaitable, ec));
  if (ec) {
    MarkRelayLinkClosed(RelayFailure(url, "WebSocket handshake", ec));
    co_return;
  }
  link.open_deadline.cancel();
  MarkRelayLinkOpen();
  asio::co_spawn(link.io, WriteRelayMessages(link, ws), asio::detached);
  beast::flat_buffer buffer;
  for (;;) {
    co_await ws->async_read(buffer, asio::redirect_error(asio::use_awaitable, ec));
    if (ec) break;
    if (ws->got_binary()) {
      const auto* bytes = static_cast<const uint8_t*>(buffer.data().data());
      PushReceivedRelayMessage(std::vector<uint8_t>(bytes, bytes + buffer.size()));
    }
    buffer.clear();
  }
  link.session_ended = true;
  link.send_signal.cancel();
  MarkRelayLinkClosed(ec == websocket::error::closed ? "the relay closed the connection"
                                                     : RelayFailure(url, "connection", ec));
}

}  // namespace kit

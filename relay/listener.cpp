// The relay's connections: accepted, TLS when asked, then static files over HTTP or a room over
// WebSocket.
#include "relay/listener.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <string>

#include "kit/match/relay_protocol.h"
#include "relay/peer.h"
#include "relay/web_files.h"

namespace relay {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;

namespace {

// Awaiting with this token, wrapped in redirect_error, puts a failed operation's error into ec
// instead of throwing, so each step below checks ec itself.
const auto kAwait = asio::use_awaitable;
// One limit serves the TLS handshake, the read of every HTTP request, and the WebSocket upgrade
// and closing handshakes.
constexpr auto kHandshakeLimit = std::chrono::seconds(kit::kRelayHandshakeSeconds);
// Long enough for the largest archive over a slow line, short enough to free a stuck reader.
constexpr auto kResponseLimit = std::chrono::seconds(60);
// A request whose header passes 8 KiB makes the read fail, and ServeHttp then drops the connection
// without answering.
constexpr size_t kMaxRequestHeaderBytes = 8 * 1024;
// After a failed accept (too many open files, say), wait for connections to end.
constexpr auto kAcceptRetryDelay = std::chrono::milliseconds(100);
constexpr char kServerName[] = "fuzepop-relay";

using Request = http::request<http::empty_body>;

// The view points into the request's own storage, so it is only valid while that request lives.
std::string_view Target(const Request& request) {
  return {request.target().data(), request.target().size()};
}

// The target must be strictly longer than the prefix: a target equal to the prefix alone is not a
// room path and goes to the file lookup, where it gets a 404.
bool IsRoomPath(std::string_view target) {
  return target.size() > kit::kRelayRoomPathPrefix.size() &&
         target.substr(0, kit::kRelayRoomPathPrefix.size()) == kit::kRelayRoomPathPrefix;
}

// Echoing the request's keep-alive decides whether ServeHttp reads another request after this
// response or ends the connection.
template <class Body>
void FillHeader(http::response<Body>& response, const Request& request) {
  response.version(request.version());
  response.set(http::field::server, kServerName);
  response.set("X-Content-Type-Options", "nosniff");
  response.keep_alive(request.keep_alive());
}

template <class Stream>
asio::awaitable<void> SendText(Stream& stream, const Request& request, http::status status,
                               std::string_view text, beast::error_code& ec) {
  http::response<http::string_body> response{status, request.version()};
  FillHeader(response, request);
  response.set(http::field::content_type, "text/plain; charset=utf-8");
  // A HEAD answer keeps the same status and headers but carries no body.
  if (request.method() != http::verb::head) response.body() = std::string(text) + "\n";
  response.prepare_payload();
  co_await http::async_write(stream, response, asio::redirect_error(kAwait, ec));
}

// Answers one plain HTTP request; ec is set when the connection cannot go on.
template <class Stream>
asio::awaitable<void> Respond(Stream& stream, const Request& request,
                              const std::filesystem::path& web_root, beast::error_code& ec) {
  // This replaces the shorter read limit that ServeHttp set, so sending a large file is not cut
  // off by the request deadline.
  beast::get_lowest_layer(stream).expires_after(kResponseLimit);
  // A refused method is still answered in full; only a failed write sets ec, so a kept-alive
  // connection goes on.
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    co_await SendText(stream, request, http::status::method_not_allowed,
                      "only GET and HEAD are served", ec);
    co_return;
  }
  std::optional<WebFile> file;
  // Room paths never map to files, so a plain GET on one, without an upgrade, gets 404. With no
  // web root, every GET gets 404.
  if (!web_root.empty() && !IsRoomPath(Target(request))) {
    file = FindWebFile(web_root, Target(request));
  }
  http::file_body::value_type body;
  // When the file cannot be opened, this sets ec. A file that is missing or unreadable is a 404,
  // not a broken connection, so ec is cleared again before the answer is written.
  if (file) body.open(file->path.c_str(), beast::file_mode::scan, ec);
  if (!file || ec) {
    ec = {};
    co_await SendText(stream, request, http::status::not_found, "not found", ec);
    co_return;
  }
  http::response<http::file_body> response{http::status::ok, request.version()};
  FillHeader(response, request);
  response.set(http::field::content_type,
               beast::string_view(file->content_type.data(), file->content_type.size()));
  if (file->revalidate) response.set(http::field::cache_control, "no-cache");
  // The length is taken from the opened file, so HEAD and GET report the same size.
  response.content_length(body.size());
  // A HEAD answer writes only the header through a serializer, so the file is opened but never
  // read.
  if (request.method() == http::verb::head) {
    http::response_serializer<http::file_body> serializer{response};
    co_await http::async_write_header(stream, serializer, asio::redirect_error(kAwait, ec));
    co_return;
  }
  response.body() = std::move(body);
  co_await http::async_write(stream, response, asio::redirect_error(kAwait, ec));
}

// Closing the send side lets a plain-HTTP client see the end of the stream after the last
// response. The error is ignored because the connection ends either way. The TLS overload does
// nothing, and the stream's destruction closes the socket.
void EndConnection(beast::tcp_stream& stream) {
  beast::error_code ec;
  stream.socket().shutdown(tcp::socket::shutdown_send, ec);
}
void EndConnection(beast::ssl_stream<beast::tcp_stream>&) {}

// The stream and the listener are taken by value, so the coroutine owns the connection and its
// copy of web_root for as long as it runs.
template <class Stream>
asio::awaitable<void> ServeHttp(Stream stream, std::string address, Listener listener) {
  // The buffer lives across requests because one read may already hold bytes of the next request
  // on a kept-alive connection. A parser handles only one message, so a fresh one is made each
  // time.
  beast::flat_buffer buffer;
  beast::error_code ec;
  for (;;) {
    // Every request, the first one or the next on a kept-alive connection, comes in time.
    beast::get_lowest_layer(stream).expires_after(kHandshakeLimit);
    http::request_parser<http::empty_body> parser;
    parser.header_limit(kMaxRequestHeaderBytes);
    co_await http::async_read(stream, buffer, parser, asio::redirect_error(kAwait, ec));
    if (ec) co_return;  // garbage, silence past the limit, or the connection ended
    Request request = parser.release();
    // Only an upgrade to a room path becomes a WebSocket. An upgrade request to any other path is
    // answered as a file request.
    if (websocket::is_upgrade(request) && IsRoomPath(Target(request))) {
      // The target is copied because RunPeer takes ownership of it, and the request's view is not
      // owned.
      std::string target(Target(request));
      // The WebSocket timeout option takes over from the TCP stream's timer. If that timer were
      // left running, it would end a live session.
      beast::get_lowest_layer(stream).expires_never();
      websocket::stream<Stream> ws(std::move(stream));
      // The handshake's own limit bounds the upgrade and, later, the closing handshake.
      ws.set_option(
          websocket::stream_base::timeout{kHandshakeLimit, websocket::stream_base::none(), false});
      ws.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
        response.set(http::field::server, kServerName);
      }));
      // The upgrade request is already read, so the accept answers it without reading again.
      co_await ws.async_accept(request, asio::redirect_error(kAwait, ec));
      if (ec) co_return;
      // Once the peer finishes, the connection is over. The HTTP loop is not resumed.
      co_await RunPeer(std::move(ws), std::move(target), std::move(address));
      co_return;
    }
    co_await Respond(stream, request, listener.web_root, ec);
    if (ec || !request.keep_alive()) break;
  }
  EndConnection(stream);
}

// listener.tls must point to a context that outlives every connection. ServeHttp resets the timer
// for each request once the TLS handshake is done.
asio::awaitable<void> ServeTls(tcp::socket socket, std::string address, Listener listener) {
  beast::ssl_stream<beast::tcp_stream> stream(std::move(socket), *listener.tls);
  beast::get_lowest_layer(stream).expires_after(kHandshakeLimit);
  beast::error_code ec;
  co_await stream.async_handshake(asio::ssl::stream_base::server, asio::redirect_error(kAwait, ec));
  if (ec) co_return;
  co_await ServeHttp(std::move(stream), std::move(address), listener);
}

asio::awaitable<void> AcceptLoop(Listener listener) {
  auto executor = co_await asio::this_coro::executor;
  asio::steady_timer retry(executor);
  for (;;) {
    beast::error_code ec;
    tcp::socket socket = co_await listener.acceptor->async_accept(asio::redirect_error(kAwait, ec));
    // Only a cancelled or closed acceptor ends the loop. Every other error is retried.
    if (ec == asio::error::operation_aborted) co_return;
    // Turning off Nagle's algorithm sends small game messages at once instead of batching them.
    if (!ec) socket.set_option(tcp::no_delay(true), ec);
    // Reading the peer's endpoint can fail when the client has already gone. That case counts as a
    // failed accept.
    tcp::endpoint remote = ec ? tcp::endpoint() : socket.remote_endpoint(ec);
    // The failed socket is dropped at the end of the iteration. The pause keeps a persistent
    // error, such as running out of file descriptors, from spinning the loop.
    if (ec) {
      retry.expires_after(kAcceptRetryDelay);
      co_await retry.async_wait(asio::redirect_error(kAwait, ec));
      continue;
    }
    std::string address = remote.address().to_string();
    // Each connection runs detached on the acceptor's executor, and nothing here waits for it to
    // finish.
    if (listener.tls) {
      asio::co_spawn(executor, ServeTls(std::move(socket), std::move(address), listener),
                     asio::detached);
    } else {
      asio::co_spawn(executor,
                     ServeHttp(beast::tcp_stream(std::move(socket)), std::move(address), listener),
                     asio::detached);
    }
  }
}

}  // namespace

// The listener is copied into the loop, but its acceptor and TLS context are pointers, so both
// must stay alive until the io_context stops.
void StartListening(const Listener& listener) {
  asio::co_spawn(listener.acceptor->get_executor(), AcceptLoop(listener), asio::detached);
}

}  // namespace relay

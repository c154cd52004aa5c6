// wss:// for the native relay link on Linux: TLS by OpenSSL, the system's certificate authorities.
#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "kit/match/relay_link_session.h"

namespace kit {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

using SecureStream = beast::ssl_stream<beast::tcp_stream>;

// The TLS settings live as long as the stream that uses them.
struct SecureSocket {
  explicit SecureSocket(asio::io_context& io) : tls(asio::ssl::context::tls_client), ws(io, tls) {}
  asio::ssl::context tls;
  websocket::stream<SecureStream> ws;
};

asio::awaitable<void> RunSecureRelayLink(RelayLinkIo& link, RelayUrl url) {
  auto socket = std::make_shared<SecureSocket>(link.io);
  std::shared_ptr<websocket::stream<SecureStream>> ws(socket, &socket->ws);
  beast::error_code ec;
  // SSL_CERT_FILE and SSL_CERT_DIR name other authorities, as for every OpenSSL program.
  socket->tls.set_default_verify_paths(ec);
  SecureStream& stream = ws->next_layer();
  stream.set_verify_mode(asio::ssl::verify_peer);
  stream.set_verify_callback(asio::ssl::host_name_verification(url.host));
  SSL_set_tlsext_host_name(stream.native_handle(), url.host.c_str());  // the name for SNI
  if (!co_await ConnectRelaySocket(link, url, beast::get_lowest_layer(stream))) co_return;
  co_await stream.async_handshake(asio::ssl::stream_base::client,
                                  asio::redirect_error(asio::use_awaitable, ec));
  if (ec) {
    MarkRelayLinkClosed(RelayFailure(url, "TLS handshake", ec));
    co_return;
  }
  co_await RunRelaySession(link, ws, url);
}

}  // namespace

void StartSecureRelaySession(RelayLinkIo& link, const RelayUrl& url) {
  asio::co_spawn(link.io, RunSecureRelayLink(link, url), asio::detached);
}

}  // namespace kit

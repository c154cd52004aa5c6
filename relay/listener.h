// The relay's listening socket and what it does with each connection: TLS, HTTP, WebSocket.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <filesystem>

namespace relay {

struct Listener {
  boost::asio::ip::tcp::acceptor* acceptor;
  boost::asio::ssl::context* tls;  // nullptr: plain ws:// and http://
  std::filesystem::path web_root;  // canonical; empty: no static files
};

// Accepts connections until the io_context stops.
void StartListening(const Listener& listener);

}  // namespace relay

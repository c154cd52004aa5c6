// A WebSocket peer of the relay: takes its seat, reads and forwards its messages, keeps it alive.
#pragma once

// clang-format off
#include <utility>  // before any of Asio: its awaitable.hpp uses std::exchange unincluded
// clang-format on

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <string>

namespace relay {

// Runs a peer whose WebSocket handshake has just been accepted for target
// (a room path) until its connection ends. Built for plain and TLS streams.
template <class Stream>
boost::asio::awaitable<void> RunPeer(boost::beast::websocket::stream<Stream> ws, std::string target,
                                     std::string address);

extern template boost::asio::awaitable<void> RunPeer(
    boost::beast::websocket::stream<boost::beast::tcp_stream>, std::string, std::string);
extern template boost::asio::awaitable<void> RunPeer(
    boost::beast::websocket::stream<boost::beast::ssl_stream<boost::beast::tcp_stream>>,
    std::string, std::string);

}  // namespace relay

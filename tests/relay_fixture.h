// Helpers of the relay tests: the relay as a child process on 127.0.0.1, and plain clients of it.
#pragma once

// clang-format off
#include <utility>  // before any of Asio: its awaitable.hpp uses std::exchange unincluded
// clang-format on

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kit/match/relay_link.h"

namespace relay_test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

constexpr auto kReplyLimit = 3s;  // a reply on loopback comes long before this

// fuzepop-relay on 127.0.0.1 at a port of the system's choosing, for one test.
class RelayProcess {
 public:
  explicit RelayProcess(std::vector<std::string> options = {}) {
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<std::string> args = {FUZEPOP_RELAY_PROGRAM, "--listen", "127.0.0.1:0"};
    args.insert(args.end(), options.begin(), options.end());
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDERR_FILENO);
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    // The first line says where it listens: "listening on 127.0.0.1:PORT".
    std::string line;
    pollfd ready{out[0], POLLIN, 0};
    char c = 0;
    while (line.find('\n') == std::string::npos && poll(&ready, 1, 10000) > 0 &&
           read(out[0], &c, 1) == 1) {
      line += c;
    }
    close(out[0]);
    size_t colon = line.rfind(':');
    if (colon != std::string::npos) port_ = std::atoi(line.c_str() + colon + 1);
  }
  ~RelayProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 200 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) {
      std::this_thread::sleep_for(10ms);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "ws://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// A WebSocket client run step by step, each step bounded in time.
class RawPeer {
 public:
  bool Open(int port, const std::string& path) {
    beast::get_lowest_layer(ws_).expires_after(kReplyLimit);
    beast::get_lowest_layer(ws_).async_connect(
        tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)),
        [this, path](beast::error_code ec) {
          if (ec) return Done(ec);
          ws_.async_handshake("127.0.0.1", path, [this](beast::error_code ec) { Done(ec); });
        });
    return Run();
  }
  bool Send(const Bytes& bytes, bool text = false) {
    ws_.binary(!text);
    beast::get_lowest_layer(ws_).expires_after(kReplyLimit);
    ws_.async_write(asio::buffer(bytes), [this](beast::error_code ec, size_t) { Done(ec); });
    return Run();
  }
  // The next message; nothing when none came in time or the connection ended.
  std::optional<Bytes> Receive(std::chrono::milliseconds limit = kReplyLimit) {
    beast::flat_buffer buffer;
    beast::get_lowest_layer(ws_).expires_after(limit);
    ws_.async_read(buffer, [this](beast::error_code ec, size_t) { Done(ec); });
    if (!Run()) return std::nullopt;
    const auto* data = static_cast<const uint8_t*>(buffer.data().data());
    return Bytes(data, data + buffer.size());
  }
  void Close() {
    beast::get_lowest_layer(ws_).expires_after(kReplyLimit);
    ws_.async_close(websocket::close_code::normal, [this](beast::error_code ec) { Done(ec); });
    Run();
  }
  // Why the last step failed: websocket::error::closed once the relay closed.
  beast::error_code error() const { return error_; }

 private:
  void Done(beast::error_code ec) { error_ = ec; }
  bool Run() {
    error_ = {};
    io_.restart();
    io_.run();
    return !error_;
  }
  asio::io_context io_;
  websocket::stream<beast::tcp_stream> ws_{io_};
  beast::error_code error_;
};

// Plain TCP for what no WebSocket client sends: garbage, or nothing at all.
class RawSocket {
 public:
  explicit RawSocket(int port) {
    beast::error_code ec;
    stream_.socket().connect(
        tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)), ec);
  }
  void Write(const std::string& bytes) {
    beast::error_code ec;
    asio::write(stream_.socket(), asio::buffer(bytes), ec);
  }
  // Waits up to limit for the relay to end the connection; true when it did.
  bool EndedWithin(std::chrono::milliseconds limit) {
    char byte;
    beast::error_code result;
    stream_.expires_after(limit);
    stream_.async_read_some(asio::buffer(&byte, 1),
                            [&](beast::error_code ec, size_t) { result = ec; });
    io_.run();
    return result && result != beast::error::timeout;
  }

 private:
  asio::io_context io_;
  beast::tcp_stream stream_{io_};
};

// One GET (or other method) over HTTP/1.1.
inline http::response<http::string_body> HttpRequest(int port, const std::string& target,
                                                     http::verb method = http::verb::get) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  http::request<http::empty_body> request{method, target, 11};
  request.set(http::field::host, "127.0.0.1");
  http::response_parser<http::string_body> parser;
  parser.skip(method == http::verb::head);  // its headers tell the length of a body not sent
  beast::flat_buffer buffer;
  stream.expires_after(kReplyLimit);
  stream.async_connect(
      tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)),
      [&](beast::error_code ec) {
        if (ec) return;
        http::async_write(stream, request, [&](beast::error_code ec, size_t) {
          if (!ec) http::async_read(stream, buffer, parser, [](beast::error_code, size_t) {});
        });
      });
  io.run();
  return parser.release();
}

// Polls until ready() holds or limit passes; ready()'s last answer.
template <class Ready>
bool WaitUntil(Ready ready, std::chrono::milliseconds limit = kReplyLimit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return ready();
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// The relay link's next message, waiting up to limit.
inline std::optional<Bytes> TakeLinkMessage(std::chrono::milliseconds limit = kReplyLimit) {
  Bytes message;
  if (!WaitUntil([&] { return kit::TakeRelayMessage(message); }, limit)) return std::nullopt;
  return message;
}

inline Bytes Notice(uint8_t code, const std::string& text = "") {
  Bytes bytes(text.begin(), text.end());
  bytes.insert(bytes.begin(), code);
  return bytes;
}

}  // namespace relay_test

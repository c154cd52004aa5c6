// fuzepop-relay: two-player rooms over WebSocket, and the web edition's files, from one port.
#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl/context.hpp>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "relay/listener.h"
#include "relay/relay_options.h"

namespace asio = boost::asio;

namespace {

// Every peer is a socket: take all the open files the system allows.
void RaiseOpenFileLimit() {
  // Only the soft limit is raised, up to the hard limit. If either call fails, the process keeps
  // its current limit.
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool help = false;
  std::string error;
  std::optional<relay::RelayOptions> options = relay::ParseRelayOptions(argc, argv, help, error);
  // --help wins over every other outcome, even when the other options were never parsed.
  if (help) {
    std::fputs(relay::kRelayUsage, stdout);
    return 0;
  }
  if (!options) {
    std::fprintf(stderr, "fuzepop-relay: %s\n%s", error.c_str(), relay::kRelayUsage);
    // Exit code 2 means bad usage. Runtime failures caught below exit with 1.
    return 2;
  }
  RaiseOpenFileLimit();
  // A write to a socket the client has closed then returns an error instead of killing the
  // process.
  std::signal(SIGPIPE, SIG_IGN);
  // The room settings are global, so they are set before any connection can open a room.
  relay::SetMaxRoomsPerAddress(options->max_rooms_per_address);
  relay::SetForwardHold(options->hold);
  // Letters are set only when given, because room codes need at least one first letter; the
  // default allows them all.
  if (!options->first_code_letters.empty()) relay::SetFirstCodeLetters(options->first_code_letters);

  try {
    asio::io_context io(1);
    relay::Listener listener{};
    // The TLS context lives in this scope until io.run returns, because the listener keeps only a
    // pointer to it.
    std::optional<asio::ssl::context> tls;
    if (!options->cert_file.empty()) {
      tls.emplace(asio::ssl::context::tls_server);
      tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                       asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                       asio::ssl::context::no_tlsv1_1);
      tls->use_certificate_chain_file(options->cert_file);
      tls->use_private_key_file(options->key_file, asio::ssl::context::pem);
      listener.tls = &*tls;
    }
    if (!options->web_folder.empty()) {
      // canonical throws when the folder does not exist, and that error is reported by the catch
      // below.
      listener.web_root = std::filesystem::canonical(options->web_folder);
      if (!std::filesystem::is_directory(listener.web_root)) {
        throw std::runtime_error(options->web_folder + " is not a folder");
      }
    }
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address(options->listen_address),
                                     options->listen_port);
    // Constructing the acceptor opens, binds and listens, and it throws when the address is taken.
    // With port 0, local_endpoint below reports the port actually chosen.
    asio::ip::tcp::acceptor acceptor(io, endpoint);
    listener.acceptor = &acceptor;
    relay::StartListening(listener);

    asio::signal_set stop_signals(io, SIGINT, SIGTERM);
    // A signal makes io.run return, and the program exits with 0.
    stop_signals.async_wait([&io](const boost::system::error_code&, int) { io.stop(); });

    asio::ip::tcp::endpoint bound = acceptor.local_endpoint();
    // endl flushes the line at once, so a script reading standard output learns the port.
    std::cout << "listening on " << bound << std::endl;
    std::fprintf(stderr, "fuzepop-relay: rooms at %s://%s/rooms/, %s\n", tls ? "wss" : "ws",
                 (bound.address().to_string() + ":" + std::to_string(bound.port())).c_str(),
                 listener.web_root.empty() ? "no files served"
                                           : ("files of " + listener.web_root.string()).c_str());
    io.run();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "fuzepop-relay: %s\n", failure.what());
    return 1;
  }
  return 0;
}

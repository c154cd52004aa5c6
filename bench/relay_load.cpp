// Load on the relay: rooms of two peers each sending small binary messages at a game's frame
// rate; prints the latency the relay adds (send to the partner's receipt) and the relay's CPU use.
// clang-format off
#include <utility>  // before any of Asio: its awaitable.hpp uses std::exchange unincluded
// clang-format on
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kit/match/relay_protocol.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

const auto kAwait = asio::use_awaitable;
constexpr size_t kMessageBytes = 16;  // about one frame of input
constexpr int kRoomsOpenedAtOnce = 16;
constexpr auto kWarmUp = std::chrono::seconds(1);

struct LoadOptions {
  unsigned short port = 8000;
  int rooms = 100;
  int seconds = 10;
  int rate = 31;  // messages a second from each peer
  pid_t relay_pid = 0;
};

struct LoadRun {
  LoadOptions options;
  Clock::time_point measure_from;   // sends and receipts count between these
  Clock::time_point measure_until;  // and sending stops
  std::vector<int64_t> latencies_us;
  int64_t sent = 0;
  int64_t skipped = 0;  // a send was due while the last was still going out
  int failed_peers = 0;
  int rooms_ready = 0;
};

using Peer = websocket::stream<beast::tcp_stream>;

asio::awaitable<bool> OpenPeer(Peer& peer, const LoadOptions& options, const std::string& path,
                               std::vector<uint8_t>& first) {
  beast::error_code ec;
  tcp::endpoint relay(asio::ip::make_address("127.0.0.1"), options.port);
  co_await beast::get_lowest_layer(peer).async_connect(relay, asio::redirect_error(kAwait, ec));
  if (ec) co_return false;
  beast::get_lowest_layer(peer).socket().set_option(tcp::no_delay(true));
  co_await peer.async_handshake("127.0.0.1", path, asio::redirect_error(kAwait, ec));
  if (ec) co_return false;
  peer.binary(true);
  beast::flat_buffer buffer;
  co_await peer.async_read(buffer, asio::redirect_error(kAwait, ec));
  if (ec) co_return false;
  const auto* bytes = static_cast<const uint8_t*>(buffer.data().data());
  first.assign(bytes, bytes + buffer.size());
  co_return true;
}

asio::awaitable<void> ReceiveAll(std::shared_ptr<Peer> peer, LoadRun& run) {
  beast::flat_buffer buffer;
  beast::error_code ec;
  for (;;) {
    co_await peer->async_read(buffer, asio::redirect_error(kAwait, ec));
    if (ec) co_return;
    Clock::time_point now = Clock::now();
    if (buffer.size() == kMessageBytes) {
      int64_t sent_ns = 0;
      std::memcpy(&sent_ns, static_cast<const uint8_t*>(buffer.data().data()) + 1, sizeof sent_ns);
      Clock::time_point sent{std::chrono::nanoseconds(sent_ns)};
      if (sent >= run.measure_from && sent < run.measure_until) {
        run.latencies_us.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(now - sent).count());
      }
    }
    buffer.clear();
  }
}

asio::awaitable<void> SendAtRate(std::shared_ptr<Peer> peer, LoadRun& run, Clock::duration phase) {
  asio::steady_timer timer(peer->get_executor());
  auto period = std::chrono::nanoseconds(1'000'000'000 / run.options.rate);
  Clock::time_point next = Clock::now() + phase;
  uint8_t message[kMessageBytes] = {1};
  beast::error_code ec;
  while (next < run.measure_until) {
    timer.expires_at(next);
    co_await timer.async_wait(asio::redirect_error(kAwait, ec));
    next += period;
    Clock::time_point now = Clock::now();
    int64_t now_ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    std::memcpy(message + 1, &now_ns, sizeof now_ns);
    co_await peer->async_write(asio::buffer(message), asio::redirect_error(kAwait, ec));
    if (ec) co_return;
    if (now >= run.measure_from && now < run.measure_until) ++run.sent;
    // A write that took longer than a period: skip what fell due meanwhile, as a game would.
    while (next < Clock::now()) {
      next += period;
      ++run.skipped;
    }
  }
  // The connection stays open: a closing handshake would drop what is still on its way in.
}

asio::awaitable<void> OpenRooms(LoadRun& run, int first, int step, std::mt19937& random) {
  for (int room = first; room < run.options.rooms; room += step) {
    auto executor = co_await asio::this_coro::executor;
    auto host = std::make_shared<Peer>(executor);
    auto guest = std::make_shared<Peer>(executor);
    std::vector<uint8_t> notice, here;
    bool opened =
        co_await OpenPeer(*host, run.options, std::string(kit::kRelayNewRoomPath), notice) &&
        notice.size() == 1 + kit::kRoomCodeLength && notice[0] == kit::kRelayRoom;
    std::string code(notice.begin() + (opened ? 1 : 0), notice.end());
    if (!opened || !co_await OpenPeer(*guest, run.options,
                                      std::string(kit::kRelayRoomPathPrefix) + code, here)) {
      ++run.failed_peers;
      continue;
    }
    ++run.rooms_ready;
    // The two peers of a room tick out of step, like two machines' frames.
    std::uniform_int_distribution<int> phase_us(0, 1'000'000 / run.options.rate);
    for (auto& peer : {host, guest}) {
      asio::co_spawn(executor, ReceiveAll(peer, run), asio::detached);
      asio::co_spawn(executor,
                     SendAtRate(peer, run, kWarmUp + std::chrono::microseconds(phase_us(random))),
                     asio::detached);
    }
  }
}

// User and system CPU time of a process, in clock ticks.
int64_t CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  size_t end_of_name = text.rfind(')');
  if (end_of_name == std::string::npos) return 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  std::vector<std::string> fields;
  size_t at = end_of_name + 2;
  while (at < text.size() && fields.size() < 13) {
    size_t space = text.find(' ', at);
    fields.push_back(text.substr(at, space - at));
    at = space == std::string::npos ? text.size() : space + 1;
  }
  return fields.size() < 13 ? 0 : std::stoll(fields[11]) + std::stoll(fields[12]);
}

int64_t Percentile(std::vector<int64_t>& values, double fraction) {
  if (values.empty()) return 0;
  size_t index = static_cast<size_t>(fraction * (values.size() - 1));
  std::nth_element(values.begin(), values.begin() + index, values.end());
  return values[index];
}

bool ParseOptions(int argc, char** argv, LoadOptions& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i];
    int value = std::atoi(argv[i + 1]);
    if (name == "--port")
      options.port = static_cast<unsigned short>(value);
    else if (name == "--rooms")
      options.rooms = value;
    else if (name == "--seconds")
      options.seconds = value;
    else if (name == "--rate")
      options.rate = value;
    else if (name == "--relay-pid")
      options.relay_pid = value;
    else
      return false;
  }
  return argc % 2 == 1 && options.rooms > 0 && options.seconds > 0 && options.rate > 0;
}

}  // namespace

int main(int argc, char** argv) {
  LoadRun run;
  if (!ParseOptions(argc, argv, run.options)) {
    std::fprintf(stderr,
                 "usage: fuzepop_relay_load --port P --relay-pid PID [--rooms N] [--seconds S] "
                 "[--rate PER_SECOND]\n");
    return 2;
  }
  // Two sockets a room.
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);

  asio::io_context io(1);
  std::mt19937 random(27);
  // Sending starts once every room is open; until then nothing is measured.
  run.measure_from = run.measure_until = Clock::time_point::max();
  for (int chain = 0; chain < kRoomsOpenedAtOnce; ++chain) {
    asio::co_spawn(io, OpenRooms(run, chain, kRoomsOpenedAtOnce, random), asio::detached);
  }
  Clock::time_point opening = Clock::now();
  while (run.rooms_ready + run.failed_peers < run.options.rooms && io.run_one()) {
  }
  double open_seconds = std::chrono::duration<double>(Clock::now() - opening).count();
  // The senders were spawned with the window unknown: set it now, before their first tick.
  Clock::time_point start = Clock::now();
  run.measure_from = start + kWarmUp;
  run.measure_until = run.measure_from + std::chrono::seconds(run.options.seconds);
  run.latencies_us.reserve(static_cast<size_t>(run.options.rooms) * 2 * run.options.rate *
                           run.options.seconds);

  asio::steady_timer window(io);
  int64_t relay_ticks = 0, own_ticks = 0;
  window.expires_at(run.measure_from);
  window.async_wait([&](beast::error_code) {
    relay_ticks = CpuTicks(run.options.relay_pid);
    own_ticks = CpuTicks(getpid());
    window.expires_at(run.measure_until);
    window.async_wait([&](beast::error_code) {
      relay_ticks = CpuTicks(run.options.relay_pid) - relay_ticks;
      own_ticks = CpuTicks(getpid()) - own_ticks;
    });
  });
  // Time for the last messages to arrive, however late.
  io.run_until(run.measure_until + std::chrono::seconds(3));

  double ticks_per_second = static_cast<double>(sysconf(_SC_CLK_TCK));
  double relay_cpu = 100.0 * relay_ticks / ticks_per_second / run.options.seconds;
  double own_cpu = 100.0 * own_ticks / ticks_per_second / run.options.seconds;
  size_t received = run.latencies_us.size();
  int64_t p50 = Percentile(run.latencies_us, 0.50);
  int64_t p99 = Percentile(run.latencies_us, 0.99);
  int64_t worst = run.latencies_us.empty()
                      ? 0
                      : *std::max_element(run.latencies_us.begin(), run.latencies_us.end());
  std::printf(
      "%5d rooms  %7.0f msg/s  relay CPU %5.1f%%  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms"
      "  lost %lld  late sends %lld  load CPU %5.1f%%  opened in %.1f s  failed %d\n",
      run.rooms_ready, static_cast<double>(received) / run.options.seconds, relay_cpu, p50 / 1000.0,
      p99 / 1000.0, worst / 1000.0,
      static_cast<long long>(run.sent) - static_cast<long long>(received),
      static_cast<long long>(run.skipped), own_cpu, open_seconds, run.failed_peers);
  return run.failed_peers == 0 ? 0 : 1;
}

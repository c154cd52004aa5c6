// The Windows relay link (ws:// and wss://): WinHTTP's WebSocket on two background threads.
#include <windows.h>
#include <winhttp.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "kit/match/relay_link.h"
#include "kit/match/relay_link_state.h"
#include "kit/match/relay_protocol.h"
#include "kit/match/relay_url.h"
#include "kit/os/file.h"

namespace kit {

namespace {

constexpr DWORD kOpenStepMillis = kRelayHandshakeSeconds * 1000;
// The relay pings every few seconds: a longer silence means it is gone.
constexpr DWORD kSilenceMillis = kRelaySilenceSeconds * 1000;

using Handle = std::unique_ptr<void, decltype(&WinHttpCloseHandle)>;

// What the game's thread and the link's two threads share. The reader opens
// the WebSocket and reads; the writer sends, and gives up an opening that
// takes too long.
struct WinHttpLink {
  RelayUrl url;
  std::chrono::steady_clock::time_point open_deadline;
  std::mutex mutex;                // guards what follows, and the link's shared state
  std::condition_variable signal;  // any of what follows changed, or a message waits
  HINTERNET socket = nullptr;      // set before open, kept until both threads are done
  bool open = false;
  bool ended = false;  // the reader is done with the socket
  bool close_requested = false;
  bool finished = false;  // both threads are done
  // The game gave up waiting for this link: its threads leave the link's
  // shared state, which a newer link may own, alone.
  bool abandoned = false;
};
std::shared_ptr<WinHttpLink> current;  // the game's thread only

std::wstring Wide(const std::string& utf8) {
  std::u16string wide;
  os::Utf16FromWtf8(utf8, wide);
  return std::wstring(wide.begin(), wide.end());
}

std::string WinHttpErrorText(DWORD error) {
  switch (error) {
    case ERROR_WINHTTP_TIMEOUT:
      return "timed out";
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
      return "no such host";
    case ERROR_WINHTTP_CANNOT_CONNECT:
      return "connection refused";
    case ERROR_WINHTTP_CONNECTION_ERROR:
      return "connection reset";
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
      return "not a WebSocket server";
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
      return "the relay's certificate is not trusted here, has expired or names another host";
    default:
      return "WinHTTP error " + std::to_string(error);
  }
}

// Reports to the link's shared state unless the game has given up on this link.
template <class Report>
void Tell(WinHttpLink& link, Report report) {
  std::lock_guard lock(link.mutex);
  if (!link.abandoned) report();
}

bool OpeningGoesOn(WinHttpLink& link) {
  std::lock_guard lock(link.mutex);
  return !link.close_requested && !link.abandoned &&
         GetRelayLinkState() == RelayLinkState::kConnecting;
}

// The handles of an opening, closed in reverse order when it ends.
struct Opening {
  Handle session{nullptr, WinHttpCloseHandle};
  Handle connection{nullptr, WinHttpCloseHandle};
  Handle request{nullptr, WinHttpCloseHandle};
};

// Connects to the relay and upgrades to a WebSocket; the socket, or nothing
// with why it failed.
HINTERNET OpenWebSocket(WinHttpLink& link, Opening& opening, std::string& why) {
  const RelayUrl& url = link.url;
  auto failed = [&](const char* step) {
    DWORD error = GetLastError();
    why = error == ERROR_WINHTTP_TIMEOUT ? RelayOpenTimeout(url)
                                         : RelayFailure(url, step, WinHttpErrorText(error));
    return nullptr;
  };
  opening.session.reset(WinHttpOpen(L"fuzepop", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                    WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!opening.session) return failed("starting WinHTTP");
  WinHttpSetTimeouts(opening.session.get(), kOpenStepMillis, kOpenStepMillis, kOpenStepMillis,
                     kOpenStepMillis);
  opening.connection.reset(WinHttpConnect(opening.session.get(), Wide(url.host).c_str(),
                                          INTERNET_PORT(std::stoi(url.port)), 0));
  if (!opening.connection) return failed("connecting");
  // TLS by the system: its authorities, and the host name checked.
  opening.request.reset(WinHttpOpenRequest(
      opening.connection.get(), L"GET", Wide(url.path).c_str(), nullptr, WINHTTP_NO_REFERER,
      WINHTTP_DEFAULT_ACCEPT_TYPES, url.secure ? WINHTTP_FLAG_SECURE : 0));
  if (!opening.request) return failed("connecting");
  HINTERNET request = opening.request.get();
  if (!WinHttpSetOption(request, WINHTTP_OPTION_UPGRADE_TO_WEB_SOCKET, nullptr, 0)) {
    return failed("connecting");
  }
  if (!WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0,
                          0)) {
    return failed(url.secure ? "connecting or TLS handshake" : "connecting");
  }
  if (!OpeningGoesOn(link)) return nullptr;
  if (!WinHttpReceiveResponse(request, nullptr)) return failed("WebSocket handshake");
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
    return failed("WebSocket handshake");
  }
  if (status != HTTP_STATUS_SWITCH_PROTOCOLS) {
    why = RelayFailure(url, "WebSocket handshake", "the answer was HTTP " + std::to_string(status));
    return nullptr;
  }
  // The socket reads under the request's limit.
  DWORD silence = kSilenceMillis;
  WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_TIMEOUT, &silence, sizeof silence);
  HINTERNET socket = WinHttpWebSocketCompleteUpgrade(request, 0);
  if (socket == nullptr) return failed("WebSocket handshake");
  return socket;
}

// Reads messages, whole from their parts, until the connection ends; why it ended.
std::string ReadMessages(WinHttpLink& link) {
  std::vector<uint8_t> message;
  std::vector<uint8_t> part(kRelayMaxMessageBytes);
  for (;;) {
    DWORD got = 0;
    WINHTTP_WEB_SOCKET_BUFFER_TYPE type;
    DWORD error =
        WinHttpWebSocketReceive(link.socket, part.data(), DWORD(part.size()), &got, &type);
    if (error != NO_ERROR) return RelayFailure(link.url, "connection", WinHttpErrorText(error));
    if (type == WINHTTP_WEB_SOCKET_CLOSE_BUFFER_TYPE) return "the relay closed the connection";
    // Text is not the relay's: the link drops it, as the other links do.
    if (type == WINHTTP_WEB_SOCKET_BINARY_FRAGMENT_BUFFER_TYPE ||
        type == WINHTTP_WEB_SOCKET_BINARY_MESSAGE_BUFFER_TYPE) {
      if (message.size() + got > kRelayLinkLargestMessage) {
        return RelayFailure(link.url, "connection", "message too large");
      }
      message.insert(message.end(), part.begin(), part.begin() + got);
    }
    if (type == WINHTTP_WEB_SOCKET_BINARY_MESSAGE_BUFFER_TYPE) {
      Tell(link, [&] { PushReceivedRelayMessage(std::move(message)); });
      message.clear();
    }
  }
}

// Sends what the game queues, then closes; before that, gives up an opening
// not done in time.
void RunWriter(WinHttpLink* link) {
  std::unique_lock lock(link->mutex);
  if (!link->signal.wait_until(lock, link->open_deadline, [link] {
        return link->open || link->ended || link->close_requested;
      })) {
    if (!link->abandoned) MarkRelayLinkClosed(RelayOpenTimeout(link->url));
    return;
  }
  if (!link->open) return;
  std::vector<uint8_t> message;
  for (;;) {
    // What was sent before closing still goes out.
    if (!link->abandoned && PopOutgoingRelayMessage(message)) {
      lock.unlock();
      DWORD error =
          WinHttpWebSocketSend(link->socket, WINHTTP_WEB_SOCKET_BINARY_MESSAGE_BUFFER_TYPE,
                               message.data(), DWORD(message.size()));
      lock.lock();
      if (error != NO_ERROR) return;  // the reader meets the broken connection too
      continue;
    }
    if (link->close_requested || link->ended) break;
    link->signal.wait(lock);
  }
  if (link->ended) return;
  lock.unlock();
  // The relay answers with its own close, which ends the reader.
  WinHttpWebSocketShutdown(link->socket, WINHTTP_WEB_SOCKET_SUCCESS_CLOSE_STATUS, nullptr, 0);
}

void RunLink(std::shared_ptr<WinHttpLink> link) {
  std::thread writer(RunWriter, link.get());
  Opening opening;
  std::string why;
  Handle socket(OpenWebSocket(*link, opening, why), WinHttpCloseHandle);
  opening.request.reset();  // the socket lives on without it
  if (socket) {
    std::unique_lock lock(link->mutex);
    link->socket = socket.get();
    // A link the game closed, or gave up on, while it opened is not read:
    // the writer has already gone and would never close it.
    if (!link->abandoned && !link->close_requested) {
      MarkRelayLinkOpen();
      link->open = GetRelayLinkState() == RelayLinkState::kOpen;
    }
    link->signal.notify_all();
  }
  if (link->open) why = ReadMessages(*link);
  Tell(*link, [&] {
    MarkRelayLinkClosed(why);
    link->ended = true;
    link->signal.notify_all();
  });
  writer.join();
  socket.reset();
  std::lock_guard lock(link->mutex);
  link->finished = true;
  link->signal.notify_all();
}

}  // namespace

bool OpenRelayLink(const std::string& url) {
  std::optional<RelayUrl> parsed = BeginOpeningRelayLink(url);
  if (!parsed) return false;
  current = std::make_shared<WinHttpLink>();
  current->url = *parsed;
  current->open_deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(kRelayHandshakeSeconds);
  std::thread(RunLink, current).detach();
  return true;
}

void SendRelayMessage(const uint8_t* bytes, size_t size) {
  if (!current || !PushOutgoingRelayMessage(bytes, size)) return;
  std::lock_guard lock(current->mutex);
  current->signal.notify_all();
}

void CloseRelayLink() {
  if (!current) return;
  // A link closed by request closes without an error; one that had failed keeps its own.
  std::string error = RelayLinkError();
  {
    std::unique_lock lock(current->mutex);
    current->close_requested = true;
    current->signal.notify_all();
    if (!current->signal.wait_for(lock, kRelayLinkCloseLimit, [] { return current->finished; })) {
      // The link's thread ends by itself without it: its every wait has a limit.
      current->abandoned = true;
    }
  }
  current.reset();
  ResetRelayLinkState(RelayLinkState::kClosed, error);
}

}  // namespace kit

// The browser's relay link: the page's own WebSocket, its events filling the link's queues.
#include <emscripten/eventloop.h>
#include <emscripten/websocket.h>

#include <cstdint>

#include "kit/match/relay_link.h"
#include "kit/match/relay_link_state.h"
#include "kit/match/relay_protocol.h"
#include "kit/match/relay_url.h"

namespace kit {

namespace {

EMSCRIPTEN_WEBSOCKET_T socket = 0;
// Each opening gives up at its deadline unless it opened by then. The timeout
// is never cleared: a cleared one would keep the runtime alive for ever (the
// page would never learn that the game ended); one that fires after its
// opening is done does nothing.
int openings = 0;
std::string opening_host;

EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void*) {
  MarkRelayLinkOpen();
  return EM_TRUE;
}

EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* event, void*) {
  if (!event->isText) {
    PushReceivedRelayMessage(std::vector<uint8_t>(event->data, event->data + event->numBytes));
  }
  return EM_TRUE;
}

EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent*, void*) {
  bool was_open = GetRelayLinkState() == RelayLinkState::kOpen;
  // The browser tells a page no more than this about a connection that failed.
  MarkRelayLinkClosed(was_open ? "the relay closed the connection"
                               : "could not reach the relay at " + opening_host);
  return EM_TRUE;
}

void GiveUpOpening(void* opening) {
  if (reinterpret_cast<intptr_t>(opening) != openings ||
      GetRelayLinkState() != RelayLinkState::kConnecting)
    return;
  MarkRelayLinkClosed("no answer from the relay at " + opening_host + " within " +
                      std::to_string(kRelayHandshakeSeconds) + " s");
  emscripten_websocket_close(socket, 1000, "");
}

}  // namespace

bool OpenRelayLink(const std::string& url) {
  std::optional<RelayUrl> parsed = BeginOpeningRelayLink(url);
  if (!parsed) return false;
  EmscriptenWebSocketCreateAttributes attributes;
  emscripten_websocket_init_create_attributes(&attributes);
  attributes.url = url.c_str();
  attributes.createOnMainThread = EM_TRUE;
  EMSCRIPTEN_WEBSOCKET_T created = emscripten_websocket_new(&attributes);
  if (created <= 0) {
    ResetRelayLinkState(RelayLinkState::kClosed, "this browser cannot open " + url);
    return false;
  }
  socket = created;
  opening_host = parsed->host_header;
  emscripten_websocket_set_onopen_callback(socket, nullptr, OnOpen);
  emscripten_websocket_set_onmessage_callback(socket, nullptr, OnMessage);
  emscripten_websocket_set_onclose_callback(socket, nullptr, OnClose);
  emscripten_set_timeout(GiveUpOpening, kRelayHandshakeSeconds * 1000.0,
                         reinterpret_cast<void*>(intptr_t(++openings)));
  return true;
}

void SendRelayMessage(const uint8_t* bytes, size_t size) {
  if (socket <= 0 || GetRelayLinkState() != RelayLinkState::kOpen) return;
  emscripten_websocket_send_binary(socket, const_cast<uint8_t*>(bytes), size);
}

void CloseRelayLink() {
  if (socket <= 0) return;
  // The browser sends what was queued before it closes; nothing here waits.
  std::string error = RelayLinkError();
  emscripten_websocket_close(socket, 1000, "");
  emscripten_websocket_delete(socket);
  socket = 0;
  ResetRelayLinkState(RelayLinkState::kClosed, error);
}

}  // namespace kit

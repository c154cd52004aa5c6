// The browser's relay link: the page's own WebSocket, its events filling the link's queues.
#include <emscripten/eventloop.h>
#include <emscripten/websocket.h>

#include "kit/match/relay_link.h"
#include "kit/match/relay_link_state.h"
#include "kit/match/relay_protocol.h"
#include "kit/match/relay_url.h"

namespace kit {

namespace {

EMSCRIPTEN_WEBSOCKET_T socket = 0;
long open_deadline = 0;  // the timeout that gives up a link not open in time
std::string opening_host;

EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void*) {
  emscripten_clear_timeout(open_deadline);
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
  emscripten_clear_timeout(open_deadline);
  bool was_open = GetRelayLinkState() == RelayLinkState::kOpen;
  // The browser tells a page no more than this about a connection that failed.
  MarkRelayLinkClosed(was_open ? "the relay closed the connection"
                               : "could not reach the relay at " + opening_host);
  return EM_TRUE;
}

void GiveUpOpening(void*) {
  if (GetRelayLinkState() != RelayLinkState::kConnecting) return;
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
  open_deadline = emscripten_set_timeout(GiveUpOpening, kRelayHandshakeSeconds * 1000.0, nullptr);
  return true;
}

void SendRelayMessage(const uint8_t* bytes, size_t size) {
  if (socket <= 0 || GetRelayLinkState() != RelayLinkState::kOpen) return;
  emscripten_websocket_send_binary(socket, const_cast<uint8_t*>(bytes), size);
}

void CloseRelayLink() {
  if (socket <= 0) return;
  emscripten_clear_timeout(open_deadline);
  // The browser sends what was queued before it closes; nothing here waits.
  std::string error = RelayLinkError();
  emscripten_websocket_close(socket, 1000, "");
  emscripten_websocket_delete(socket);
  socket = 0;
  ResetRelayLinkState(RelayLinkState::kClosed, error);
}

}  // namespace kit

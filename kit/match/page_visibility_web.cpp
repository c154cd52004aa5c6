// The browser page's visibility, from its visibilitychange events.
#include <emscripten/html5.h>

#include "kit/match/page_visibility.h"

namespace kit {
namespace {

void (*visibilityChanged)(bool hidden) = nullptr;
bool listening = false;

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (visibilityChanged != nullptr) visibilityChanged(event->hidden != 0);
  return EM_FALSE;
}

}  // namespace

void WatchPageVisibility(void (*onChange)(bool hidden)) {
  visibilityChanged = onChange;
  // Listened to once and never removed: removing a listener of the page's
  // events removes every one of that kind, the window's own too.
  if (onChange == nullptr || listening) return;
  listening = true;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
}

}  // namespace kit

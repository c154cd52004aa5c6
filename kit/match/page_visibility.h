// Whether the page the game runs in is hidden: a browser tab in the
// background, whose timers the browser stops, so its partner waits for it.
#pragma once

namespace kit {

// From now on onChange(hidden) is called each time the page is hidden or shown
// again (nullptr stops it). A desktop window keeps running when covered or
// minimised, so there it is never called.
void WatchPageVisibility(void (*onChange)(bool hidden));

}  // namespace kit

// A desktop window is never a hidden page: nothing to watch.
#include "kit/match/page_visibility.h"

namespace kit {

void WatchPageVisibility(void (*)(bool)) {}

}  // namespace kit

// The session's state record.
#include "base/session_state.h"

SessionState session = {0, 0, 0, 0, {0, 0}, -1};

// One game session, as the program starts it; the folder's other pieces are
// in session/session_internal.h.
#pragma once

// Plays one game of session.side from stage 0 to game over, the end of the
// demo, Esc or a closed window. The caller checks quitRequested afterwards.
void RunSession();
// Lets go of the session's pictures, sounds and terrain picture; slots already
// empty are skipped, so it is safe after any session and at shut-down.
void ReleaseSessionAssets();

// A match as the kit lives it: what the backends call at their start, message
// pump, input reads and end, and what each backend provides for it. With no
// --host or --join every call here leaves the backend as it is, unless
// --record asks to keep a game alone or --replay to play one from a demo: it
// then runs on the same virtual clock and published input as a match, without
// a partner (the demo's input while it lasts), and a record is written at the
// end as a match's is.
//
// The match steps with the frames the game shows: at the first message pump
// after each shown frame (each Flip), frame N's input is exchanged (lockstep.h)
// and published; KeyDown, ReadAllKeys and PadState answer from it until the
// next frame's pump. The clock is the virtual one (backend/virtual_clock.h) on
// both machines, paced to real time by the SDL backend; Random is seeded from
// START. Mouse and wheel stay local: the settings overlay reaches no state
// both machines share. The local SAVE.DAT is the game's own business; the
// match writes only its record.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

// In KitInit, once the window is open: with --host or --join, connects to the
// relay and holds the start handshake, the window showing why it waits. False
// when no match could start (why was shown and printed): KitInit then fails.
bool StartMatchIfAsked();
// In KitPumpMessages, after the window's own pump (closed: the window was
// closed): exchanges the frame's input, waiting for the partner's as needed.
// True when the window was closed meanwhile.
bool MatchPump(bool closed);
// True while reads answer from the match's merged input.
bool MatchInputShared();
int MatchKeyDown(int scanCode);
void MatchReadAllKeys(unsigned char keys[256]);
int MatchPadState(int pad);
// True from a match's start to KitEnd: Millis and MicrosNow are the virtual
// clock both machines share.
bool MatchClockShared();
// What the window shows over the game's picture now ("" for nothing): the room
// code while the host waits, "Waiting for your partner…", why the match ended.
const std::string& MatchNotice();
// In KitEnd: says goodbye to the partner, writes the record, closes the link.
void EndMatch();

// ---- provided by each backend ----------------------------------------------------
// The window's own message pump; true once the window was closed.
bool BackendPumpWindow();
// Shows MatchNotice() on the window now, while the game shows no frames.
void BackendShowNotice();
// Waits this long in real time while the match waits (in a browser, the page
// gets its events meanwhile).
void BackendPause(int64_t micros);

}  // namespace kit

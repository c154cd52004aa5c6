// Types out one talk line over the frozen playfield, with fast-forward (Z or
// Enter), hiding (W), skipping (Q) and the blinking next marker.
#include "session/talk_engine.h"

#include <algorithm>

#include "base/program_state.h"
#include "base/services.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "playfield/playfield.h"
#include "session/session_internal.h"

TalkSlot talkSlots[kTalkSlotCount];
int talkSkipRequested = 0;

namespace {

constexpr int kRevealAfterMillis = 300;
constexpr int kMarkerBlinkMillis = 500;
constexpr int kRightPictureX = 320;
constexpr int kWindowY = 300;
constexpr int kMarkerX = 590;
constexpr int kMarkerY = 420;
constexpr int kSlotX = 10;
constexpr int kSlotY[kTalkSlotCount] = {312, 364, 412};

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CharacterCount(const char* text) {
  int count = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (!IsContinuationByte(*p)) ++count;
  }
  return count;
}

// Copies the first `characters` characters of text into the slot, whole
// characters only and never past the slot's end.
void ShowPrefix(TalkSlot& slot, const char* text, int characters) {
  int length = 0;
  int seen = 0;
  while (text[length] != '\0') {
    int next = length + 1;
    while (IsContinuationByte(text[next])) ++next;
    if (seen == characters || next >= kTalkSlotBytes) break;
    length = next;
    ++seen;
  }
  std::copy(text, text + length, slot.text);
  slot.text[length] = '\0';
}

int LoadIf(bool needed, const char* path) {
  return needed && path != nullptr ? LoadImage(path) : -1;
}

void DrawPicture(int x, int mode, int image) {
  if (mode == kPictureNone) return;
  if (mode == kPictureDimmed) SetBright(128, 128, 128);
  DrawImage(x, 0, image, 1);
  if (mode == kPictureDimmed) SetBright(255, 255, 255);
}

struct LinePictures {
  int leftMode, left, rightMode, right;
};

void DrawStillAndPictures(const LinePictures& pictures) {
  DrawImage(0, 0, session.frozenPlayfield, 1);
  DrawPicture(0, pictures.leftMode, pictures.left);
  DrawPicture(kRightPictureX, pictures.rightMode, pictures.right);
}

void DrawSlots(int lineNumber) {
  SetFontFace(kFontFace);
  for (int i = 0; i < lineNumber; ++i) {
    const TalkSlot& slot = talkSlots[i];
    SetFontSize(slot.fontSize);
    DrawText(kSlotX, kSlotY[i], slot.text, MakeColor(slot.r, slot.g, slot.b), 0);
  }
}

}  // namespace

void ShowTalkLine(int lineNumber, const char* text, int waitForInput, int interval, int showWindow,
                  int leftMode, const char* leftPicture, int rightMode, const char* rightPicture,
                  int fontSize, int r, int g, int b, int endOfPage) {
  PadState(1);
  PadState(2);
  lineNumber = std::clamp(lineNumber, 1, kTalkSlotCount);
  if (text == nullptr) text = "";
  TalkSlot& slot = talkSlots[lineNumber - 1];
  slot.fontSize = fontSize;
  slot.r = r;
  slot.g = g;
  slot.b = b;

  const int window = LoadIf(showWindow != 0, kTalkWindowPath);
  const LinePictures pictures{leftMode, LoadIf(leftMode != kPictureNone, leftPicture), rightMode,
                              LoadIf(rightMode != kPictureNone, rightPicture)};
  const int marker = LoadIf(endOfPage != 0, kTalkMarkerPath);

  const int characters = CharacterCount(text);
  const int start = Millis();
  int markerTime = Millis();
  int revealed = 1;
  bool done = false;
  int k = 0;
  bool markerBlink = false;
  bool hidden = false;
  while (KitPumpMessages() == 0) {
    PadState(1);
    PadState(2);
    ClearScreen();
    if (KeyDown(kKeyEscape)) {
      quitRequested = 1;
      break;
    }
    if (KeyPressedOnce(kKeyQ)) {
      talkSkipRequested = 1;
      break;
    }
    if (KeyPressedOnce(kKeyW)) hidden = !hidden;
    if (hidden) {
      // The typing waits while the player looks at the pictures.
      DrawStillAndPictures(pictures);
      PresentFrame();
      continue;
    }

    UpdateBothBombButtons();
    // One confirm per frame: it either reveals the line or, once the line is
    // done, dismisses it; a press that reveals is used up.
    bool confirm = ConfirmPressed(ConfirmRule::kSessionScreen);
    if (confirm && !done && Millis() - start > kRevealAfterMillis) {
      ShowPrefix(slot, text, characters);
      done = true;
      confirm = false;
    }

    DrawStillAndPictures(pictures);
    if (window != -1) DrawImage(0, kWindowY, window, 1);

    if (k >= interval) {
      if (revealed <= characters && !done) {
        ShowPrefix(slot, text, revealed);
        ++revealed;
      } else {
        done = true;
      }
      k = 0;
    }
    ++k;

    DrawSlots(lineNumber);

    if (endOfPage != 0 && waitForInput != 0 && done) {
      if (Millis() - markerTime > kMarkerBlinkMillis) {
        markerBlink = !markerBlink;
        markerTime = Millis();
      }
      if (!markerBlink) DrawImage(kMarkerX, kMarkerY, marker, 1);
    }

    EndScreenFrame();

    if (done && (waitForInput == 0 || confirm)) break;
  }

  ReleaseHandle(window);
  ReleaseHandle(pictures.left);
  ReleaseHandle(pictures.right);
  ReleaseHandle(marker);
  if (endOfPage != 0) ClearTalkSlots();
}

void ClearTalkSlots() {
  for (TalkSlot& slot : talkSlots) slot.text[0] = '\0';
}

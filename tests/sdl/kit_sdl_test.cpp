// The SDL kit backend under SDL's dummy video driver: start and end, the
// message pump and close, fullscreen on request, the wheel, the scan-code
// table, game pads through virtual joysticks (mapping, dead zone, hot-plug
// order), and sound with and without an audio device, music included.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/backend/sounds.h"
#include "kit/images.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "kit/sdl/fullscreen.h"
#include "kit/sdl/scancode_map.h"
#include "tests/support/sound_files.h"

namespace {

class SdlKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // CTest sets it; a direct run gets it here
    KitSetWindowTitle("ルミナスタ ボンバリオ　～体験版～");
    KitSetScreenMode(320, 240, 32, 60);
    ChangeWindowMode(1);
    KitSetRunInBackground(1);
    ASSERT_EQ(KitInit(), 0) << SDL_GetError();
  }
  void TearDown() override { EXPECT_EQ(KitEnd(), 0); }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
};

TEST_F(SdlKitTest, StartsWithAWindowOfTheConfiguredSize) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "ルミナスタ ボンバリオ　～体験版～");
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);

  DrawBox(0, 0, 320, 240, MakeColor(0x12, 0x34, 0x56), 1);
  Flip();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  Uint8 r, g, b;
  SDL_GetRGB(static_cast<Uint32*>(surface->pixels)[surface->w * 239 + 319], surface->format, &r, &g,
             &b);
  EXPECT_EQ((r << 16) | (g << 8) | b, 0x123456);

  EXPECT_GE(Millis(), 1000);
  int before = Millis();
  Sleep(20);
  EXPECT_GE(Millis() - before, 20);
  EXPECT_EQ(KitPumpMessages(), 0);
}

// A window given another size than asked (a tiling window manager) shows the
// picture scaled to fit, centred, with black bars: the 320 x 240 picture is
// green on its left half and blue on its right. It is drawn once, so the back
// buffer must keep it through each change of size, and it comes back whole at
// the size asked.
TEST_F(SdlKitTest, AWindowOfAnotherSizeShowsThePictureFittedBetweenBlackBars) {
  struct Case {
    int width, height;
    SDL_Rect fit;
  };
  const Case cases[] = {
      {640, 300, {120, 0, 400, 300}},  // wider: bars left and right
      {320, 480, {0, 120, 320, 240}},  // taller: bars above and below
      {160, 240, {0, 60, 160, 120}},   // narrower: scaled down
      {400, 300, {0, 0, 400, 300}},    // same proportions: no bars
  };
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  DrawBox(0, 0, 160, 240, MakeColor(0, 255, 0), 1);
  DrawBox(160, 0, 320, 240, MakeColor(0, 0, 255), 1);
  Flip();
  SDL_Surface* surface = nullptr;
  const auto at = [&](int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<Uint32*>(surface->pixels)[surface->pitch / 4 * y + x], surface->format,
               &r, &g, &b);
    return (r << 16) | (g << 8) | b;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    SDL_SetWindowSize(window, c.width, c.height);
    Flip();
    surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, c.width);
    const SDL_Rect& f = c.fit;
    EXPECT_EQ(at(f.x, f.y), 0x00FF00);
    EXPECT_EQ(at(f.x + f.w / 2 - 1, f.y + f.h - 1), 0x00FF00);
    EXPECT_EQ(at(f.x + f.w / 2, f.y), 0x0000FF);
    EXPECT_EQ(at(f.x + f.w - 1, f.y + f.h - 1), 0x0000FF);
    if (f.x > 0) {
      EXPECT_EQ(at(f.x - 1, 0) | at(f.x + f.w, c.height - 1), 0) << "bars left and right";
    }
    if (f.y > 0) {
      EXPECT_EQ(at(0, f.y - 1) | at(c.width - 1, f.y + f.h), 0) << "bars above and below";
    }
  }
  SDL_SetWindowSize(window, 320, 240);
  Flip();
  surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  for (int y : {0, 239}) {
    EXPECT_EQ(at(0, y) | at(159, y), 0x00FF00);
    EXPECT_EQ(at(160, y) | at(319, y), 0x0000FF);
  }
}

// ---- fullscreen ---------------------------------------------------------------------------

TEST(FullscreenPicture, WholeScalesCentredElseFittedWhereTheyLeaveMostOfTheScreenBlack) {
  const struct {
    int width, height;
    SDL_Rect place;
  } screens[] = {
      {1920, 1080, {320, 60, 1280, 960}},    // x2
      {2560, 1440, {320, 0, 1920, 1440}},    // x3
      {3840, 2160, {640, 120, 2560, 1920}},  // x4
      {1280, 1024, {0, 32, 1280, 960}},      // x2, bars above and below only
      {640, 480, {0, 0, 640, 480}},          // x1 fills it
      {800, 600, {80, 60, 640, 480}},        // x1 still covers more than half
      {1366, 768, {171, 0, 1024, 768}},      // x1 would leave 71% black: fitted
      {1280, 720, {160, 0, 960, 720}},       // fitted
      {320, 240, {0, 0, 320, 240}},          // smaller than the picture: fitted
      {400, 200, {67, 0, 266, 200}},         // smaller and wider
  };
  for (const auto& s : screens) {
    const SDL_Rect got = kit::FullscreenPictureRect(640, 480, s.width, s.height);
    EXPECT_TRUE(SDL_RectEquals(&got, &s.place)) << s.width << "x" << s.height << ": " << got.x
                                                << "," << got.y << " " << got.w << "x" << got.h;
  }
}

// The window shows picture stretched over place by the kit's sampling rule
// (destination pixel i shows source pixel (2i + 1) * size / (2 * placed size)),
// and black around it.
void ExpectWindowShows(SDL_Window* window, const kit::Surface& picture, const SDL_Rect& place) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  int wrong = 0;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      const SDL_Point at{x, y};
      uint32_t expected = 0;
      if (SDL_PointInRect(&at, &place)) {
        const int sourceX = (2 * (x - place.x) + 1) * picture.width / (2 * place.w);
        const int sourceY = (2 * (y - place.y) + 1) * picture.height / (2 * place.h);
        expected = picture.pixels[sourceY * picture.width + sourceX] & 0xFFFFFFu;
      }
      Uint8 r, g, b;
      SDL_GetRGB(static_cast<Uint32*>(surface->pixels)[surface->pitch / 4 * y + x], surface->format,
                 &r, &g, &b);
      wrong += uint32_t((r << 16) | (g << 8) | b) != expected;
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << surface->w << "x" << surface->h;
}

// The frame tail's FlipStretched draws its picture straight into the window,
// and after the first frame only the tiles that changed. Whatever changed, was
// drawn over the window or was lost by the system in between, the window
// shows exactly the picture:
// stretched x2 or x1.25, or fitted between black bars in a window of another
// size.
TEST_F(SdlKitTest, StretchedFramesShowExactlyTheirPictureThoughOnlyChangesAreDrawn) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  for (const auto& [width, height] : {std::pair{160, 120}, std::pair{256, 192}}) {
    SCOPED_TRACE(width);
    const int image = MakeImage(width, height);
    kit::Surface* picture = kit::FindImage(image);
    ASSERT_NE(picture, nullptr);
    for (size_t i = 0; i < picture->pixels.size(); ++i) picture->pixels[i] = 0xFF000000u | i;
    const auto change = [&](std::initializer_list<std::pair<int, int>> points) {
      for (const auto& [x, y] : points) picture->pixels[y * width + x] ^= 0xA5A5A5u;
    };
    const SDL_Rect whole{0, 0, 320, 240};
    FlipStretched(image);
    ExpectWindowShows(window, *picture, whole);
    change({{0, 0}, {40, 3}, {width - 1, 40}, {70, height - 1}});  // tiles apart and side by side
    FlipStretched(image);
    ExpectWindowShows(window, *picture, whole);

    DrawBox(0, 0, 320, 240, MakeColor(255, 255, 255), 1);
    Flip();  // over the window's picture: the next frame must draw it all
    FlipStretched(image);
    ExpectWindowShows(window, *picture, whole);

    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    Push(exposed);  // the system lost what was shown: the next frame draws it all
    FlipStretched(image);
    ExpectWindowShows(window, *picture, whole);

    SDL_SetWindowSize(window, 640, 300);
    FlipStretched(image);
    ExpectWindowShows(window, *picture, {120, 0, 400, 300});
    change({{width / 2, height / 2}});
    FlipStretched(image);
    ExpectWindowShows(window, *picture, {120, 0, 400, 300});
    SDL_SetWindowSize(window, 320, 240);
    FlipStretched(image);
    ExpectWindowShows(window, *picture, whole);
    ReleaseHandle(image);
  }
}

// The picture shown is every pixel of a 160 x 120 image whose pixels all
// differ: x2 in the 320 x 240 window; on the desktop, scaled by a whole number
// into the middle with black around it. Alt+Enter goes in and F11 comes back
// out, and neither key reaches the game; Enter held from before Alt asks
// nothing.
TEST_F(SdlKitTest, AltEnterAndF11ToggleFullscreenWithTheExactPictureAndKeepTheirKeys) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  const int image = MakeImage(160, 120);
  kit::Surface* pixels = kit::FindImage(image);
  ASSERT_NE(pixels, nullptr);
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) pixels->pixels[y * 160 + x] = 0xFF000000u | (x << 8) | y;
  }
  const auto expectPicture = [&](const SDL_Rect& place) {
    ExpectWindowShows(window, *pixels, place);
  };
  const auto key = [&](Uint32 type, SDL_Scancode scancode, Uint16 mod, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    Push(event);
  };
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  FlipStretched(image);
  expectPicture({0, 0, 320, 240});

  key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE);
  key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 1);
  EXPECT_EQ(KeyDown(kKeyEnter), 1);
  FlipStretched(image);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_NONE);
  Flip();

  key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
  unsigned char keys[256];
  ASSERT_EQ(ReadAllKeys(keys), 0);
  EXPECT_EQ(keys[kKeyEnter], 0);
  EXPECT_EQ(KeyDown(kKeyEnter), 0);
  FlipStretched(image);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP,
            Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  const SDL_Rect place = kit::FullscreenPictureRect(160, 120, desktop.w, desktop.h);
  ASSERT_EQ(place.w % 160, 0) << "a whole scale on " << desktop.w << "x" << desktop.h;
  expectPicture(place);
  FlipStretched(image);  // a frame that draws the picture only
  expectPicture(place);
  key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT);

  key(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NONE);
  EXPECT_EQ(KeyDown(0x57), 0);
  FlipStretched(image);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  int backX = 0, backY = 0;
  SDL_GetWindowPosition(window, &backX, &backY);
  EXPECT_EQ(backX, x);
  EXPECT_EQ(backY, y);
  expectPicture({0, 0, 320, 240});
  ReleaseHandle(image);
}

TEST_F(SdlKitTest, CloseSurvivesInputReadsAndIsReportedByThePump) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = 1;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);
  // Reads that pump events for fresh input must leave the close queued.
  unsigned char keys[256];
  KeyDown(kKeyEscape);
  ReadAllKeys(keys);
  PadState(1);
  MouseButtons();
  WheelDelta(1);
  EXPECT_EQ(KitPumpMessages(), 1);
  EXPECT_EQ(KitPumpMessages(), 1);  // stays closed
}

TEST_F(SdlKitTest, WheelNotchesAddUpAwayFromTheUser) {
  auto wheel = [](int y, Uint32 direction) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    event.wheel.direction = direction;
    return event;
  };
  Push(wheel(2, SDL_MOUSEWHEEL_NORMAL));
  Push(wheel(-1, SDL_MOUSEWHEEL_NORMAL));
  Push(wheel(3, SDL_MOUSEWHEEL_FLIPPED));  // a flipped wheel reports the other way
  EXPECT_EQ(WheelDelta(0), -2);
  Push(wheel(1, SDL_MOUSEWHEEL_NORMAL));
  EXPECT_EQ(KitPumpMessages(), 0);  // the pump keeps the notches too
  EXPECT_EQ(WheelDelta(1), -1);
  EXPECT_EQ(WheelDelta(1), 0);
}

TEST(SdlKitInit, FailsCleanlyWithoutAWindow) {
  const char* previous = getenv("SDL_VIDEODRIVER");
  std::string restore = previous != nullptr ? previous : "dummy";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  EXPECT_EQ(KitInit(), -1);
  EXPECT_NE(KitPumpMessages(), 0);  // no window: as good as closed
  Flip();
  setenv("SDL_VIDEODRIVER", restore.c_str(), 1);
  ASSERT_EQ(KitInit(), 0);  // and a later start still works
  EXPECT_EQ(KitEnd(), 0);
}

// ---- keyboard ---------------------------------------------------------------------------

TEST(ScanCodeTable, PhysicalKeysGiveTheirPcScanCodes) {
  const struct {
    SDL_Scancode sdl;
    int code;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, kKeyEscape},
      {SDL_SCANCODE_Q, kKeyQ},
      {SDL_SCANCODE_W, kKeyW},
      {SDL_SCANCODE_T, kKeyT},
      {SDL_SCANCODE_F, kKeyF},
      {SDL_SCANCODE_G, kKeyG},
      {SDL_SCANCODE_H, kKeyH},
      {SDL_SCANCODE_Z, kKeyZ},
      {SDL_SCANCODE_RETURN, kKeyEnter},
      {SDL_SCANCODE_UP, kKeyArrowUp},
      {SDL_SCANCODE_DOWN, kKeyArrowDown},
      {SDL_SCANCODE_LEFT, kKeyArrowLeft},
      {SDL_SCANCODE_RIGHT, kKeyArrowRight},
      {SDL_SCANCODE_PAGEUP, kKeyPageUp},
      {SDL_SCANCODE_PAGEDOWN, kKeyPageDown},
      {SDL_SCANCODE_KP_ENTER, 0x9C},
      {SDL_SCANCODE_1, 0x02},
      {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_A, 0x1E},
      {SDL_SCANCODE_M, 0x32},
      {SDL_SCANCODE_SPACE, 0x39},
      {SDL_SCANCODE_F1, 0x3B},
      {SDL_SCANCODE_F10, 0x44},
      {SDL_SCANCODE_F11, 0x57},
      {SDL_SCANCODE_F12, 0x58},
      {SDL_SCANCODE_LSHIFT, 0x2A},
      {SDL_SCANCODE_RCTRL, 0x9D},
      {SDL_SCANCODE_RALT, 0xB8},
      {SDL_SCANCODE_KP_7, 0x47},
      {SDL_SCANCODE_KP_DIVIDE, 0xB5},
      {SDL_SCANCODE_HOME, 0xC7},
      {SDL_SCANCODE_DELETE, 0xD3},
      {SDL_SCANCODE_BACKSLASH, 0x2B},
      {SDL_SCANCODE_NONUSHASH, 0x2B},
      {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
  };
  Uint8 state[SDL_NUM_SCANCODES] = {};
  unsigned char keys[256];
  for (const auto& c : cases) {
    state[c.sdl] = 1;
    kit::FillScanCodes(state, keys);
    for (int code = 0; code < 256; ++code) {
      EXPECT_EQ(keys[code], code == c.code ? 1 : 0) << SDL_GetScancodeName(c.sdl) << " " << code;
    }
    EXPECT_TRUE(kit::ScanCodeDown(state, c.code)) << SDL_GetScancodeName(c.sdl);
    EXPECT_FALSE(kit::ScanCodeDown(state, c.code == kKeyZ ? kKeyEnter : kKeyZ));
    state[c.sdl] = 0;
  }
}

TEST(ScanCodeTable, EachKeyGivesAtMostOneCodeAndBadCodesAreUp) {
  Uint8 state[SDL_NUM_SCANCODES] = {};
  unsigned char keys[256];
  for (int sdl = 0; sdl < SDL_NUM_SCANCODES; ++sdl) {
    state[sdl] = 1;
    kit::FillScanCodes(state, keys);
    int codes = 0;
    for (unsigned char key : keys) codes += key;
    EXPECT_LE(codes, 1) << SDL_GetScancodeName(SDL_Scancode(sdl));
    state[sdl] = 0;
  }
  std::fill(std::begin(state), std::end(state), 1);
  for (int code : {-1, 0, 256, 0x7FFFFFFF}) EXPECT_FALSE(kit::ScanCodeDown(state, code)) << code;
}

// ---- pads -------------------------------------------------------------------------------

// A virtual pad whose buttons are wired in an order of their own, registered
// through a mapping string as a pad SDL had never heard of would be.
class VirtualPad {
 public:
  enum Button { kSouth, kEast, kWest, kNorth, kUp, kDown, kLeft, kRight, kStart, kButtonCount };

  VirtualPad() {
    int index = Attach();
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    std::string mapping = std::string(guid) +
                          ",Test Pad,a:b0,b:b1,x:b2,y:b3,dpup:b4,dpdown:b5,dpleft:b6,"
                          "dpright:b7,start:b8,leftx:a0,lefty:a1,";
    EXPECT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
    // A pad is announced as a controller when it arrives, so it arrives again
    // now that its mapping is known.
    SDL_JoystickDetachVirtual(index);
    joystick_ = SDL_JoystickOpen(Attach());
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
  }
  ~VirtualPad() { Unplug(); }

  SDL_JoystickID id() const { return SDL_JoystickInstanceID(joystick_); }
  void Press(Button button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down); }
  void Stick(int x, int y) {
    SDL_JoystickSetVirtualAxis(joystick_, 0, Sint16(x));
    SDL_JoystickSetVirtualAxis(joystick_, 1, Sint16(y));
  }
  void Unplug() {
    if (joystick_ == nullptr) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }

 private:
  static int Attach() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = kButtonCount;
    desc.vendor_id = 0x1234;  // a made-up pad, so only our mapping describes it
    desc.product_id = 0x5678;
    desc.name = "Test Pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    return index;
  }

  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlKitTest, PadButtonsDpadAndStickGiveTheGameBits) {
  VirtualPad pad;
  const struct {
    const char* name;
    VirtualPad::Button button;  // kButtonCount: none
    int x, y;
    int bits;
  } cases[] = {
      {"nothing", VirtualPad::kButtonCount, 0, 0, 0},
      {"bottom face button is the bomb", VirtualPad::kSouth, 0, 0, kPadBomb},
      {"left face button", VirtualPad::kWest, 0, 0, 1 << 4},
      {"right face button", VirtualPad::kEast, 0, 0, 1 << 6},
      {"top face button", VirtualPad::kNorth, 0, 0, 1 << 7},
      {"start", VirtualPad::kStart, 0, 0, 1 << 11},
      {"d-pad up", VirtualPad::kUp, 0, 0, kPadUp},
      {"d-pad down", VirtualPad::kDown, 0, 0, kPadDown},
      {"d-pad left", VirtualPad::kLeft, 0, 0, kPadLeft},
      {"d-pad right", VirtualPad::kRight, 0, 0, kPadRight},
      {"stick full left", VirtualPad::kButtonCount, -32768, 0, kPadLeft},
      {"stick down and right", VirtualPad::kButtonCount, 20000, 32767, kPadDown | kPadRight},
      {"stick up, just past the dead zone", VirtualPad::kButtonCount, 0, -13200, kPadUp},
      {"stick resting inside the dead zone", VirtualPad::kButtonCount, 12000, -12000, 0},
      {"d-pad and stick agree", VirtualPad::kLeft, -30000, 0, kPadLeft},
  };
  for (const auto& c : cases) {
    if (c.button != VirtualPad::kButtonCount) pad.Press(c.button, true);
    pad.Stick(c.x, c.y);
    EXPECT_EQ(PadState(1), c.bits) << c.name;
    EXPECT_EQ(PadState(2), 0) << c.name;
    if (c.button != VirtualPad::kButtonCount) pad.Press(c.button, false);
    Flip();  // a press reads as down until the frame that saw it ends
  }
  pad.Stick(0, 0);
  EXPECT_EQ(PadState(1), 0);
  EXPECT_EQ(PadState(0), 0);
  EXPECT_EQ(PadState(3), 0);
}

TEST_F(SdlKitTest, PadsJoinAndLeaveInConnectionOrder) {
  // Each pad holds a different button, so the bits tell which pad is which.
  VirtualPad first, second, third;
  first.Press(VirtualPad::kSouth, true);
  second.Press(VirtualPad::kWest, true);
  third.Press(VirtualPad::kUp, true);
  EXPECT_EQ(PadState(1), kPadBomb);
  EXPECT_EQ(PadState(2), 1 << 4);

  Flip();
  first.Unplug();
  EXPECT_EQ(PadState(1), 1 << 4);
  EXPECT_EQ(PadState(2), kPadUp);

  VirtualPad fourth;  // joins behind the others
  fourth.Press(VirtualPad::kSouth, true);
  PadState(1);
  Flip();
  second.Unplug();
  EXPECT_EQ(PadState(1), kPadUp);
  EXPECT_EQ(PadState(2), kPadBomb);
  third.Unplug();
  fourth.Unplug();
  EXPECT_EQ(PadState(1), 0);
}

// Down and up between two frames' reads: SDL's state shows the key up by the
// time the game reads, yet the next frame still sees the press.
TEST_F(SdlKitTest, ATapShorterThanAFrameReadsAsDownForOneFrame) {
  VirtualPad pad;
  PadState(1);  // the pad is taken in
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event key{};
    key.type = type;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    Push(key);
  }
  for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
    SDL_Event button{};
    button.type = type;
    button.cbutton.which = pad.id();
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Push(button);
  }
  unsigned char keys[256];
  ASSERT_EQ(ReadAllKeys(keys), 0);
  EXPECT_EQ(keys[kKeyEscape], 1);
  EXPECT_EQ(KeyDown(kKeyEscape), 1);
  EXPECT_EQ(PadState(1), kPadBomb);
  Flip();
  EXPECT_EQ(KeyDown(kKeyEscape), 0);
  EXPECT_EQ(PadState(1), 0);
}

// ---- sound ------------------------------------------------------------------------------

class SdlSoundTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    previousDriver_ = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", GetParam(), 1);
    KitSetScreenMode(64, 48, 32, 60);
    ASSERT_EQ(KitInit(), 0);
    path_ = std::filesystem::temp_directory_path() /
            ("fuzepop-sdl-sound-" + std::to_string(getpid()) + ".wav");
    ASSERT_TRUE(sound_files::WriteFile(path_, sound_files::Wav({})));  // 500 ms
  }
  void TearDown() override {
    KitEnd();
    std::filesystem::remove(path_);
    setenv("SDL_AUDIODRIVER", previousDriver_.c_str(), 1);
  }

  std::string path_;
  std::string previousDriver_;
};

TEST_P(SdlSoundTest, PlaysOnTheRealClockWithOrWithoutADevice) {
  int sound = LoadSound(path_.c_str(), 3, -1);
  ASSERT_GT(sound, 0);
  SetSoundVolume(300, sound);
  PlaySound(sound, kPlayBackground, 1);
  PlaySound(sound, kPlayBackground, 1);
  EXPECT_EQ(IsSoundPlaying(sound), 1);
  Sleep(550);
  EXPECT_EQ(IsSoundPlaying(sound), 0);

  PlaySound(sound, kPlayLoop, 1);
  Sleep(550);
  EXPECT_EQ(IsSoundPlaying(sound), 1);
  StopSound(sound);
  EXPECT_EQ(IsSoundPlaying(sound), 0);

  PlaySound(sound, kPlayLoop, 1);
  EXPECT_EQ(KitLiveSoundCount(), 1);
  ReleaseHandle(sound);  // while playing
  EXPECT_EQ(KitLiveSoundCount(), 0);
  EXPECT_EQ(IsSoundPlaying(sound), 0);
  PlaySound(sound, kPlayBackground, 1);  // stale: ignored
}

// Music streams: it plays at once, follows its volume, stops, and ends when
// released. The mixer's one stream follows the music started last, so
// stopping an earlier one leaves it alone.
TEST_P(SdlSoundTest, MusicStreamsAndFollowsItsPlaysStopsAndVolume) {
  if (std::string(GetParam()) != "dummy") GTEST_SKIP() << "no mixer without a device";
  const std::string path = FUZEPOP_ASSET_DIR "/music/title.mp3";
  const int music = LoadSound(path.c_str());
  const int earlier = LoadSound(path.c_str());
  ASSERT_GT(music, 0);
  ASSERT_GT(earlier, 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);

  PlaySound(earlier, kPlayLoop, 1);
  SetSoundVolume(128, music);
  PlaySound(music, kPlayLoop, 1);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(kit::VolumeGain(128) * MIX_MAX_VOLUME));
  StopSound(earlier);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  SetSoundVolume(255, music);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
  StopSound(music);
  EXPECT_EQ(Mix_PlayingMusic(), 0);

  PlaySound(music, kPlayLoop, 1);
  ReleaseHandle(music);  // while playing
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// "dummy" opens a silent device; an unknown driver leaves the kit without one.
INSTANTIATE_TEST_SUITE_P(AudioDrivers, SdlSoundTest, ::testing::Values("dummy", "no-such-driver"));

}  // namespace

// The headless kit backend: virtual clock, scripted input, frame hook, sound
// play state on the virtual clock, and seeded random numbers. Also the sound
// length reader both backends use.
#include "kit/kit_headless.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/backend/sound_length.h"
#include "kit/kit.h"
#include "kit/os/file.h"
#include "kit/scancodes.h"
#include "tests/support/sound_files.h"

namespace {

// Each test starts from a headless reset with a 64 x 48 mode and an initialised kit; TearDown ends
// the kit and resets again, so scripted keys, hooks and clock changes never carry into the next
// test.
class HeadlessKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    KitSetScreenMode(64, 48, 32, 60);
    ASSERT_EQ(KitInit(), 0);
  }
  void TearDown() override {
    KitEnd();
    HeadlessReset();
  }
};

// ---- clock ------------------------------------------------------------------------

TEST_F(HeadlessKitTest, ClockMovesOnlyBySleepWorkTimeAndAdvance) {
  // The virtual clock starts at a nonzero value, and plain reads leave it where it is.
  int start = Millis();
  EXPECT_NE(start, 0);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(Millis(), start);  // reading does not move it

  Sleep(22);
  // Zero and negative sleeps add nothing, so the total stays at 22 ms.
  Sleep(0);
  Sleep(-5);
  EXPECT_EQ(Millis() - start, 22);
  EXPECT_EQ(HeadlessSleptMillis(), 22);

  // Each Flip now adds 10 ms of work time: two flips take the clock from 22 to 42 ms past the
  // start.
  HeadlessSetWorkMillisPerFrame(10);
  Flip();
  Flip();
  EXPECT_EQ(Millis() - start, 42);
  EXPECT_EQ(HeadlessSleptMillis(), 22);  // work time is not sleep

  HeadlessAdvanceClock(100);
  EXPECT_EQ(Millis() - start, 142);
}

TEST_F(HeadlessKitTest, BusyWaitOnTheClockEnds) {
  // A pause that polls Millis without sleeping or flipping still sees time pass.
  int start = Millis();
  // An unbounded poll must still end; HeadlessSleptMillis stays 0 afterwards, so whatever time
  // passed here is not counted as sleep.
  while (Millis() - start < 3000) {
  }
  EXPECT_GE(Millis() - start, 3000);
  EXPECT_EQ(HeadlessSleptMillis(), 0);
}

// ---- input ------------------------------------------------------------------------

TEST_F(HeadlessKitTest, ScriptedKeysReachKeyDownAndReadAllKeys) {
  HeadlessSetKey(kKeyZ, true);
  HeadlessSetKey(kKeyArrowDown, true);
  // Codes outside 0..255 are dropped both when set and when read.
  HeadlessSetKey(-1, true);  // out of range: ignored
  HeadlessSetKey(256, true);
  EXPECT_EQ(KeyDown(kKeyZ), 1);
  EXPECT_EQ(KeyDown(kKeyArrowDown), 1);
  EXPECT_EQ(KeyDown(kKeyEnter), 0);
  EXPECT_EQ(KeyDown(-1), 0);
  EXPECT_EQ(KeyDown(256), 0);

  // ReadAllKeys fills one byte per code for all 256 codes, and only the two codes set above read
  // nonzero.
  unsigned char keys[256];
  ASSERT_EQ(ReadAllKeys(keys), 0);
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(keys[code] != 0, code == kKeyZ || code == kKeyArrowDown) << code;
  }

  HeadlessSetKey(kKeyZ, false);
  Flip();  // a released key reads as up from the next frame on
  EXPECT_EQ(KeyDown(kKeyZ), 0);
  EXPECT_EQ(KeyDown(kKeyArrowDown), 1);
  // Unlike the single release above, releasing all keys shows without a Flip.
  HeadlessReleaseAllKeys();
  EXPECT_EQ(KeyDown(kKeyArrowDown), 0);

  // With reads set to fail, ReadAllKeys reports an error, and a null buffer is an error as well.
  HeadlessSetKeyReadFails(true);
  EXPECT_NE(ReadAllKeys(keys), 0);
  EXPECT_NE(ReadAllKeys(nullptr), 0);
}

// A press released before any read is seen by the next frame's reads, and
// only by that frame.
TEST_F(HeadlessKitTest, ATapShorterThanAFrameReadsAsDownForOneFrame) {
  // A tap presses and releases the key before anything in the frame reads it.
  const auto tap = [](int code) {
    HeadlessSetKey(code, true);
    HeadlessSetKey(code, false);
  };
  unsigned char keys[256];
  tap(kKeyZ);
  // In the frame of the tap, both KeyDown and ReadAllKeys see the key as down.
  EXPECT_EQ(KeyDown(kKeyZ), 1);
  ASSERT_EQ(ReadAllKeys(keys), 0);
  EXPECT_EQ(keys[kKeyZ], 1);
  Flip();
  EXPECT_EQ(KeyDown(kKeyZ), 0);

  // A tap after the frame's reads belongs to the next frame.
  EXPECT_EQ(KeyDown(kKeyEscape), 0);
  tap(kKeyEscape);
  Flip();
  EXPECT_EQ(KeyDown(kKeyEscape), 1);
  Flip();
  EXPECT_EQ(KeyDown(kKeyEscape), 0);

  // Frames that read nothing keep it until one does.
  tap(kKeyEnter);
  // Neither of these frames reads Enter, so the tap stays latched through both flips until KeyDown
  // reads it.
  Flip();
  Flip();
  EXPECT_EQ(KeyDown(kKeyEnter), 1);

  // Pad buttons latch too; directions are levels.
  HeadlessSetPad(1, kPadBomb | kPadUp);
  // After press and release, Bomb is latched while the Up level is already gone, so PadState shows
  // kPadBomb alone.
  HeadlessSetPad(1, 0);
  EXPECT_EQ(PadState(1), kPadBomb);
  Flip();
  EXPECT_EQ(PadState(1), 0);
}

TEST_F(HeadlessKitTest, ScriptedPadsMouseAndWheel) {
  HeadlessSetPad(1, kPadUp | kPadBomb);
  HeadlessSetPad(2, kPadLeft);
  HeadlessSetPad(3, kPadDown);  // there are two pads: ignored
  EXPECT_EQ(PadState(1), kPadUp | kPadBomb);
  EXPECT_EQ(PadState(2), kPadLeft);
  // Pads are numbered 1 and 2; pad 0 reads as 0, just like pad 3.
  EXPECT_EQ(PadState(0), 0);
  EXPECT_EQ(PadState(3), 0);

  HeadlessSetMouseButtons(3);
  EXPECT_EQ(MouseButtons(), 3);

  HeadlessAddWheel(2);
  HeadlessAddWheel(-5);
  EXPECT_EQ(WheelDelta(0), -3);  // peeking keeps the notches
  // WheelDelta(1) returns the summed notches, 2 - 5 = -3, and takes them, so the next read gives
  // 0.
  EXPECT_EQ(WheelDelta(1), -3);
  EXPECT_EQ(WheelDelta(1), 0);
}

// ---- frames ------------------------------------------------------------------------

TEST_F(HeadlessKitTest, FrameHookSeesEachFlipAndDrivesTheRun) {
  std::vector<int> seen;
  std::vector<uint32_t> corner;
  // The hook runs once per Flip with that Flip's frame number, and sees the pixels drawn before
  // it; a key pressed in the hook shows after that Flip returns, and closing the window makes
  // KitPumpMessages return 1.
  HeadlessSetFrameHook([&](int frame) {
    seen.push_back(frame);
    corner.push_back(HeadlessPixel(0, 0));
    if (frame == 2) HeadlessSetKey(kKeyEscape, true);
    if (frame == 3) HeadlessCloseWindow();
  });
  for (int frame = 1; frame <= 3; ++frame) {
    // MakeColor(frame, 0, 0) puts the value in the red byte: frame 1 reads back as 0x010000.
    DrawBox(0, 0, 1, 1, MakeColor(frame, 0, 0), 1);
    Flip();
    EXPECT_EQ(KeyDown(kKeyEscape), frame >= 2 ? 1 : 0);
    EXPECT_EQ(KitPumpMessages(), frame >= 3 ? 1 : 0);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(corner, (std::vector<uint32_t>{0x010000, 0x020000, 0x030000}));
  EXPECT_EQ(HeadlessFrameCount(), 3);

  int width = 0, height = 0;
  const uint32_t* pixels = HeadlessBackBuffer(&width, &height);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 48);
  EXPECT_EQ(pixels[0], 0x030000u);
  // Reads outside the 64 x 48 buffer, here x = 64 and y = -1, return 0.
  EXPECT_EQ(HeadlessPixel(64, 0), 0u);
  EXPECT_EQ(HeadlessPixel(0, -1), 0u);
}

// The hook of a FlipStretched sees the image over the whole window; the back
// buffer is then as drawn, black still pending where ClearScreen left it
// (a 2 x 2 image: each pixel becomes 32 x 24). An invalid image shows the
// back buffer itself.
TEST_F(HeadlessKitTest, FlipStretchedShowsTheImageAndLeavesTheBackBufferAsDrawn) {
  const int image = MakeImage(2, 2);
  const int red = MakeColor(255, 0, 0);
  DrawBox(0, 0, 64, 48, MakeColor(0, 0, 255), 1);
  CaptureScreen(0, 0, 1, 2, image);  // blue on the left, clear (black) on the right
  std::vector<std::vector<uint32_t>> shown;
  HeadlessSetFrameHook([&](int) {
    // Worked case: each of the 2 x 2 image's pixels covers 32 x 24 of the window, so (31, 47) and
    // (5, 5) fall in the blue left column and (32, 0) in the black right one.
    shown.push_back({HeadlessPixel(31, 47), HeadlessPixel(32, 0), HeadlessPixel(5, 5)});
  });
  for (int frame = 0; frame < 2; ++frame) {
    ClearScreen();
    DrawBox(5, 5, 6, 6, red, 1);
    FlipStretched(image);
    EXPECT_EQ(HeadlessPixel(5, 5), 0xFF0000u);
    // The corners are still black from ClearScreen, with the red box at (5, 5) as the only drawing
    // left.
    EXPECT_EQ(HeadlessPixel(0, 0) | HeadlessPixel(63, 47), 0u);
  }
  // With no valid image, the hook sees the back buffer: black at (31, 47) and (32, 0), red at (5,
  // 5).
  FlipStretched(-1);
  ReleaseHandle(image);
  using Frames = std::vector<std::vector<uint32_t>>;
  EXPECT_EQ(shown, (Frames{{0xFFu, 0u, 0xFFu}, {0xFFu, 0u, 0xFFu}, {0u, 0u, 0xFF0000u}}));
}

TEST_F(HeadlessKitTest, HookMayClearItself) {
  int calls = 0;
  HeadlessSetFrameHook([&](int) {
    ++calls;
    // Clearing the hook from inside itself takes effect at once, so the second Flip calls nothing.
    HeadlessSetFrameHook(nullptr);
  });
  Flip();
  Flip();
  EXPECT_EQ(calls, 1);
}

TEST_F(HeadlessKitTest, ResetPutsEverythingBack) {
  int start = Millis();
  std::vector<int> before;
  // SetUp's reset already set the default seed, so these draws are the default sequence that the
  // reset below must bring back.
  for (int i = 0; i < 5; ++i) before.push_back(Random(1000));
  HeadlessSetWorkMillisPerFrame(7);
  // The hook fails the test if the Flip after the reset still calls it.
  HeadlessSetFrameHook([](int) { FAIL() << "the hook outlived the reset"; });
  HeadlessSetKey(kKeyQ, true);
  HeadlessSetPad(2, kPadBomb);
  HeadlessSetMouseButtons(1);
  HeadlessAddWheel(4);
  HeadlessCloseWindow();
  Sleep(50);

  HeadlessReset();
  Flip();
  // The reset puts the clock back to its start value, undoing the 50 ms sleep.
  EXPECT_EQ(Millis(), start);  // no work time, no sleep
  EXPECT_EQ(HeadlessSleptMillis(), 0);
  // The frame count restarts, so the one Flip after the reset makes it 1.
  EXPECT_EQ(HeadlessFrameCount(), 1);
  EXPECT_EQ(KeyDown(kKeyQ), 0);
  EXPECT_EQ(PadState(2), 0);
  EXPECT_EQ(MouseButtons(), 0);
  EXPECT_EQ(WheelDelta(1), 0);
  EXPECT_EQ(KitPumpMessages(), 0);
  std::vector<int> after;
  for (int i = 0; i < 5; ++i) after.push_back(Random(1000));
  EXPECT_EQ(after, before);  // the default seed again
}

// Uses no fixture because KitInit must fail here; a reset clears the planned failure, so the next
// KitInit succeeds.
TEST(HeadlessKitInit, PlannedFailure) {
  HeadlessReset();
  HeadlessSetInitFails(true);
  EXPECT_LT(KitInit(), 0);
  HeadlessReset();
  EXPECT_EQ(KitInit(), 0);
  KitEnd();
}

TEST_F(HeadlessKitTest, SavesTheFrameAsPng) {
  DrawBox(0, 0, 64, 48, MakeColor(10, 20, 30), 1);
  std::string path =
      os::Utf8FromPath(std::filesystem::temp_directory_path() / "fuzepop-headless-frame.png");
  ASSERT_TRUE(HeadlessSavePng(path.c_str()));
  int image = LoadImage(path.c_str());
  int width = 0, height = 0;
  ASSERT_EQ(GetImageSize(image, &width, &height), 0);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 48);
  ClearScreen();
  DrawImage(0, 0, image, 0);
  // The frame read back from the PNG keeps the drawn colour exactly: MakeColor(10, 20, 30) is
  // 0x0A141E.
  EXPECT_EQ(HeadlessPixel(63, 47), 0x0A141Eu);
  ReleaseHandle(image);
  std::filesystem::remove(path);
  // A path inside a directory that does not exist gives false.
  EXPECT_FALSE(HeadlessSavePng("/nonexistent-dir/frame.png"));
}

// ---- chance ---------------------------------------------------------------------------

TEST_F(HeadlessKitTest, RandomCoversTheInclusiveRangeEvenly) {
  // A fixed seed makes the counts, and so the chi-square, the same on every run.
  HeadlessSetSeed(12345);
  constexpr int kDraws = 60000;
  int counts[6] = {};
  for (int i = 0; i < kDraws; ++i) {
    int value = Random(5);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 5);
    ++counts[value];
  }
  // Chi-square with 5 degrees of freedom; 20.5 is the 0.1% tail.
  double expected = kDraws / 6.0, chiSquare = 0;
  for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
  EXPECT_LT(chiSquare, 20.5);

  // Any bound of 0 or below gives 0, and INT_MAX as the bound still gives only values that are not
  // negative.
  for (int n : {0, -1, INT_MIN}) EXPECT_EQ(Random(n), 0) << n;
  for (int i = 0; i < 100; ++i) {
    int value = Random(INT_MAX);
    ASSERT_GE(value, 0);
  }

  HeadlessSetSeed(99);
  int first = Random(1 << 30);
  HeadlessSetSeed(99);
  EXPECT_EQ(Random(1 << 30), first);
}

// ---- sound lengths ------------------------------------------------------------------------

TEST(SoundLength, WavAndMp3Files) {
  using namespace sound_files;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int millis;
  };
  std::vector<uint8_t> cut = Wav({.frames = 800});
  // Dropping the last 400 bytes halves this 800-frame file from 100 ms to 50 ms, so the length
  // follows the bytes that are actually there.
  cut.resize(cut.size() - 400);
  std::vector<uint8_t> noFormat = Wav({});
  // Offset 12 of a RIFF WAVE file is the first chunk's id, so "junk" replaces the format chunk's
  // id.
  std::copy_n("junk", 4, noFormat.begin() + 12);
  // Worked numbers: 22050 stereo frames at 44100 Hz give 500 ms; 100 MPEG-1 layer III frames of
  // 1152 samples at 44100 Hz give 115200 / 44100 = 2612 ms; trimming 576 + 576 samples leaves
  // 114048 samples, or 2586 ms; 50 MPEG-2 frames of 576 samples at 22050 Hz give 1306 ms; one
  // frame gives 26 ms. The oversized data size is held to the 800 frames present, giving 100 ms.
  const Case cases[] = {
      {"8-bit mono", Wav({.sampleRate = 8000, .frames = 4000}), 500},
      {"16-bit stereo after an odd chunk",
       Wav({.sampleRate = 44100,
            .channels = 2,
            .bitsPerSample = 16,
            .frames = 22050,
            .extraChunkFirst = true}),
       500},
      {"data size larger than the file", Wav({.frames = 800, .declaredDataBytes = 0xFFFFFFFF}),
       100},
      {"cut short", cut, 50},
      {"no format chunk", noFormat, -1},
      {"MPEG-1 layer III", Mp3({.frames = 100}), 2612},
      {"tag and info frame", Mp3({.frames = 100, .id3Tag = true, .infoFrame = true}), 2612},
      {"encoder delay and padding trimmed",
       Mp3({.frames = 100, .infoFrame = true, .delay = 576, .padding = 576}), 2586},
      {"MPEG-2 layer III 22050 Hz",
       Mp3({.header1 = 0xF3, .header2 = 0x80, .frameBytes = 208, .frames = 50}), 1306},
      {"one frame", Mp3({.frames = 1}), 26},
      {"text", {'h', 'e', 'l', 'l', 'o', 0xFF, 0xFB, 0x90}, -1},
      {"empty", {}, -1},
  };
  for (const Case& c : cases) {
    // SoundLengthMillis reads raw bytes and gives -1 for anything it cannot time.
    EXPECT_EQ(kit::SoundLengthMillis(c.bytes.data(), c.bytes.size()), c.millis) << c.name;
  }
}

// ---- sounds on the virtual clock ------------------------------------------------------------

class HeadlessSoundTest : public HeadlessKitTest {
 protected:
  void SetUp() override {
    HeadlessKitTest::SetUp();
    // The process id in the directory name keeps test processes that run at the same time apart.
    dir_ = std::filesystem::temp_directory_path() / ("fuzepop-sound-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    // 500 ms
    ASSERT_TRUE(sound_files::WriteFile(Path("half.wav"), sound_files::Wav({})));
    ASSERT_TRUE(sound_files::WriteFile(Path("music.mp3"), sound_files::Mp3({})));
  }
  void TearDown() override {
    HeadlessKitTest::TearDown();
    // The kit is ended before its sound files are removed.
    std::filesystem::remove_all(dir_);
  }
  // Gives the full path of a file in this test's directory.
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(HeadlessSoundTest, OnceEndsAfterItsLengthLoopGoesOnStopStops) {
  int once = LoadSound(Path("half.wav").c_str());
  int music = LoadSound(Path("music.mp3").c_str());
  ASSERT_GT(once, 0);
  ASSERT_GT(music, 0);
  EXPECT_EQ(KitLiveSoundCount(), 2);
  EXPECT_EQ(IsSoundPlaying(once), 0);

  PlaySound(once, kPlayBackground);
  PlaySound(music, kPlayLoop);
  // A background play ends exactly at its length: still playing at 499 ms, stopped at 500 ms.
  Sleep(499);
  EXPECT_EQ(IsSoundPlaying(once), 1);
  Sleep(1);
  EXPECT_EQ(IsSoundPlaying(once), 0);
  // After ten seconds the loop still plays, and StopSound ends it at once.
  Sleep(10000);
  EXPECT_EQ(IsSoundPlaying(music), 1);
  StopSound(music);
  EXPECT_EQ(IsSoundPlaying(music), 0);

  ReleaseHandle(once);
  ReleaseHandle(music);
  EXPECT_EQ(KitLiveSoundCount(), 0);
}

TEST_F(HeadlessSoundTest, ThreeVoicesAndFromTop) {
  // Asks for three voices, so each of the three overlapping plays below keeps its own 500 ms.
  int sound = LoadSound(Path("half.wav").c_str(), 3, -1);
  // Three overlapping plays each run their own 500 ms.
  PlaySound(sound, kPlayBackground);
  Sleep(200);
  PlaySound(sound, kPlayBackground);
  Sleep(200);
  PlaySound(sound, kPlayBackground);
  Sleep(200);  // t = 600: the first ended, the others run until 700 and 900
  EXPECT_EQ(IsSoundPlaying(sound), 1);
  Sleep(250);  // t = 850
  EXPECT_EQ(IsSoundPlaying(sound), 1);
  Sleep(50);  // t = 900
  EXPECT_EQ(IsSoundPlaying(sound), 0);

  // A fourth play while three run restarts the oldest from the top.
  PlaySound(sound, kPlayBackground);
  PlaySound(sound, kPlayBackground);
  PlaySound(sound, kPlayBackground);
  // All three start at t = 0 and end at 500; the fourth play at t = 300 restarts one of them,
  // which then runs until 800.
  Sleep(300);
  PlaySound(sound, kPlayBackground);
  Sleep(300);  // the restarted voice runs until 800 ms after the first three
  EXPECT_EQ(IsSoundPlaying(sound), 1);
  Sleep(200);
  EXPECT_EQ(IsSoundPlaying(sound), 0);

  // Not from the top: a playing sound goes on, a silent one starts.
  PlaySound(sound, kPlayBackground, 0);
  PlaySound(sound, kPlayBackground, 0);
  // Worked count: 3 overlapping plays, 3 together, 1 restart and 1 start give 8.
  EXPECT_EQ(HeadlessSoundStartCount(sound), 8);
  ReleaseHandle(sound);
}

TEST_F(HeadlessSoundTest, SingleBufferRestartsItsOneVoice) {
  int sound = LoadSound(Path("half.wav").c_str(), 1);
  PlaySound(sound, kPlayBackground);
  Sleep(400);
  PlaySound(sound, kPlayBackground);  // restart: plays until 900
  Sleep(400);
  // At t = 800 the restarted voice still plays; it ends at 900.
  EXPECT_EQ(IsSoundPlaying(sound), 1);
  Sleep(100);
  EXPECT_EQ(IsSoundPlaying(sound), 0);
  ReleaseHandle(sound);
}

TEST_F(HeadlessSoundTest, VolumeClampsAndBadHandlesAreIgnored) {
  int sound = LoadSound(Path("half.wav").c_str());
  // Each pair is the asked volume and the one stored: values are held to 0..255.
  const int cases[][2] = {{128, 128}, {0, 0}, {255, 255}, {-40, 0}, {300, 255}};
  for (const auto& c : cases) {
    SetSoundVolume(c[0], sound);
    EXPECT_EQ(HeadlessSoundVolume(sound), c[1]) << c[0];
  }

  // A missing file, a file that is not sound and a null path each give -1.
  EXPECT_EQ(LoadSound(Path("missing.wav").c_str()), -1);
  ASSERT_TRUE(sound_files::WriteFile(Path("text.wav"), {'n', 'o', 'p', 'e'}));
  EXPECT_EQ(LoadSound(Path("text.wav").c_str()), -1);
  EXPECT_EQ(LoadSound(nullptr), -1);

  ReleaseHandle(sound);
  int stale = sound;
  // The new load gets a handle different from the released one, even if it reuses its slot.
  int fresh = LoadSound(Path("half.wav").c_str());
  EXPECT_NE(fresh, stale);
  // Every call on the released handle, on 0, on -1 and on 12345 must do nothing and report nothing
  // live.
  for (int bad : {stale, 0, -1, 12345}) {
    PlaySound(bad, kPlayLoop);
    SetSoundVolume(10, bad);
    StopSound(bad);
    ReleaseHandle(bad);
    EXPECT_EQ(IsSoundPlaying(bad), 0);
    EXPECT_EQ(HeadlessSoundVolume(bad), -1);
  }
  EXPECT_EQ(IsSoundPlaying(fresh), 0);
  // The fresh sound keeps the volume of 255 it loaded with, so the volume set on the bad handles
  // never reached it.
  EXPECT_EQ(HeadlessSoundVolume(fresh), 255);
  EXPECT_EQ(KitLiveSoundCount(), 1);
  ReleaseHandle(fresh);
}

TEST_F(HeadlessSoundTest, ResetStopsSoundsAndKitEndReleasesThem) {
  int music = LoadSound(Path("music.mp3").c_str());
  PlaySound(music, kPlayLoop);
  // A reset stops playback but keeps the sound loaded; only KitEnd releases it.
  HeadlessReset();
  EXPECT_EQ(IsSoundPlaying(music), 0);
  EXPECT_EQ(KitLiveSoundCount(), 1);
  KitEnd();
  EXPECT_EQ(KitLiveSoundCount(), 0);
  // The kit is started again so that TearDown's KitEnd runs on a live kit.
  EXPECT_EQ(KitInit(), 0);
}

}  // namespace

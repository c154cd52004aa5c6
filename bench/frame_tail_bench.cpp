// The frame tail's picture work at both window sizes: make a 640 x 480 image,
// capture the top-left of the back buffer into it, stretch it opaque over the
// whole buffer, release it. Measured in the same run against SDL_SoftStretch
// of the same picture and against a plain copy of the output's size; and what
// the window's present costs for a frame of play, where a few tiles change.
// Goal at both sizes (x2 and x1.25): our stretch within twice the copy and
// at least three times as fast as SDL_SoftStretch.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/shown_picture.h"

namespace {

constexpr int kLogicalWidth = 640;
constexpr int kLogicalHeight = 480;

// A picture that changes every pixel, so no copy can cheat on runs.
uint32_t TestColour(int x, int y) {
  return static_cast<uint32_t>((x * 7) & 0xFF) << 16 | static_cast<uint32_t>((y * 5) & 0xFF) << 8 |
         static_cast<uint32_t>((x ^ y) & 0xFF);
}

void StartKit(int width, int height) {
  KitSetScreenMode(width, height, 32, 60);
  kit::CoreInit();
  kit::BackBuffer& screen = kit::backBuffer();
  for (int y = 0; y < kLogicalHeight; ++y) {
    for (int x = 0; x < kLogicalWidth; ++x) screen.pixels[y * screen.width + x] = TestColour(x, y);
  }
}

void BM_FrameTail(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  StartKit(width, height);
  for (auto _ : state) {
    int frameImage = MakeImage(kLogicalWidth, kLogicalHeight, 0);
    CaptureScreen(0, 0, kLogicalWidth, kLogicalHeight, frameImage, 1);
    DrawImageStretched(0, 0, width, height, frameImage, 0);
    ReleaseHandle(frameImage);
    benchmark::ClobberMemory();
  }
  kit::CoreEnd();
}

// The stretch alone, from an image made once.
void BM_KitStretch(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  StartKit(width, height);
  int frameImage = MakeImage(kLogicalWidth, kLogicalHeight, 0);
  CaptureScreen(0, 0, kLogicalWidth, kLogicalHeight, frameImage, 1);
  for (auto _ : state) {
    DrawImageStretched(0, 0, width, height, frameImage, 0);
    benchmark::ClobberMemory();
  }
  kit::CoreEnd();
}

// The window's present of a picture in which 24 tiles along two rows changed
// (four sprites that moved, and the status line): the comparison with the
// kept picture and the stretch of the changed tiles onto the window's pixels.
void BM_WindowPresentOfPlay(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  kit::Surface picture;
  picture.width = kLogicalWidth;
  picture.height = kLogicalHeight;
  for (int y = 0; y < kLogicalHeight; ++y) {
    for (int x = 0; x < kLogicalWidth; ++x) picture.pixels.push_back(TestColour(x, y));
  }
  std::vector<uint32_t> windowPixels(static_cast<size_t>(width) * height);
  const kit::BackBuffer window{width, height, windowPixels};
  kit::ShownPicture shown;
  std::vector<kit::PixelRect> drawn;
  uint32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int x = 0; x < kLogicalWidth; x += 160) picture.pixels[200 * kLogicalWidth + x] = frame;
    for (int x = 0; x < kLogicalWidth; x += 32) picture.pixels[470 * kLogicalWidth + x] = frame;
    drawn.clear();
    kit::StretchPartsOnto(window, {0, 0, width, height}, picture, shown.TakeChanges(picture),
                          drawn);
    benchmark::ClobberMemory();
  }
}

void BM_SdlSoftStretch(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  for (int y = 0; y < kLogicalHeight; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(source->pixels) + y * source->pitch);
    for (int x = 0; x < kLogicalWidth; ++x) row[x] = TestColour(x, y);
  }
  for (auto _ : state) {
    SDL_SoftStretch(source, nullptr, target, nullptr);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(target);
  SDL_FreeSurface(source);
}

void BM_CopyOfOutputSize(benchmark::State& state) {
  const size_t pixels = static_cast<size_t>(state.range(0)) * state.range(1);
  std::vector<uint32_t> from(pixels, 0x123456);
  std::vector<uint32_t> to(pixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), pixels * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}

void WindowSizes(benchmark::internal::Benchmark* bench) {
  bench->Args({1280, 960})->Args({800, 600})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_FrameTail)->Apply(WindowSizes);
BENCHMARK(BM_KitStretch)->Apply(WindowSizes);
BENCHMARK(BM_WindowPresentOfPlay)->Apply(WindowSizes);
BENCHMARK(BM_SdlSoftStretch)->Apply(WindowSizes);
BENCHMARK(BM_CopyOfOutputSize)->Apply(WindowSizes);

}  // namespace

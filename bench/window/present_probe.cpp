// The game in a real window with every present timed: the program is the
// game itself, linked so that each window-surface update passes through the
// wrapper below. SIGUSR1 starts recording and a second SIGUSR1 stops it; at
// exit the intervals between recorded presents and the process's CPU use
// over them are printed.
// Usage: fuzepop_present_probe 1280|800  (run in the asset folder)
#include <SDL2/SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/app_state.h"

namespace {

volatile std::sig_atomic_t recording = 0;
volatile std::sig_atomic_t stopped = 0;

void ToggleRecording(int) {
  if (recording == 0 && stopped == 0) {
    recording = 1;
  } else {
    recording = 0;
    stopped = 1;
  }
}

struct Present {
  double wallMillis;
  double cpuMillis;
};
std::vector<Present> presents;

double ClockMillis(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void PrintFigures(int width) {
  if (presents.size() < 3) {
    std::printf("fuzepop-%d: too few presents recorded (%zu)\n", width, presents.size());
    return;
  }
  std::vector<double> intervals;
  for (size_t i = 1; i < presents.size(); ++i)
    intervals.push_back(presents[i].wallMillis - presents[i - 1].wallMillis);
  double sum = 0;
  for (double v : intervals) sum += v;
  const double mean = sum / double(intervals.size());
  double squares = 0;
  for (double v : intervals) squares += (v - mean) * (v - mean);
  const double deviation = std::sqrt(squares / double(intervals.size()));
  // Percentiles tell a steady pace disturbed by a few stalls (a busy
  // machine) from one that wobbles all along.
  std::vector<double> sorted = intervals;
  std::sort(sorted.begin(), sorted.end());
  const auto percentile = [&](double p) { return sorted[size_t(p * double(sorted.size() - 1))]; };
  const double wall = presents.back().wallMillis - presents.front().wallMillis;
  const double cpu = presents.back().cpuMillis - presents.front().cpuMillis;
  std::printf(
      "fuzepop-%d: %zu intervals  mean %.3f ms  std dev %.3f ms  min %.3f ms  max %.3f ms  "
      "p1 %.3f  p50 %.3f  p99 %.3f ms  CPU %.2f %% of one core\n",
      width, intervals.size(), mean, deviation, sorted.front(), sorted.back(), percentile(0.01),
      percentile(0.5), percentile(0.99), 100.0 * cpu / wall);
}

}  // namespace

extern "C" int __real_SDL_UpdateWindowSurface(SDL_Window* window);

extern "C" int __wrap_SDL_UpdateWindowSurface(SDL_Window* window) {
  const int result = __real_SDL_UpdateWindowSurface(window);
  if (recording != 0) {
    presents.push_back(
        {ClockMillis(CLOCK_MONOTONIC), ClockMillis(CLOCK_PROCESS_CPUTIME_ID)});
  }
  return result;
}

int main(int argc, char** argv) {
  const int width = argc > 1 ? std::atoi(argv[1]) : 1280;
  if (width != 1280 && width != 800) {
    std::fprintf(stderr, "usage: %s 1280|800\n", argv[0]);
    return 2;
  }
  presents.reserve(1 << 16);
  std::signal(SIGUSR1, ToggleRecording);
  const int result = GameMain(width, width * 3 / 4);
  PrintFigures(width);
  return result;
}

// The game in a real window with every present timed: the program is the
// game itself, linked so that each window-surface update (whole, or the
// picture's rectangle only while fullscreen) and each of the game thread's
// sleeps to a deadline pass through the wrappers below (the sleeps tell our
// pacing apart from the X server's delays). SIGUSR1 starts recording and a second
// SIGUSR1 stops it; at exit the intervals between recorded presents (on
// screen, and handed over to the X server), the process's CPU use over them
// and the game thread's CPU per frame are printed. Each SIGUSR2 marks that a
// screen change is coming: at exit the largest interval between presents
// from one mark to the next, and the game thread's CPU time in it, is
// printed under the change's label (the first change, to the title, runs
// from the first present to the first mark). Screens that take a whole stage
// to reach are asked for: SIGRTMIN clears the stage in play (every enemy
// gone), and SIGRTMIN+1 makes it the last stage first, so that the ending
// follows the clear.
// Usage: fuzepop_present_probe 1280|800 [label of each screen change...]
//        [-- match options, as the game takes them: --host, --join CODE, --relay URL]
// (run in the asset folder)
#include <SDL2/SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/session_state.h"
#include "kit/kit.h"
#include "playfield/records.h"
#include "program/game_main.h"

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
  double cpuMillis;        // the whole process's
  double threadCpuMillis;  // the game thread's alone (presents come from it)
  double updateMillis;     // how long the window update itself took
};
std::vector<Present> presents;

// Every present since the start: when, on the wall clock, and the game
// thread's CPU time then (on a busy machine the wall clock also counts the
// waits for a core).
struct PresentTime {
  double wallMillis;
  double threadCpuMillis;
};
std::vector<PresentTime> presentTimes;
// Screen-change marks since the start, on the wall clock.
constexpr size_t kMaxMarks = 64;
double markTimes[kMaxMarks];
volatile std::sig_atomic_t markCount = 0;

// Asked for by signal, carried out on the game thread at its next present.
volatile std::sig_atomic_t clearAsked = 0;
volatile std::sig_atomic_t lastStageAsked = 0;

void AskForClear(int) { clearAsked = 1; }

void AskForEnding(int) {
  lastStageAsked = 1;
  clearAsked = 1;
}

void CarryOutAskedChanges() {
  if (lastStageAsked != 0) session.stageIndex = kLastStageIndex;
  if (clearAsked != 0) {
    for (int kind = 1; kind <= kEnemyKinds; ++kind) {
      for (EnemyEntry& enemy : enemies[kind]) enemy.alive = 0;
    }
  }
  lastStageAsked = 0;
  clearAsked = 0;
}

// The game thread's sleeps: when each woke, and how late against the moment asked.
struct Wait {
  double endMillis;
  double lateMicros;
};
std::vector<Wait> waits;

double ClockMillis(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void MarkScreenChange(int) {
  if (markCount < std::sig_atomic_t(kMaxMarks)) {
    markTimes[markCount] = ClockMillis(CLOCK_MONOTONIC);  // clock_gettime is signal-safe
    markCount = markCount + 1;
  }
}

struct Figures {
  size_t count;
  double mean, deviation, low, high, p1, p50, p99;
};

Figures Summarise(std::vector<double> intervals) {
  double sum = 0;
  for (double v : intervals) sum += v;
  const double mean = sum / double(intervals.size());
  double squares = 0;
  for (double v : intervals) squares += (v - mean) * (v - mean);
  std::sort(intervals.begin(), intervals.end());
  const auto percentile = [&](double p) {
    return intervals[size_t(p * double(intervals.size() - 1))];
  };
  return {intervals.size(),
          mean,
          std::sqrt(squares / double(intervals.size())),
          intervals.front(),
          intervals.back(),
          percentile(0.01),
          percentile(0.5),
          percentile(0.99)};
}

void PrintLine(const char* what, const Figures& f) {
  std::printf(
      "  %s: %zu times  mean %.3f ms  std dev %.3f ms  min %.3f  max %.3f  p1 %.3f  "
      "p50 %.3f  p99 %.3f ms\n",
      what, f.count, f.mean, f.deviation, f.low, f.high, f.p1, f.p50, f.p99);
}

// A window update slower than this waited on a busy X server.
constexpr double kStalledUpdateMillis = 5.0;

void PrintFigures(int width) {
  if (presents.size() < 3) {
    std::printf("fuzepop-%d: too few presents recorded (%zu)\n", width, presents.size());
    return;
  }
  // Interval i ends at present i. A stalled update makes its own interval
  // long and the next one short (the late frame gives nothing back), so the
  // steady figures leave out both.
  std::vector<double> all, steady, updates, handOvers;
  for (const Present& present : presents) updates.push_back(present.updateMillis);
  size_t stalls = 0;
  for (size_t i = 1; i < presents.size(); ++i) {
    const double interval = presents[i].wallMillis - presents[i - 1].wallMillis;
    all.push_back(interval);
    // When the game handed each frame to the window system, before the
    // system's own time to put it on screen.
    handOvers.push_back(interval - presents[i].updateMillis + presents[i - 1].updateMillis);
    const bool stalled = presents[i].updateMillis > kStalledUpdateMillis;
    stalls += stalled;
    if (!stalled && presents[i - 1].updateMillis <= kStalledUpdateMillis)
      steady.push_back(interval);
  }
  const double wall = presents.back().wallMillis - presents.front().wallMillis;
  const double cpu = presents.back().cpuMillis - presents.front().cpuMillis;
  std::printf("fuzepop-%d: CPU %.2f %% of one core over %.1f s; %zu window updates over %.0f ms\n",
              width, 100.0 * cpu / wall, wall / 1000, stalls, kStalledUpdateMillis);
  // The game thread's CPU per frame: its median is little moved by bursts
  // of load from elsewhere on the machine, which the mean above takes in.
  std::vector<double> frameCpu;
  for (size_t i = 1; i < presents.size(); ++i)
    frameCpu.push_back(presents[i].threadCpuMillis - presents[i - 1].threadCpuMillis);
  const Figures game = Summarise(frameCpu);
  std::printf("  game thread CPU per frame: median %.3f ms (%.2f %% of 32 ms), mean %.3f ms\n",
              game.p50, 100.0 * game.p50 / 32.0, game.mean);
  PrintLine("all presents   ", Summarise(all));
  if (!steady.empty()) PrintLine("steady presents", Summarise(steady));
  PrintLine("hand-overs     ", Summarise(handOvers));
  PrintLine("window updates ", Summarise(updates));
  if (waits.size() < 3) return;
  std::vector<double> frameEnds, lateness;
  for (size_t i = 1; i < waits.size(); ++i)
    frameEnds.push_back(waits[i].endMillis - waits[i - 1].endMillis);
  for (const Wait& wait : waits) lateness.push_back(wait.lateMicros / 1000);
  PrintLine("sleep ends     ", Summarise(frameEnds));
  PrintLine("wake lateness  ", Summarise(lateness));
}

// The largest interval between presents in each stretch between marks, and
// the game thread's CPU time in it, under the labels given on the command line.
void PrintScreenChanges(int width, char** labels, int labelCount) {
  if (presentTimes.size() < 2) return;
  std::printf("fuzepop-%d: largest interval between presents at each screen change\n", width);
  for (int change = 0; change <= int(markCount); ++change) {
    const double from = change == 0 ? presentTimes.front().wallMillis : markTimes[change - 1];
    const double to = change < int(markCount) ? markTimes[change] : presentTimes.back().wallMillis;
    double largest = 0, busy = 0, at = 0;
    for (size_t i = 1; i < presentTimes.size(); ++i) {
      const PresentTime& end = presentTimes[i];
      if (end.wallMillis <= from || end.wallMillis > to) continue;
      const double interval = end.wallMillis - presentTimes[i - 1].wallMillis;
      if (interval <= largest) continue;
      largest = interval;
      busy = end.threadCpuMillis - presentTimes[i - 1].threadCpuMillis;
      at = end.wallMillis - from;
    }
    std::printf("  %-28s %7.1f ms, game thread busy %6.1f ms  (%.1f s after the mark)\n",
                change < labelCount ? labels[change] : "(unlabelled)", largest, busy, at / 1000);
  }
}

void RecordPresent(double start) {
  CarryOutAskedChanges();
  const double now = ClockMillis(CLOCK_MONOTONIC);
  const double threadCpu = ClockMillis(CLOCK_THREAD_CPUTIME_ID);
  presentTimes.push_back({now, threadCpu});
  if (recording != 0) {
    presents.push_back({now, ClockMillis(CLOCK_PROCESS_CPUTIME_ID), threadCpu, now - start});
  }
}

}  // namespace

extern "C" int __real_SDL_UpdateWindowSurface(SDL_Window* window);

extern "C" int __wrap_SDL_UpdateWindowSurface(SDL_Window* window) {
  const double start = ClockMillis(CLOCK_MONOTONIC);
  const int result = __real_SDL_UpdateWindowSurface(window);
  RecordPresent(start);
  return result;
}

extern "C" int __real_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects,
                                                   int count);

extern "C" int __wrap_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects,
                                                   int count) {
  const double start = ClockMillis(CLOCK_MONOTONIC);
  const int result = __real_SDL_UpdateWindowSurfaceRects(window, rects, count);
  RecordPresent(start);
  return result;
}

// The frame tail's wait: the kit sleeps to an absolute deadline with
// clock_nanosleep and spins the last stretch. Only the game thread's sleeps
// count (the audio thread sleeps too).
extern "C" int __real_clock_nanosleep(clockid_t clock, int flags, const timespec* at,
                                      timespec* remaining);

extern "C" int __wrap_clock_nanosleep(clockid_t clock, int flags, const timespec* at,
                                      timespec* remaining) {
  const int result = __real_clock_nanosleep(clock, flags, at, remaining);
  if (recording != 0 && (flags & TIMER_ABSTIME) != 0 && gettid() == getpid()) {
    const double end = ClockMillis(clock);
    const double asked = double(at->tv_sec) * 1e3 + double(at->tv_nsec) / 1e6;
    waits.push_back({end, (end - asked) * 1000});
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
  waits.reserve(1 << 16);
  presentTimes.reserve(1 << 16);
  std::signal(SIGUSR1, ToggleRecording);
  std::signal(SIGUSR2, MarkScreenChange);
  std::signal(SIGRTMIN, AskForClear);
  std::signal(SIGRTMIN + 1, AskForEnding);
  // The labels end where the match options begin.
  int labelEnd = 2;
  while (labelEnd < argc && std::strcmp(argv[labelEnd], "--") != 0) ++labelEnd;
  std::vector<const char*> matchArgs{argv[0]};
  for (int i = labelEnd + 1; i < argc; ++i) matchArgs.push_back(argv[i]);
  if (KitSetMatchOptions(int(matchArgs.size()), matchArgs.data()) != 0) return 2;
  const int result = GameMain(width, width * 3 / 4);
  PrintFigures(width);
  PrintScreenChanges(width, argv + 2, labelEnd - 2);
  return result;
}

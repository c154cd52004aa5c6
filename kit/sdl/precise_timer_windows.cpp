// Windows: the performance counter, and a waitable timer for the sleep. The
// system timer runs at 1 ms for the kit's life, since its default 15.6 ms
// steps would stretch every 32 ms frame to 46.8 ms.
#include <windows.h>
// timeapi.h needs the types windows.h defines.
#include <timeapi.h>

#include "kit/sdl/precise_timer.h"

namespace kit {
namespace {

HANDLE sleepTimer = nullptr;

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

}  // namespace

void OpenPreciseTimer() {
  timeBeginPeriod(1);
  // Windows 10 1803 and later wake a high-resolution timer to the
  // microsecond; older systems give a plain one.
  sleepTimer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                      TIMER_ALL_ACCESS);
  if (sleepTimer == nullptr) sleepTimer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
}

void ClosePreciseTimer() {
  if (sleepTimer != nullptr) CloseHandle(sleepTimer);
  sleepTimer = nullptr;
  timeEndPeriod(1);
}

int64_t SystemMicros() {
  static const int64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart / frequency * 1000000 + now.QuadPart % frequency * 1000000 / frequency;
}

void SystemSleepUntil(int64_t deadline) {
  const int64_t wait = deadline - SystemMicros();
  if (wait <= 0) return;
  LARGE_INTEGER due;
  due.QuadPart = -wait * 10;  // relative, in 100 ns steps
  if (sleepTimer != nullptr && SetWaitableTimer(sleepTimer, &due, 0, nullptr, nullptr, FALSE)) {
    WaitForSingleObject(sleepTimer, INFINITE);
  } else {
    ::Sleep(static_cast<DWORD>((wait + 999) / 1000));
  }
}

}  // namespace kit

#include "service/system_clock.h"

#include <chrono>
#include <thread>

#include "service/pause_wait.h"

#if defined(_WIN32)
#include <windows.h>
#include <timeapi.h>
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif
#endif

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// How long before the due time the coarse sleep ends: longer than the
// wake-up latency seen on a loaded machine (about a millisecond under Wine,
// a few hundred microseconds natively), short enough that the busy wait
// costs little (at most 10% of a core during a download of 20 ms pauses).
#if defined(_WIN32)
constexpr std::chrono::microseconds kSpinMargin{2000};
#else
constexpr std::chrono::microseconds kSpinMargin{1000};
#endif

class SystemPauseTimer final : public IPauseTimer {
 public:
  SystemPauseTimer() {
#if defined(_WIN32)
    // A 1 ms scheduler tick for the plain timer, when the high-resolution
    // one is not there (before Windows 10 1803).
    timeBeginPeriod(1);
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (!timer_) timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
#endif
  }
  ~SystemPauseTimer() override {
#if defined(_WIN32)
    if (timer_) CloseHandle(timer_);
    timeEndPeriod(1);
#endif
  }
  SystemPauseTimer(const SystemPauseTimer&) = delete;
  SystemPauseTimer& operator=(const SystemPauseTimer&) = delete;

  Duration Now() override { return Clock::now().time_since_epoch(); }

  void CoarseSleep(Duration duration) override {
#if defined(_WIN32)
    LARGE_INTEGER due;
    due.QuadPart = -static_cast<LONGLONG>(duration.count() / 100);  // relative, in 100 ns
    if (timer_ && SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE) &&
        WaitForSingleObject(timer_, INFINITE) == WAIT_OBJECT_0)
      return;
#endif
    std::this_thread::sleep_for(duration);
  }

  void Spin() override {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();  // tells the processor this is a wait loop
#endif
  }

 private:
#if defined(_WIN32)
  HANDLE timer_ = nullptr;
#endif
};

}  // namespace

SystemClock::SystemClock() : timer_(std::make_unique<SystemPauseTimer>()) {}

SystemClock::~SystemClock() = default;

uint64_t SystemClock::NowMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

void SystemClock::SleepMs(uint32_t ms) {
  WaitUntil(*timer_, timer_->Now() + std::chrono::milliseconds(ms), kSpinMargin);
}

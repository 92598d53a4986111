#include "service/system_clock.h"

#include <chrono>
#include <thread>

#include "service/pause_wait.h"

#if defined(_WIN32)
#include <windows.h>
#include <timeapi.h>
#endif

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// How long before the due time the coarse sleep ends: longer than the
// wake-up latency seen on a loaded machine (up to about a millisecond under
// Wine with the 1 ms tick, a few hundred microseconds natively), short
// enough that the busy wait costs little (under 8% of a core during a
// download of 20 ms pauses). Measured with bench/download_pacing_measure.exe
// and korvex_bench_download: a high-resolution waitable timer in place of
// the sleep did no better under Wine, whose timer objects wake their waiter
// through the wine server.
#if defined(_WIN32)
constexpr std::chrono::microseconds kSpinMargin{1500};
#else
constexpr std::chrono::microseconds kSpinMargin{1000};
#endif

class SystemPauseTimer final : public IPauseTimer {
 public:
  Duration Now() override { return Clock::now().time_since_epoch(); }
  void CoarseSleep(Duration duration) override { std::this_thread::sleep_for(duration); }
  void Spin() override {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();  // tells the processor this is a wait loop
#endif
  }
};

}  // namespace

SystemClock::SystemClock() {
#if defined(_WIN32)
  // Once per process: a 1 ms scheduler tick, so that the coarse sleep wakes
  // within about a millisecond of its time.
  static const bool requested = (timeBeginPeriod(1) == TIMERR_NOERROR);
  (void)requested;
#endif
}

uint64_t SystemClock::NowMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

void SystemClock::SleepMs(uint32_t ms) {
  SystemPauseTimer timer;
  WaitUntil(timer, timer.Now() + std::chrono::milliseconds(ms), kSpinMargin);
}

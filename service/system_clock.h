#pragma once
// The real clock: a monotonic millisecond count and pauses that end within a
// few microseconds of their due time, also on Windows, whose plain sleep
// rounds up to the scheduler tick, and on a busy machine (see pause_wait.h).

#include <memory>

#include "service/clock.h"

class IPauseTimer;

class SystemClock final : public IClock {
 public:
  SystemClock();
  ~SystemClock() override;
  SystemClock(const SystemClock&) = delete;
  SystemClock& operator=(const SystemClock&) = delete;
  uint64_t NowMs() override;
  void SleepMs(uint32_t ms) override;

 private:
  // A waitable timer is used by one thread at a time: each clock has its own.
  std::unique_ptr<IPauseTimer> timer_;
};

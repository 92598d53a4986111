#pragma once
// Waiting out a protocol pause to its due time, precisely: a coarse sleep
// (which may wake late by the scheduler's wake-up latency) until a margin
// before the due time, then a busy wait until the due time itself. A coarse
// sleep that wakes early is simply slept again; one that wakes past the
// margin leaves nothing to wait. The clock and the two kinds of wait are a
// seam, so the arithmetic is tested with a fake clock.
//
// The busy wait keeps the processor: a thread that yields it in the last
// stretch, or sleeps to the due time itself, comes back only when the
// scheduler gets round to it, which on a busy machine and under Wine adds
// a large part of a millisecond to every pause.

#include <chrono>

class IPauseTimer {
 public:
  using Duration = std::chrono::nanoseconds;
  virtual ~IPauseTimer() = default;
  // A monotonic time.
  virtual Duration Now() = 0;
  // Blocks for about `duration` (at least, as far as the system keeps it).
  virtual void CoarseSleep(Duration duration) = 0;
  // One pass of the busy wait, between two readings of the clock.
  virtual void Spin() = 0;
};

// Blocks until `due` on the timer's clock: coarse sleeps until `margin`
// before it, then spins until it has come.
void WaitUntil(IPauseTimer& timer, IPauseTimer::Duration due, IPauseTimer::Duration margin);

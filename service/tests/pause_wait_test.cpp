/*
 * Checks WaitUntil against a scripted clock that moves only inside its waits, so each case's
 * sleeps, spin count and end time follow exactly from the arithmetic.
 */
#include "service/pause_wait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using std::chrono::microseconds;
using Duration = IPauseTimer::Duration;

// A clock that moves only when waited on: each coarse sleep lasts what was
// asked plus the next of the scripted lateness values (negative: it wakes
// early), each pass of the spin lasts `spinLength`. Records every wait.
class ScriptedTimer final : public IPauseTimer {
 public:
  ScriptedTimer(std::vector<Duration> lateness, Duration spinLength)
      : lateness_(std::move(lateness)), spinLength_(spinLength) {}
  Duration Now() override { return now_; }
  void CoarseSleep(Duration duration) override {
    sleeps_.push_back(duration);
    // Once the script runs out, every further sleep lasts exactly what was asked, as in the
    // early-wake case's second sleep.
    const Duration late = next_ < lateness_.size() ? lateness_[next_++] : Duration{0};
    now_ += duration + late;
  }
  void Spin() override {
    ++spins_;
    now_ += spinLength_;
  }

  // Public so a case can set its start time and read where the wait ended.
  Duration now_{0};
  std::vector<Duration> sleeps_;
  int spins_ = 0;

 private:
  std::vector<Duration> lateness_;
  std::size_t next_ = 0;
  Duration spinLength_;
};

TEST(PauseWaitTest, SleepsToTheMarginThenSpinsToTheDueTime) {
  const Duration due = microseconds(20000), margin = microseconds(1500);
  struct Case {
    std::string what;
    Duration start;
    std::vector<Duration> lateness;
    std::vector<Duration> expectedSleeps;
    int expectedSpins;
    Duration expectedEnd;
  };
  // With due 20000 µs, margin 1500 µs and 100 µs spins, the on-time case sleeps 18500 and spins 15
  // times; 1200 late leaves 300, so three spins; 8000 early wakes at 10500 and sleeps the 8000
  // left to 18500. A gap of exactly the margin spins rather than sleeps.
  const std::vector<Case> cases = {
      {"on time: one sleep to the margin, spins for the rest", Duration{0}, {Duration{0}},
       {microseconds(18500)}, 15, due},
      {"a late wake-up inside the margin: less spinning, still on time", Duration{0}, {microseconds(1200)},
       {microseconds(18500)}, 3, due},
      {"a wake-up later than the margin: no spinning, ends when it woke", Duration{0}, {microseconds(1800)},
       {microseconds(18500)}, 0, microseconds(20300)},
      {"an early wake-up sleeps again for what is left before the margin", Duration{0}, {microseconds(-8000)},
       {microseconds(18500), microseconds(8000)}, 15, due},
      {"a pause shorter than the margin: only spins", microseconds(19000), {}, {}, 10, due},
      {"a due time already past: returns at once", microseconds(25000), {}, {}, 0, microseconds(25000)},
  };
  for (const Case& c : cases) {
    // Each spin pass moves the clock 100 µs, so a remaining gap of 1000 µs takes ten passes.
    ScriptedTimer timer(c.lateness, microseconds(100));
    timer.now_ = c.start;
    WaitUntil(timer, due, margin);
    EXPECT_EQ(timer.sleeps_, c.expectedSleeps) << c.what;
    EXPECT_EQ(timer.spins_, c.expectedSpins) << c.what;
    EXPECT_EQ(timer.now_, c.expectedEnd) << c.what;
  }
}

}  // namespace

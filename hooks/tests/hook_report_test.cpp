// The reports' layout with event times, and how the hook moves an input's
// tick-count stamp onto the finer counter.

#include "hooks/hook_report.h"

#include <gtest/gtest.h>

namespace {

using namespace korvex::hooks;

TEST(HookReportTest, TheMomentRidesInTheUpperHalfAndLeavesTheFlagWordAlone) {
  const struct {
    std::uint32_t flags, moment;
  } cases[] = {{0, 0}, {0x81, 0}, {0x80, 1}, {1, 0xFFFFFFFFu}, {0x81, 0x80000000u}};
  for (const auto& c : cases) {
    const std::uint64_t lParam = WithEventTime(c.flags, c.moment);
    EXPECT_EQ(FlagsOf(lParam), c.flags) << c.flags << " " << c.moment;
    EXPECT_EQ(EventTimeOf(lParam), c.moment) << c.flags << " " << c.moment;
  }
}

TEST(HookReportTest, AStampMovesOntoTheCounterUnlessNoHookCouldHaveSeenIt) {
  const struct {
    const char* name;
    std::uint32_t eventTick, tickToCounter, counterNow, moment;
  } cases[] = {
      {"the hook runs at once", 1000, 500, 1500, 1500},
      {"the hook ran 40 ms late", 1000, 500, 1540, 1500},
      {"the oldest stamp that can be", 1000, 500, 1500 + kLongestEventAgeMs, 1500},
      {"older than any wait: now", 1000, 500, 1501 + kLongestEventAgeMs, 1501 + kLongestEventAgeMs},
      {"a stamp after now: now", 1000, 500, 1499, 1499},
      {"a stamp far in the future: now", 0x90000000u, 0, 1000, 1000},
      {"the sum wraps", 0xFFFFFF00u, 0x200, 0x110, 0x100},
      {"the counter wrapped since", 0xFFFFFFF0u, 0, 0x20, 0xFFFFFFF0u},
  };
  for (const auto& c : cases) EXPECT_EQ(EventMoment(c.eventTick, c.tickToCounter, c.counterNow), c.moment) << c.name;
}

}  // namespace

/*
 * Tests the frame that places a scrolled window beside its scroll bar. LayoutScrollFrame splits
 * the frame into two rectangles, a flag and a horizontal window offset. ClientWidening gives the
 * extra client width that covers the window's own wider system bar. ScrollStateDiffers decides
 * when the frame takes the window's bar state, and ScrollBarEnabled whether that state can scroll.
 */
#include "controls/core/scroll_frame_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvex::controls {
namespace {

TEST(ScrollFrameLayout, PlacesClipBarAndWindow) {
  struct Case {
    const char* what;
    int width, height, barWidth;
    bool vertical, left;
    ScrollFrameLayout expected;
  };
  // A bar on the right takes the last 13 pixels. A bar on the left pushes the first rectangle to
  // start at 13 and shifts the window by -13. A frame narrower than the bar gives its whole width
  // to the bar, and negative sizes clamp to zero.
  const std::vector<Case> cases = {
      {"the event list with its bar", 220, 90, 13, true, false, {{0, 0, 207, 90}, {207, 0, 220, 90}, true, 0}},
      {"all rows fit: no bar, the list has the whole frame", 220, 90, 13, false, false,
       {{0, 0, 220, 90}, {}, false, 0}},
      {"a bar on the left", 220, 90, 13, true, true, {{13, 0, 220, 90}, {0, 0, 13, 90}, true, -13}},
      {"a frame narrower than the bar", 8, 30, 13, true, false, {{0, 0, 0, 30}, {0, 0, 8, 30}, true, 0}},
      {"a frame of no size", -5, -1, 13, true, false, {{0, 0, 0, 0}, {0, 0, 0, 0}, true, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LayoutScrollFrame(c.width, c.height, c.barWidth, c.vertical, c.left), c.expected);
  }
}

TEST(ScrollFrameLayout, WidensTheClientOverTheWindowsOwnBar) {
  // Worked example: 17 - 13 = 4, and the result never goes below 0.
  EXPECT_EQ(ClientWidening(17, 13), 4);
  EXPECT_EQ(ClientWidening(13, 13), 0);
  EXPECT_EQ(ClientWidening(10, 13), 0);  // a thinner system bar is left as it is
}

TEST(ScrollFrameLayout, TakesTheWindowsStateOnlyWhenItDiffers) {
  const ScrollState list{0, 7, 6, 2};
  struct Case {
    const char* what;
    ScrollState bar;
    bool differs;
  };
  const std::vector<Case> cases = {
      {"the same", {0, 7, 6, 2}, false},
      {"the same while its thumb is dragged", {0, 7, 6, 2, 1}, false},
      {"another position", {0, 7, 6, 1}, true},
      {"another page", {0, 7, 5, 2}, true},
      {"another range", {0, 8, 6, 2}, true},
      {"another minimum", {1, 7, 6, 2}, true},
  };
  // The fifth, dragging value takes no part in the comparison; any of the other four fields
  // differing counts.
  for (const Case& c : cases) EXPECT_EQ(ScrollStateDiffers(list, c.bar), c.differs) << c.what;
  // The bar is enabled when the range holds more values than a page: 0..7 is 8 and 0..6 is 7, both
  // above 6, while 0..5 is only 6.
  EXPECT_TRUE(ScrollBarEnabled({0, 7, 6, 0}));
  EXPECT_TRUE(ScrollBarEnabled({0, 6, 6, 0}));
  EXPECT_FALSE(ScrollBarEnabled({0, 5, 6, 0}));
}

}  // namespace
}  // namespace korvex::controls

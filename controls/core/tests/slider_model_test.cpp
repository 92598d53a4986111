/*
 * Tests SliderGeometry and SliderTracker. SliderGeometry maps a pointer x to a clamped position,
 * and a position back to a thumb left edge and a filled rail width, from width, thumb width,
 * minimum and maximum. SliderTracker remembers whether the thumb is pressed. Move reports nothing
 * before Press or after Release, and during a drag it reports only positions that differ from the
 * one shown.
 */
#include "controls/core/slider_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace korvex::controls {
namespace {

// The lighting sliders' shape: 100 wide, a 10-pixel thumb, levels 0..4, so
// the thumb travels 90 pixels and each level is 22.5 pixels on.
constexpr SliderGeometry kLevels{100, 10, 0, 4};

// The cases fit this rule: subtract half a thumb from x, divide by the step and round half up. For
// kLevels, x 17 gives 12 / 22.5 = 0.53, so 1. For {90, 10, 0, 4} the step is 20, and x 15 gives
// exactly 0.5, which rounds up to 1.
TEST(SliderModel, PositionUnderThePointer) {
  const struct {
    const char* what;
    SliderGeometry geometry;
    int x, position;
  } cases[] = {
      {"the left end", kLevels, 0, 0},
      {"within one thumb width of the left end", kLevels, 9, 0},
      {"one thumb width in: still under half a step", kLevels, 10, 0},
      {"past half a step", kLevels, 17, 1},
      {"the middle", kLevels, 50, 2},
      {"the end of the travel rounds down", kLevels, 95, 4},
      {"within half a thumb of the right end", kLevels, 96, 4},
      {"the right end", kLevels, 99, 4},
      {"left of the slider (dragged out)", kLevels, -500, 0},
      {"right of the slider (dragged out)", kLevels, 5000, 4},
      {"an exact half step rounds up", {90, 10, 0, 4}, 15, 1},
      {"another exact half step", {90, 10, 0, 4}, 35, 2},
      {"a range not starting at 0", {90, 10, 3, 7}, 35, 5},
      {"colour presets 0..7", {150, 10, 0, 7}, 75, 4},
      {"an empty range", {100, 10, 3, 3}, 60, 3},
      {"a reversed range", {100, 10, 5, 2}, 60, 5},
      {"a slider no wider than its thumb, left", {8, 10, 0, 4}, 0, 0},
      {"a slider no wider than its thumb, right", {8, 10, 0, 4}, 7, 4},
      {"no thumb and no width", {0, 0, 0, 4}, 0, 0},
      {"no thumb", {100, 0, 0, 4}, 63, 3},
      {"the widest range does not wrap, left", {100, 10, INT_MIN, INT_MAX}, 5, INT_MIN},
      {"the widest range does not wrap, middle", {100, 10, INT_MIN, INT_MAX}, 50, 0},
      {"the widest range does not wrap, right", {100, 10, INT_MIN, INT_MAX}, 95, INT_MAX},
      {"the farthest pointer", kLevels, INT_MAX, 4},
      {"the farthest pointer left", kLevels, INT_MIN, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.geometry.PositionAt(c.x), c.position);
  }
}

// ThumbLeft is (position - minimum) x 90 / 4 truncated, so level 1 gives 22 rather than 22.5. The
// filled width adds half a thumb: 22 + 5 = 27.
TEST(SliderModel, ThumbAndFilledRail) {
  const struct {
    const char* what;
    SliderGeometry geometry;
    int position, thumbLeft, filledWidth;
  } cases[] = {
      {"minimum", kLevels, 0, 0, 5},
      {"one level", kLevels, 1, 22, 27},
      {"maximum", kLevels, 4, 90, 95},
      {"above the range is drawn at the maximum", kLevels, 9, 90, 95},
      {"below the range is drawn at the minimum", kLevels, -3, 0, 5},
      {"an empty range", {100, 10, 3, 3}, 3, 0, 5},
      {"a reversed range", {100, 10, 5, 2}, 4, 0, 5},
      {"a slider narrower than its thumb", {8, 10, 0, 4}, 4, 0, 5},
      {"the widest range does not wrap", {100, 10, INT_MIN, INT_MAX}, INT_MAX, 90, 95},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.geometry.ThumbLeft(c.position), c.thumbLeft);
    EXPECT_EQ(c.geometry.FilledWidth(c.position), c.filledWidth);
  }
}

TEST(SliderModel, EveryPositionsThumbPointsBackAtIt) {
  // A click on the middle of a drawn thumb reports that thumb's position.
  for (const SliderGeometry& g : {kLevels, SliderGeometry{150, 10, 0, 7}, SliderGeometry{213, 17, -3, 9}}) {
    // Clicks the middle of each drawn thumb. For the minimum the point moves a further half thumb
    // right, to the thumb's right edge.
    for (int p = g.minimum; p <= g.maximum; ++p) {
      EXPECT_EQ(g.PositionAt(g.ThumbLeft(p) + g.thumbWidth / 2 + (p == g.minimum ? g.thumbWidth / 2 : 0)), p)
          << g.width << " wide, position " << p;
    }
  }
}

TEST(SliderModel, PressDragAndRelease) {
  SliderTracker tracker;
  // Moving without a press reports nothing.
  EXPECT_EQ(tracker.Move(kLevels, 0, 95), std::nullopt);
  tracker.Press();
  EXPECT_TRUE(tracker.Dragging());
  // A drag reports each new position, not the one shown.
  EXPECT_EQ(tracker.Move(kLevels, 0, 50), 2);
  // Pointer x 52 maps to 2, which is the shown position, so nothing is reported.
  EXPECT_EQ(tracker.Move(kLevels, 2, 52), std::nullopt);
  EXPECT_EQ(tracker.Move(kLevels, 2, 5000), 4);
  // Release reports the position under the pointer even when it is shown.
  EXPECT_EQ(tracker.Release(kLevels, 99), 4);
  EXPECT_FALSE(tracker.Dragging());
  EXPECT_EQ(tracker.Move(kLevels, 4, 0), std::nullopt);
}

TEST(SliderModel, HoverOverTheThumb) {
  // Level 1: the thumb spans x 22..31, 12 high.
  const struct {
    int x, y;
    bool hit;
  } points[] = {{21, 5, false}, {22, 0, true}, {31, 11, true}, {32, 5, false}, {25, 12, false}, {25, -1, false}};
  // At level 1 the thumb's left is 22 and it is 10 wide, so x 22..31 hits. With height 12, y 0..11
  // hits.
  for (const auto& p : points) EXPECT_EQ(SliderThumbHit(kLevels, 1, 12, p.x, p.y), p.hit) << p.x << "," << p.y;
}

}  // namespace
}  // namespace korvex::controls

/*
 * Tests the scroll-bar geometry. LayoutScrollBar takes the bar's length, the arrow cell size and a
 * ScrollState, and gives the arrow size, track length, thumb length and thumb top. ScrollState
 * holds minimum, maximum, page and position, plus an optional fifth value for the track position
 * while dragging. PartAt, DraggedPosition and RepeatDone each work from one layout together with
 * the state it was made from.
 */
#include "controls/core/scroll_bar_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace korvex::controls {
namespace {

struct LayoutCase {
  const char* what;
  int length, cell;
  ScrollState state;
  int arrow, track, thumbLength, thumbTop;
};

TEST(ScrollBarModel, Layout) {
  // Worked numbers: a 65-pixel bar with 13-pixel cells leaves a 65 - 26 = 39 track, and 20 - 5 =
  // 15 positions share 39 - 12 = 27 free pixels, so position 8 puts the top at 13 + 14 = 27. When
  // the arrows do not fit (20 < 26), each gets half the bar and there is no track. Without a thumb
  // the top sits mid-track.
  const std::vector<LayoutCase> cases = {
      // The menu's bar: 5 of 20 rows, 13-pixel cells; 5 x 39 / 20 = 9 is raised to 12.
      {"menu at the top", 65, 13, {0, 19, 5, 0}, 13, 39, 12, 13},
      {"menu at its last page", 65, 13, {0, 19, 5, 15}, 13, 39, 12, 13 + 27},
      {"menu half way", 65, 13, {0, 19, 5, 8}, 13, 39, 12, 13 + 8 * 27 / 15},
      {"dragged thumb shows the track position", 65, 13, {0, 19, 5, 0, 15}, 13, 39, 12, 40},
      {"12 media items in 8 rows of 18", 144, 13, {0, 11, 8, 0}, 13, 118, 78, 13},
      {"a position past the end stays in the track", 65, 13, {0, 19, 5, 400}, 13, 39, 12, 40},
      {"a negative position stays in the track", 65, 13, {0, 19, 5, -7}, 13, 39, 12, 13},
      {"a range the page covers has no thumb", 144, 13, {0, 3, 8, 0}, 13, 118, 0, 13 + 59},
      {"one item", 144, 13, {0, 0, 8, 0}, 13, 118, 0, 13 + 59},
      {"one row of two items, the second shown", 144, 13, {0, 1, 1, 1}, 13, 118, 59, 13 + 59},
      {"a reversed range", 144, 13, {5, 0, 1, 3}, 13, 118, 0, 13 + 59},
      {"the widest range does not wrap", 144, 13, {INT_MIN, INT_MAX, 100, 0}, 13, 118, 12, 13 + 53},
      {"a track under 12 pixels has no thumb", 37, 13, {0, 19, 5, 10}, 13, 11, 0, 13 + 10 * 11 / 15},
      {"arrows that do not fit share the bar", 20, 13, {0, 19, 5, 0}, 10, 0, 0, 10},
      {"a bar of no length", 0, 13, {0, 19, 5, 0}, 0, 0, 0, 0},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case is laid out on its own, since a layout holds only pixel sizes and no reference to
    // the state.
    const ScrollBarLayout layout = LayoutScrollBar(c.length, c.cell, c.state);
    EXPECT_EQ(layout.arrow, c.arrow);
    EXPECT_EQ(layout.track, c.track);
    EXPECT_EQ(layout.thumbLength, c.thumbLength);
    EXPECT_EQ(layout.thumbTop, c.thumbTop);
  }
}

TEST(ScrollBarModel, PartsAlongTheBar) {
  // 65 long, thumb at 13..25: arrows 0..13 and 52..65.
  const ScrollBarLayout layout = LayoutScrollBar(65, 13, {0, 19, 5, 0});
  const std::vector<std::pair<int, ScrollPart>> points = {
      {-1, ScrollPart::None},      {0, ScrollPart::UpArrow},    {12, ScrollPart::UpArrow},
      {13, ScrollPart::Thumb},     {24, ScrollPart::Thumb},     {25, ScrollPart::PageDown},
      {51, ScrollPart::PageDown},  {52, ScrollPart::DownArrow}, {64, ScrollPart::DownArrow},
      {65, ScrollPart::None}};
  // From the table: the up arrow covers 0..12, the 12-pixel thumb 13..24, the page-down area
  // 25..51 and the down arrow 52..64. Points outside 0..64 are None.
  for (const auto& [y, part] : points) EXPECT_EQ(layout.PartAt(y), part) << "y " << y;
  // Further down, a page-up area opens above the thumb.
  EXPECT_EQ(LayoutScrollBar(65, 13, {0, 19, 5, 15}).PartAt(20), ScrollPart::PageUp);
  // Without a thumb the whole track is page areas.
  EXPECT_EQ(LayoutScrollBar(37, 13, {0, 19, 5, 0}).PartAt(13), ScrollPart::PageDown);
}

TEST(ScrollBarModel, DraggingMovesThroughTheRangeAndStopsAtItsEnds) {
  const ScrollState menu{0, 19, 5, 0};
  // Drags map 27 pixels onto 15 positions: a delta of 9 gives 9 x 15 / 27 = 5, and 27 reaches 15.
  // Larger moves clamp to 0 or 15 from any start.
  const ScrollBarLayout layout = LayoutScrollBar(65, 13, menu);  // 27 free pixels for 15 positions
  struct Drag {
    int start, delta, position;
  };
  for (const Drag& d : std::vector<Drag>{{0, 0, 0}, {0, 9, 5}, {0, 27, 15}, {0, 500, 15}, {5, -500, 0}, {15, -9, 10}})
    EXPECT_EQ(DraggedPosition(layout, menu, d.start, d.delta), d.position) << d.start << " + " << d.delta;
  // A thumb that fills its track (or no thumb, no track) does not move.
  const ScrollState one{0, 0, 8, 0};
  EXPECT_EQ(DraggedPosition(LayoutScrollBar(144, 13, one), one, 0, 40), 0);
  // A 20-pixel bar has no track, so a drag from position 3 leaves it at 3.
  EXPECT_EQ(DraggedPosition(LayoutScrollBar(20, 13, menu), menu, 3, 40), 3);
}

TEST(ScrollBarModel, RequestsAndWhenHoldingStops) {
  // Arrows and page areas give the codes 0 to 3, and the thumb gives no request.
  EXPECT_EQ(RequestOfPart(ScrollPart::UpArrow), 0);
  EXPECT_EQ(RequestOfPart(ScrollPart::DownArrow), 1);
  EXPECT_EQ(RequestOfPart(ScrollPart::PageUp), 2);
  EXPECT_EQ(RequestOfPart(ScrollPart::PageDown), 3);
  EXPECT_EQ(RequestOfPart(ScrollPart::Thumb), std::nullopt);

  const ScrollState top{0, 19, 5, 0}, bottom{0, 19, 5, 15};
  const ScrollBarLayout atTop = LayoutScrollBar(65, 13, top);
  // At position 0 the up arrow is already done, so holding it repeats nothing.
  EXPECT_TRUE(RepeatDone(ScrollPart::UpArrow, top, atTop, 5));
  EXPECT_FALSE(RepeatDone(ScrollPart::DownArrow, top, atTop, 60));
  // The down arrow stops at the last page, not at the maximum a menu never reaches.
  EXPECT_TRUE(RepeatDone(ScrollPart::DownArrow, bottom, LayoutScrollBar(65, 13, bottom), 60));
  // A page area repeats until the thumb reaches the pointer.
  EXPECT_FALSE(RepeatDone(ScrollPart::PageDown, top, atTop, 40));
  // The thumb spans 13..24, so a pointer at 20 ends the page-down repeat, while at 40 it is still
  // below the thumb and repeating goes on.
  EXPECT_TRUE(RepeatDone(ScrollPart::PageDown, top, atTop, 20));
}

}  // namespace
}  // namespace korvex::controls

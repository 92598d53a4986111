/*
 * Tests the menu model in three parts. LayoutMenu turns a picture size, a row height, a requested
 * row count and an item count into row, window, button, scroll-bar and outline sizes. MenuScroll
 * keeps the first shown item between 0 and the start of the last full page. Callers turn a request
 * into a target with Target, then pass that value to ScrollTo, as Apply does. MakeMenuChoice packs
 * a position and an identifier into the high 16 bits of wParam and lParam.
 */
#include "controls/core/menu_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvex::controls {
namespace {

TEST(MenuLayout, RowsHeightAndScrollBar) {
  struct Case {
    int pictureHeight, rowHeight, rows, items;
    int expectRowHeight, expectRows, expectHeight;
    bool scrollBar;
  };
  const Case cases[] = {
      {144, 18, 8, 20, 18, 8, 144, true},
      {144, 18, 8, 4, 18, 4, 72, false},   // four items, eight rows asked: four rows
      {144, 18, -1, 5, 18, 5, 90, false},  // -1: as many as there are items
      {80, 16, 5, 5, 16, 5, 80, false},
      {30, -1, 3, 3, 30, 3, 90, false},    // -1: the picture's height
      {144, 18, 6, 0, 18, 6, 108, false},  // no items: the request stays
      {144, 18, -1, 0, 18, 0, 0, false},
  };
  for (const Case& c : cases) {
    // The width is 200 in every case, so the window is always 218 wide. The scroll-bar rectangle
    // spans x 188..201 even when the bar is hidden, and only a shown bar narrows the buttons to
    // 188.
    const MenuGeometry g = LayoutMenu(200, c.pictureHeight, c.rowHeight, c.rows, c.items);
    EXPECT_EQ(g.rowHeight, c.expectRowHeight);
    EXPECT_EQ(g.rows, c.expectRows);
    EXPECT_EQ(g.height, c.expectHeight);
    EXPECT_EQ(g.scrollBarShown, c.scrollBar);
    EXPECT_EQ(g.windowWidth, 218);
    EXPECT_EQ(g.buttonWidth, c.scrollBar ? 188 : 200);
    EXPECT_EQ(g.scrollBar, (pixels::PixelRect{188, 0, 201, c.expectHeight}));
    // The scroll bar's last column reaches one pixel past the picture.
    EXPECT_EQ(g.outline, (pixels::PixelRect{0, 0, c.scrollBar ? 201 : 200, c.expectHeight}));
  }
  // Row(2) with 18-pixel rows runs from 2 x 18 = 36 to 54. It spans the full width 120, even
  // though nine items in five rows show the scroll bar.
  const MenuGeometry g = LayoutMenu(120, 90, 18, 5, 9);
  EXPECT_EQ(g.Row(2), (pixels::PixelRect{0, 36, 120, 54}));
}

TEST(MenuScroll, ClampsToTheLastFullPage) {
  MenuScroll scroll(20, 5);
  struct Case {
    int to, first;
  };
  // With 20 items in 5 rows the last full page starts at 20 - 5 = 15, so 16 and 99 clamp to 15 and
  // -1 clamps to 0.
  for (Case c : {Case{3, 3}, Case{15, 15}, Case{16, 15}, Case{-1, 0}, Case{99, 15}, Case{0, 0}})
    EXPECT_EQ(scroll.ScrollTo(c.to), c.first) << c.to;
  MenuScroll few(4, 8);  // fewer items than rows: always the top
  EXPECT_EQ(few.ScrollTo(2), 0);
}

int Apply(MenuScroll& scroll, ScrollRequest request, int thumb = 0) {
  // Dereferences Target's optional without checking, so Apply is only used with requests that
  // yield a target.
  return scroll.ScrollTo(*scroll.Target(static_cast<int>(request), thumb));
}

TEST(MenuScroll, TwentyItemsInFiveRowsPageDownAndStay) {
  MenuScroll scroll(20, 5);
  EXPECT_EQ(Apply(scroll, ScrollRequest::LineUp), 0);  // at the top nothing changes
  std::vector<int> firsts;
  for (int i = 0; i < 5; ++i) firsts.push_back(Apply(scroll, ScrollRequest::PageDown));
  // Each PageDown moves 5 rows until the clamp at 15 holds the next two steps.
  EXPECT_EQ(firsts, (std::vector<int>{5, 10, 15, 15, 15}));
  EXPECT_EQ(Apply(scroll, ScrollRequest::LineDown), 15);
  // LineUp from 15 gives 14. The PageUps after it step back 5 each (9, then 4), and the third
  // clamps at 0.
  EXPECT_EQ(Apply(scroll, ScrollRequest::LineUp), 14);
  EXPECT_EQ(Apply(scroll, ScrollRequest::PageUp), 9);
  EXPECT_EQ(Apply(scroll, ScrollRequest::PageUp), 4);
  EXPECT_EQ(Apply(scroll, ScrollRequest::PageUp), 0);
  EXPECT_EQ(Apply(scroll, ScrollRequest::ThumbTrack, 7), 7);
  // A thumb position of 40 past the end is clamped to 15 like any other target.
  EXPECT_EQ(Apply(scroll, ScrollRequest::ThumbPosition, 40), 15);
  EXPECT_EQ(Apply(scroll, ScrollRequest::LineDown), 15);
  // End of scrolling, top and bottom ask for nothing.
  for (int request : {6, 7, 8}) EXPECT_FALSE(scroll.Target(request, 3).has_value()) << request;
}

TEST(MenuScroll, FewerItemsThanRowsNeverScroll) {
  MenuScroll scroll(4, 8);
  for (ScrollRequest r : {ScrollRequest::LineDown, ScrollRequest::PageDown, ScrollRequest::LineUp})
    EXPECT_EQ(Apply(scroll, r), 0);
}

TEST(MenuChoice, PositionAndIdentifierInTheHighWords) {
  const MenuChoice choice = MakeMenuChoice(9, 1234);
  EXPECT_EQ(choice.wParam, 9u << 16);
  EXPECT_EQ(choice.lParam, 1234u << 16);
  EXPECT_EQ(MenuChoicePosition(choice.wParam), 9);
  EXPECT_EQ(MenuChoiceIdentifier(choice.lParam), 1234);
  // An identifier of -1 survives the round trip, so MenuChoiceIdentifier reads the high word as
  // signed.
  EXPECT_EQ(MenuChoiceIdentifier(MakeMenuChoice(0, -1).lParam), -1);
  // Worked example: 0x12345 keeps only its low 16 bits, 0x2345, which shift up to 0x23450000.
  EXPECT_EQ(MakeMenuChoice(0, 0x12345).lParam, 0x23450000u);  // only 16 bits travel
}

}  // namespace
}  // namespace korvex::controls

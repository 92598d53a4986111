#pragma once
// The pop-up menu's arithmetic: its size from its pictures and items, which
// items its rows show while it scrolls, and the choice message's parameters.

#include <cstdint>
#include <optional>

#include "framework/pixels/pixel_image.h"

namespace korvex::controls {

// Width of the strip right of the menu picture that belongs to the menu
// window, and where the vertical scroll bar sits (its left edge this far
// inside the picture's right edge). The strip is not part of the menu's
// shape: only the scroll bar's last column reaches into it.
inline constexpr int kMenuStripWidth = 18;
inline constexpr int kMenuScrollBarInset = 12;
// Width of the scroll bar: one cell of its picture (13 for the menu's own).
inline constexpr int kMenuScrollBarWidth = 13;
// Control identifier of the menu's scroll bar.
inline constexpr int kMenuScrollBarId = 101;

struct MenuGeometry {
  int rowHeight = 0;      // pixels per row
  int rows = 0;           // rows shown at a time (= item buttons)
  int height = 0;         // rows x row height: the height the pictures are fitted to
  int windowWidth = 0;    // picture width + the strip
  int buttonWidth = 0;    // picture width, less the inset when the scroll bar shows
  bool scrollBarShown = false;  // more items than rows
  pixels::PixelRect scrollBar;  // in the menu's client area
  // What the menu shows of its window: the picture, and the scroll bar when
  // it shows. The rest of the strip is cut off by the window's shape, so
  // whatever lies behind the menu shows there.
  pixels::PixelRect outline;

  // Row `row` of the menu (before any narrowing for the scroll bar).
  pixels::PixelRect Row(int row) const;
};

// `rowHeight` -1 takes the picture height; `visibleRows` -1 takes the item
// count, and a request above a non-zero item count is cut to it (with no
// items the request stays).
MenuGeometry LayoutMenu(int pictureWidth, int pictureHeight, int rowHeight, int visibleRows,
                        int itemCount, int scrollBarWidth = kMenuScrollBarWidth);

// Scroll requests, numbered as the platform's WM_VSCROLL codes.
enum class ScrollRequest : int {
  LineUp = 0,
  LineDown = 1,
  PageUp = 2,
  PageDown = 3,
  ThumbPosition = 4,
  ThumbTrack = 5,
};

// Which item the top row shows.
class MenuScroll {
 public:
  MenuScroll(int itemCount, int rows) : m_items(itemCount), m_rows(rows) {}

  int First() const { return m_first; }
  // Clamps: below 0, or fewer items than rows, gives 0; else at most
  // itemCount - rows. Returns the new first item.
  int ScrollTo(int position);
  // The first item a request asks for (not yet clamped), or nothing for a
  // request that does not scroll (end of scrolling, top, bottom).
  std::optional<int> Target(int request, int thumbPosition) const;

 private:
  int m_items;
  int m_rows;
  int m_first = 0;
};

// The choice message carries the list position in the high 16 bits of
// wParam and the item's identifier in the high 16 bits of lParam.
struct MenuChoice {
  std::uint32_t wParam = 0;
  std::uint32_t lParam = 0;
};
MenuChoice MakeMenuChoice(int position, int identifier);
// The two values back, as a receiver of the choice message reads them.
int MenuChoicePosition(std::uint64_t wParam);
int MenuChoiceIdentifier(std::uint64_t lParam);

}  // namespace korvex::controls

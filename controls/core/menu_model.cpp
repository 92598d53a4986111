/*
 * Works out the pop-up menu's layout from the picture size, row settings and item count. It also
 * clamps the top visible item, turns scroll requests into target positions, and packs a choice
 * into message parameters. The menu window sizes and shapes itself from LayoutMenu's result, and
 * MenuScroll's first item picks what its rows show.
 */
#include "controls/core/menu_model.h"

#include <algorithm>

namespace korvex::controls {

pixels::PixelRect MenuGeometry::Row(int row) const {
  return {0, row * rowHeight, windowWidth - kMenuStripWidth, (row + 1) * rowHeight};
}

MenuGeometry LayoutMenu(int pictureWidth, int pictureHeight, int rowHeight, int visibleRows,
                        int itemCount, int scrollBarWidth) {
  MenuGeometry g;
  g.rowHeight = rowHeight == -1 ? pictureHeight : rowHeight;
  g.rows = visibleRows;
  // Example: 10 items with 4 rows requested give 4 rows and a scroll bar. With a 120-pixel picture
  // and 20-pixel rows, that is height 80, window width 138 and button width 108. Three items give
  // 3 rows.
  if (g.rows == -1 || (itemCount > 0 && g.rows > itemCount)) g.rows = itemCount;
  g.rows = std::max(g.rows, 0);
  g.height = g.rows * g.rowHeight;
  g.windowWidth = pictureWidth + kMenuStripWidth;
  g.scrollBarShown = itemCount > g.rows;
  g.buttonWidth = g.scrollBarShown ? pictureWidth - kMenuScrollBarInset : pictureWidth;
  const int barLeft = pictureWidth - kMenuScrollBarInset;
  g.scrollBar = {barLeft, 0, barLeft + scrollBarWidth, g.height};
  // With the bar shown, the outline reaches the bar's right edge. In the example that is
  // 108+13=121, one column into the strip.
  g.outline = {0, 0, g.scrollBarShown ? std::max(pictureWidth, g.scrollBar.right) : pictureWidth, g.height};
  return g;
}

int MenuScroll::ScrollTo(int position) {
  if (position < 0 || m_items < m_rows)
    m_first = 0;
  else
    m_first = std::min(position, m_items - m_rows);
  return m_first;
}

std::optional<int> MenuScroll::Target(int request, int thumbPosition) const {
  const int p = m_first;
  const int page = m_rows;
  switch (static_cast<ScrollRequest>(request)) {
    case ScrollRequest::LineUp:
      return p > 0 ? p - 1 : p;
    case ScrollRequest::LineDown:
      return p < m_items - page ? p + 1 : p;
    case ScrollRequest::PageUp:
      return p > 0 ? std::max(0, p - page) : p;
    case ScrollRequest::PageDown:
      return p < m_items ? std::min(p + page, m_items - page) : p;
    case ScrollRequest::ThumbPosition:
    case ScrollRequest::ThumbTrack:
      return thumbPosition;
  }
  return std::nullopt;
}

MenuChoice MakeMenuChoice(int position, int identifier) {
  auto high = [](int value) { return static_cast<std::uint32_t>(value & 0xFFFF) << 16; };
  // Example: position 3 and identifier -1 give wParam 0x30000 and lParam 0xFFFF0000.
  return {high(position), high(identifier)};
}

int MenuChoicePosition(std::uint64_t wParam) {
  return static_cast<std::uint16_t>(wParam >> 16);
}

int MenuChoiceIdentifier(std::uint64_t lParam) {
  // Reading through int16_t sign-extends the value, so identifier -1 comes back as -1, while the
  // position is read unsigned.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lParam >> 16));
}

}  // namespace korvex::controls

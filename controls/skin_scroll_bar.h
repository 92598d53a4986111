#pragma once
// CSkinScrollBar: a vertical scroll bar drawn from a grid of picture cells
// (the pop-up menu's scroll bar).
//
// The picture holds 9 columns by 3 rows of equal cells: columns 0 up arrow,
// 1 down arrow, 2 thumb, 3 track (4 to 8 are for horizontal bars and not
// drawn); rows 0 normal, 1 hover, 2 pressed. The bar is one cell wide.
//
// It answers the platform's scroll bar requests (SetScrollInfo,
// GetScrollInfo, SetScrollPos, GetScrollPos, SetScrollRange, GetScrollRange
// with SB_CTL), storing what it is given without clamping, and asks its
// parent to scroll with WM_VSCROLL (the part's code in the low word, for the
// thumb the position in the high word, lParam the bar): an arrow or page
// area at once when pressed, again after 500 ms and then every 100 ms while
// held; the thumb while dragged (SB_THUMBTRACK) and where it was let go
// (SB_THUMBPOSITION); one line per wheel message. The parent answers by
// setting the position.

#include <windows.h>

#include "controls/core/scroll_bar_model.h"
#include "framework/gdi_objects.h"
#include "framework/window.h"

namespace korvex {

class CSkinScrollBar : public CWindow {
 public:
  // A child bar at `rect` of `parent`; `style` adds WS_VISIBLE and the like.
  bool Create(HWND parent, const RECT& rect, UINT id, DWORD style = 0);
  // Takes the picture and makes the bar one cell wide at its place and length.
  void SetSkinPicture(CBitmap picture);

  const controls::ScrollState& State() const { return m_state; }
  controls::ScrollBarLayout Layout() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id) override;

 private:
  enum class Row : int { Normal = 0, Hover = 1, Pressed = 2 };

  void OnButtonDown(int y);
  void OnMouseMove(int y);
  // Ends a press or a drag (button up, or the capture taken away).
  void EndPress();
  void RepeatTick();
  // Sends WM_VSCROLL to the parent; false when that deleted this bar.
  bool Request(int code, int position = 0);
  void SetRedraw(bool redraw);
  void Paint(HDC dc);
  Row RowOf(controls::ScrollPart part) const;
  int PointerAlongBar() const;

  CBitmap m_picture;
  int m_cellWidth = 0;
  int m_cellHeight = 0;
  controls::ScrollState m_state;
  controls::ScrollPart m_hover = controls::ScrollPart::None;
  controls::ScrollPart m_pressed = controls::ScrollPart::None;
  bool m_pointerOutside = false;
  bool m_dragging = false;
  int m_pressY = 0;
  int m_dragStart = 0;
  bool m_trackingLeave = false;
};

}  // namespace korvex

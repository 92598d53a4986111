#include "controls/bitmap_list_btn.h"

#include "framework/device_contexts.h"
#include "framework/module_instance.h"

namespace korvex {

void CBitmapListBtn::SetIcon(int bitmapId, int x, int y) {
  if (bitmapId == m_iconId && x == m_iconPosition.x && y == m_iconPosition.y) return;
  m_iconId = bitmapId;
  m_iconPosition = {x, y};
  m_icon.Reset();
  if (bitmapId != 0) {
    m_icon.Reset(static_cast<HBITMAP>(LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(bitmapId),
                                                 IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  }
  Repaint();
}

void CBitmapListBtn::DrawDecorations(HDC dc, RECT& captionRect) {
  if (m_iconId == 0) return;
  const SIZE size = BitmapSize(m_icon);
  // Icon 1 is never drawn, yet like any icon at the left edge it moves the
  // caption right by its width.
  if (m_iconId != 1 && m_icon) {
    CMemoryDC source(dc);
    CSelectObject select(source, m_icon);
    TransparentBlt(dc, m_iconPosition.x, m_iconPosition.y, size.cx, size.cy, source, 0, 0,
                   size.cx, size.cy, RGB(0, 0, 0));
  }
  if (m_iconPosition.x == 0) captionRect.left += size.cx;
}

LRESULT CBitmapListBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEWHEEL) {
    // One line per wheel message, whatever its amount.
    const bool towardsUser = GET_WHEEL_DELTA_WPARAM(wParam) < 0;
    PostMessageW(GetParent(Handle()), WM_VSCROLL, towardsUser ? SB_LINEDOWN : SB_LINEUP, 0);
    return 0;
  }
  return CBitmapBtn::WindowProc(message, wParam, lParam);
}

}  // namespace korvex

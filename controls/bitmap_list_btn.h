#pragma once
// CBitmapListBtn: the item button of the pop-up menu (CBtnMenu). An image
// button with an optional icon and the mouse wheel passed to its parent as
// scroll requests: WM_VSCROLL line down (1) for a turn towards the user, line
// up (0) otherwise, one per wheel message.

#include "controls/bitmap_btn.h"

namespace korvex {

class CBitmapListBtn : public CBitmapBtn {
 public:
  // `bitmapId` names a bitmap resource of the module (0 = none). Icons other
  // than 0 and 1 are drawn at (x, y) with black transparent; with an icon set
  // at x = 0 the caption starts right of it. Repaints on change.
  void SetIcon(int bitmapId, int x, int y);
  int Icon() const { return m_iconId; }

 protected:
  void DrawDecorations(HDC dc, RECT& captionRect) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int m_iconId = 0;
  POINT m_iconPosition{};
  CBitmap m_icon;
};

}  // namespace korvex

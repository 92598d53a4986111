#pragma once
// CClrEdit: a single-line edit box with its own text and background colours
// and a character filter (the lighting panel's R/G/B edits, the macro
// editors' name and repeat boxes).
//
// Typed "." and "/" are dropped, and a "-" while the text already has one;
// every other character goes to the edit control, whose own styles (digits
// only, the length limit) still apply. The edit answers its parent's colour
// request itself (the parent reflects WM_CTLCOLOREDIT to it) with its
// colours. For a colour component the edit reads its text as 0..255
// (controls/core/colour_edit_text.h).

#include <windows.h>

#include <optional>
#include <string>

#include "framework/gdi_objects.h"
#include "framework/window.h"

namespace korvex {

class CClrEdit : public CWindow {
 public:
  // An edit control child of `parent` at `rect` with `style` added to
  // WS_CHILD (ES_NUMBER, ES_CENTER, WS_VISIBLE and the like).
  bool Create(HWND parent, const RECT& rect, UINT id, DWORD style);

  COLORREF textColour = RGB(255, 255, 255);
  COLORREF backgroundColour = RGB(0, 0, 0);

  // The colour component the text stands for, clamped into 0..255; nothing
  // while the edit is empty.
  std::optional<int> Component() const;
  // Shows `value` in decimal with the caret after its last digit.
  void SetComponent(int value);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  CBrush m_background;
};

}  // namespace korvex

#pragma once
// Helpers of the settings library's tests under Wine: reading what is on the
// screen, clicking a skinned button by posting the pointer's messages, and
// answering a modal dialog from inside its loop.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace settings_test {

// The pixels of a rectangle of the screen, row by row.
class CScreenShot {
 public:
  explicit CScreenShot(const RECT& screenRect);
  COLORREF At(int x, int y) const;  // screen coordinates
  // True when some pixel of `screenRect` (inside the shot) satisfies `test`.
  bool Any(const RECT& screenRect, const std::function<bool(COLORREF)>& test) const;

 private:
  RECT rect_;
  std::vector<COLORREF> pixels_;
};

// The screen rectangle of a rectangle of `window`'s client area.
RECT ClientToScreenRect(HWND window, RECT rect);
// The colour in the middle of a client rectangle of `window`, as on screen.
COLORREF ColourAt(HWND window, const RECT& clientRect);

// The visible child of `parent` at a client point of it.
HWND ChildAt(HWND parent, POINT client);
// Posts a left click (button down and up) to the middle of the child of
// `parent` that covers the client rectangle.
void PostClick(HWND parent, const RECT& clientRect);

// Runs `act` once with the window of this name, from a timer of whatever
// message loop runs meanwhile (a modal dialog's). After `timeoutMs` without
// such a window, `onTimeout` runs instead. Call Cancel (or let the object go)
// to stop waiting.
class CWhenWindowAppears {
 public:
  CWhenWindowAppears(std::wstring name, std::function<void(HWND)> act, std::function<void()> onTimeout,
                     DWORD timeoutMs = 5000);
  ~CWhenWindowAppears();
  CWhenWindowAppears(const CWhenWindowAppears&) = delete;
  CWhenWindowAppears& operator=(const CWhenWindowAppears&) = delete;
  bool Acted() const { return acted_; }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
  void Check();

  std::wstring name_;
  std::function<void(HWND)> act_;
  std::function<void()> onTimeout_;
  DWORD deadline_;
  UINT_PTR timer_ = 0;
  bool acted_ = false;
};

std::wstring WindowText(HWND window);

}  // namespace settings_test

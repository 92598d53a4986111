/*
 * Helpers that let tests see and drive skinned windows without a real user. CScreenShot copies a
 * screen rectangle once into a COLORREF vector, so later checks read that copy and not the live
 * screen. ClientToScreenRect, ColourAt, ChildAt and PostClick turn client coordinates into screen
 * pixels or child windows. CWhenWindowAppears polls from a thread timer, which is served by
 * whatever message loop runs at the time, such as a modal dialog's. A global map takes the timer
 * id back to its object.
 */
#include "settings/tests/wine_test_support.h"

#include <map>

#include "framework/device_contexts.h"
#include "framework/dib_section.h"

namespace settings_test {

CScreenShot::CScreenShot(const RECT& screenRect) : rect_(screenRect) {
  const int width = rect_.right - rect_.left, height = rect_.bottom - rect_.top;
  pixels_.resize(static_cast<size_t>(width) * height);
  korvex::CDibSection shot = korvex::CDibSection::Create(width, height);
  if (!shot) return;
  {
    korvex::CClientDC screen(nullptr);
    korvex::CMemoryDC memory(screen);
    korvex::CSelectObject select(memory, shot.Handle());
    // The blit runs inside its own scope so that the screen and memory contexts are gone before
    // the DIB's pixels are read.
    BitBlt(memory, 0, 0, width, height, screen, rect_.left, rect_.top, SRCCOPY);
  }
  const std::span<korvex::pixels::Pixel> source = shot.Pixels();
  // The DIB is width × height, like pixels_, so both are read in the same row-by-row order.
  for (size_t i = 0; i < pixels_.size(); ++i) {
    using namespace korvex::pixels;
    pixels_[i] = RGB(RedOf(source[i]), GreenOf(source[i]), BlueOf(source[i]));
  }
}

COLORREF CScreenShot::At(int x, int y) const {
  // Points outside the shot give CLR_INVALID. Any skips those points, so a test rectangle may
  // stick out of the shot.
  if (x < rect_.left || x >= rect_.right || y < rect_.top || y >= rect_.bottom) return CLR_INVALID;
  // Rows run left to right. For a shot of {100,100,700,350}, At(120,345) reads index 245 × 600 +
  // 20.
  return pixels_[static_cast<size_t>(y - rect_.top) * (rect_.right - rect_.left) + (x - rect_.left)];
}

bool CScreenShot::Any(const RECT& r, const std::function<bool(COLORREF)>& test) const {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (const COLORREF c = At(x, y); c != CLR_INVALID && test(c)) return true;
  return false;
}

RECT ClientToScreenRect(HWND window, RECT rect) {
  // Two POINTs give the two corners of the RECT. Passing a null target window maps them to screen
  // coordinates.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

COLORREF ColourAt(HWND window, const RECT& clientRect) {
  const RECT screen = ClientToScreenRect(window, clientRect);
  const int x = (screen.left + screen.right) / 2, y = (screen.top + screen.bottom) / 2;
  // A 1 × 1 shot reads just the middle pixel.
  return CScreenShot(RECT{x, y, x + 1, y + 1}).At(x, y);
}

HWND ChildAt(HWND parent, POINT client) {
  HWND child = ChildWindowFromPointEx(parent, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
  // ChildWindowFromPointEx returns the parent itself when no visible, non-transparent child covers
  // the point, so that case becomes nullptr.
  return child == parent ? nullptr : child;
}

void PostClick(HWND parent, const RECT& clientRect) {
  // For kYesRect {100,190,220,230}, the middle is (160,210).
  const POINT middle{(clientRect.left + clientRect.right) / 2, (clientRect.top + clientRect.bottom) / 2};
  HWND button = ChildAt(parent, middle);
  // With no child under the middle, nothing is posted.
  if (!button) return;
  POINT local = middle;
  // Mouse messages carry the point in the receiving button's own client coordinates.
  MapWindowPoints(parent, button, &local, 1);
  // The messages are posted, not sent. The running message loop delivers them after the callback
  // returns, so the button ends the dialog from its normal message handling.
  PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.x, local.y));
  PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(local.x, local.y));
}

namespace {

// A TIMERPROC carries no object pointer, so this map is the only link from a timer id back to its
// waiter.
std::map<UINT_PTR, CWhenWindowAppears*>& Waiters() {
  static std::map<UINT_PTR, CWhenWindowAppears*> waiters;
  return waiters;
}

}  // namespace

CWhenWindowAppears::CWhenWindowAppears(std::wstring name, std::function<void(HWND)> act,
                                       std::function<void()> onTimeout, DWORD timeoutMs)
    : name_(std::move(name)),
      act_(std::move(act)),
      onTimeout_(std::move(onTimeout)),
      deadline_(GetTickCount() + timeoutMs) {
  // A timer with no window gets a new id every time. The 15 ms period sets how often the name is
  // checked.
  timer_ = SetTimer(nullptr, 0, 15, &CWhenWindowAppears::OnTimer);
  Waiters()[timer_] = this;
}

CWhenWindowAppears::~CWhenWindowAppears() {
  // A zero timer_ means Check has already fired and cleaned up.
  if (!timer_) return;
  KillTimer(nullptr, timer_);
  Waiters().erase(timer_);
}

void CALLBACK CWhenWindowAppears::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  auto found = Waiters().find(id);
  if (found != Waiters().end()) found->second->Check();
}

void CWhenWindowAppears::Check() {
  HWND window = FindWindowW(nullptr, name_.c_str());
  const bool ready = window && IsWindowVisible(window);
  // The unsigned difference, read as signed, stays correct when the tick count wraps around.
  const bool late = static_cast<LONG>(GetTickCount() - deadline_) > 0;
  if (!ready && !late) return;
  // The timer stops before act_ runs, so act_ runs at most once, even if act_ pumps messages
  // itself.
  KillTimer(nullptr, timer_);
  Waiters().erase(timer_);
  timer_ = 0;
  if (ready) {
    acted_ = true;
    // The window is painted first, so any screenshot taken in act_ sees its drawn content.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    act_(window);
  } else if (onTimeout_) {
    onTimeout_();
  }
}

std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  // Longer names are cut to 255 characters.
  GetWindowTextW(window, text, 256);
  return text;
}

}  // namespace settings_test

/*
 * Gets monitor work areas and moves windows without resizing them. CentreOverOwner picks the
 * rectangle to centre on, either the owner's top-level window or the primary monitor's work area,
 * and passes it with a bounding work area to CentreWindow, which centres and then clamps.
 */
#include "framework/window_placement.h"

namespace korvex {

RECT MonitorWorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                         : MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY),
                  &monitor);
  return monitor.rcWork;
}

void CentreWindow(HWND window, const RECT& around, const RECT& keepInside) {
  RECT rect;
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  int left = (around.left + around.right - width) / 2;
  int top = (around.top + around.bottom - height) / 2;
  // The right and bottom clamps run before the left and top ones, so a window bigger than
  // keepInside ends flush with its left or top edge. For example, with width 500 and keepInside
  // spanning 0 to 400, left becomes -100 and then 0.
  if (left + width > keepInside.right) left = keepInside.right - width;
  if (top + height > keepInside.bottom) top = keepInside.bottom - height;
  if (left < keepInside.left) left = keepInside.left;
  if (top < keepInside.top) top = keepInside.top;
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CentreOverOwner(HWND window) {
  HWND owner = GetWindow(window, GW_OWNER);
  if (owner) owner = GetAncestor(owner, GA_ROOT);
  if (owner && IsWindowVisible(owner) && !IsIconic(owner)) {
    RECT ownerRect;
    GetWindowRect(owner, &ownerRect);
    CentreWindow(window, ownerRect, MonitorWorkArea(owner));
  } else {
    const RECT screen = MonitorWorkArea(nullptr);
    CentreWindow(window, screen, screen);
  }
}

}  // namespace korvex

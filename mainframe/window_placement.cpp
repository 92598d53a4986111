/*
 * Centres windows on a rectangle and keeps them inside a monitor's work area.
 */
#include "mainframe/window_placement.h"

RECT MonitorWorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return monitor.rcWork;
}

void CentreWindow(HWND window, const RECT& around, const RECT& keepInside) {
  RECT rect;
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  int left = (around.left + around.right - width) / 2;
  int top = (around.top + around.bottom - height) / 2;
  // Right and bottom are clamped before left and top, so an oversized window aligns top-left:
  // width 900 in 0..800 gives left -100, then 0.
  if (left + width > keepInside.right) left = keepInside.right - width;
  if (top + height > keepInside.bottom) top = keepInside.bottom - height;
  if (left < keepInside.left) left = keepInside.left;
  if (top < keepInside.top) top = keepInside.top;
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

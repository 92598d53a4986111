/*
 * Puts the desktop seam on Win32: names are converted from UTF-16 to wide strings for the window
 * search helpers, and handles pass between HWND and WindowHandle by reinterpret_cast, with 0
 * standing for no window both ways.
 */
#include "service/controller/win/win_desktop.h"

#include <windows.h>

#include <string>

#include "framework/window_search.h"
#include "xml/wide_text.h"

namespace {
using korvex::Wide;
HWND Hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
}  // namespace

WindowHandle CWinDesktop::FindTopLevelWindow(std::u16string_view name) {
  return reinterpret_cast<WindowHandle>(korvex::FindTopLevelWindow(Wide(name).c_str()));
}

WindowHandle CWinDesktop::FindChildWindow(WindowHandle parent, std::u16string_view name) {
  return reinterpret_cast<WindowHandle>(korvex::FindChildWindow(Hwnd(parent), Wide(name).c_str()));
}

bool CWinDesktop::PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // The 0 check keeps a missing window from reaching PostMessageW.
  return window != 0 && PostMessageW(Hwnd(window), message, wParam, lParam) != FALSE;
}

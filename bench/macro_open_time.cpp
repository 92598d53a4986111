// Measures how long the settings page takes from a click on its Macro button
// to the painted macro editor, with the skin of the product folder, as the
// main program hosts the page.
//
//   wine macro_open_time.exe [runs]
//
// Each run presses and releases the Macro button (the page's button at its
// skin rectangle), then paints the editor window and every control in it,
// and closes it again with its Cancel button. Prints one line per run, then
// the fastest and the median run. Not a test: the numbers depend on the
// machine.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "settings/tests/setting_library.h"

namespace {

using Clock = std::chrono::steady_clock;

// Centres of the page's Macro button and the editor's Cancel button (the
// skin's rectangles, Buttons.xml MAIN/BUTTON_MACRO and MACRO/BUTTON_CANCEL).
constexpr POINT kMacroButton{170, 554};
constexpr POINT kCancelButton{1107, 418};

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// A left click on the child of `parent` at `point` (client coordinates).
bool ClickAt(HWND parent, POINT point) {
  HWND button = ChildWindowFromPointEx(parent, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
  if (!button || button == parent) return false;
  MapWindowPoints(parent, button, &point, 1);
  const LPARAM at = MAKELPARAM(point.x, point.y);
  SendMessageW(button, WM_MOUSEMOVE, 0, at);
  SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(button, WM_LBUTTONUP, 0, at);
  return true;
}

// Lets the page finish what it posted to itself.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
  const std::filesystem::path file = std::filesystem::path(KORVEX_DIST_DIR) / "Setting.dll";
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = HostProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"MacroOpenTimeHost";
  RegisterClassW(&windowClass);
  HWND host = CreateWindowExW(0, windowClass.lpszClassName, L"Korvex", WS_POPUP | WS_VISIBLE, 0, 0, 1600, 900,
                              nullptr, nullptr, windowClass.hInstance, nullptr);
  SettingLibrary setting;
  if (!setting.Load(file)) {
    std::fprintf(stderr, "cannot load %ls\n", file.c_str());
    return 1;
  }
  setting.initialPageInfo(host);
  HWND page = FindWindowExW(host, nullptr, nullptr, L"Korvex");
  RedrawWindow(page, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  std::vector<double> painted;
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    if (!ClickAt(page, kMacroButton)) {
      std::fprintf(stderr, "no Macro button on the page\n");
      return 1;
    }
    HWND editor = FindWindowW(nullptr, L"Korvex_Macro_Dlg");
    if (!editor || !IsWindowVisible(editor)) {
      std::fprintf(stderr, "the macro editor did not open\n");
      return 1;
    }
    RedrawWindow(editor, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    const Clock::time_point done = Clock::now();
    painted.push_back(Milliseconds(start, done));
    std::printf("run %d: editor painted %.1f ms after the click on Macro\n", run + 1, painted.back());
    ClickAt(editor, kCancelButton);
    Pump();
  }
  std::sort(painted.begin(), painted.end());
  std::printf("click on Macro to painted editor: fastest %.1f ms, median %.1f ms over %d runs\n", painted.front(), painted[painted.size() / 2], runs);
  setting.unIntialPageInfo();
  setting.Free();
  DestroyWindow(host);
  return 0;
}

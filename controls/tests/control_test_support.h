#pragma once
// What the tests of the controls share: a framework parent window that
// records the commands it receives, state pictures of plain colours, real
// mouse input, and pixels read back from the screen.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/gdi_objects.h"
#include "framework/window.h"

namespace korvex::test {

// Colours of the state pictures.
inline constexpr COLORREF kNormalColour = RGB(200, 40, 40);
inline constexpr COLORREF kHoverColour = RGB(40, 200, 40);
inline constexpr COLORREF kPressedColour = RGB(40, 40, 200);
inline constexpr COLORREF kDisabledColour = RGB(120, 120, 120);
inline constexpr COLORREF kExtraColour = RGB(220, 220, 30);

// A 32-bit picture filled with one colour.
CBitmap SolidPicture(int width, int height, COLORREF colour);

// A visible, active top-level window at a fixed place on the screen that
// records every WM_COMMAND (and any other message asked for) it receives.
class HostWindow : public CWindow {
 public:
  struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };

  explicit HostWindow(SIZE size = {400, 300});
  std::vector<Received> received;
  // Messages recorded besides WM_COMMAND.
  std::vector<UINT> alsoRecord;
  // Called for each recorded message after it is recorded.
  std::function<void(const Received&)> onReceived;

  size_t Count(UINT message, WPARAM wParam) const;
  // Screen position of a point of a child window's client area.
  static POINT ScreenPoint(HWND window, int x, int y);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Pumps with the application's pre-translation until `done` or the deadline.
bool Pump(const std::function<bool()>& done,
          std::chrono::milliseconds timeout = std::chrono::seconds(5));
// Pumps for a while whatever happens (for checks that something does not
// happen once it was shown that it can).
void PumpFor(std::chrono::milliseconds time);

// Real mouse input through the system's input queue.
void MoveMouse(POINT screen);
void PressLeft();
void ReleaseLeft();
void PressRight();
void ReleaseRight();
// Move to `screen`, then press and release there. The window under it sees
// them when the test pumps next.
void Click(POINT screen);
// Handles every message waiting now.
void DrainMessages();

// The colour on screen at (x, y) of a window's client area, after it has
// painted.
COLORREF PixelOf(HWND window, int x, int y);

// Writes the screen over `window` (frame included, pop-ups over it too) to
// a 32-bit BMP file at `path`, making its folder.
void SaveWindowPicture(HWND window, const std::wstring& path);

}  // namespace korvex::test

/*
 * Draws a picture progress bar that can be dragged. The position is always kept clamped to the
 * range. Paint draws the unfilled picture over the whole client area, then the filled picture up
 * to the width matching the position, then the text, all off screen. Dragging maps the pointer
 * into the owner's coordinates and turns it into a position between the drag limits.
 */
#include "service/win/progress_marker.h"

#include <windowsx.h>

#include "framework/device_contexts.h"
#include "framework/offscreen_paint.h"
#include "service/progress_bar/progress_bar_geometry.h"

namespace {

// Where the bar text goes, in the bar's coordinates, and how it looks.
constexpr RECT kTextRect{175, 60, 575, 105};
constexpr int kTextHeight = 38;
constexpr COLORREF kTextColour = 0xD2D2D2;

void CopyPicture(HDC target, HBITMAP picture, int width, int height) {
  if (!picture || width <= 0 || height <= 0) return;
  korvex::CMemoryDC source(target);
  korvex::CSelectObject select(source, picture);
  BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
}

}  // namespace

bool CDMarker::CreateBar(HWND owner, const RECT& rect) {
  owner_ = owner;
  // The bold 38-pixel Arial font is made before the window, so it exists at the first paint.
  font_.Reset(CreateFontW(kTextHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Arial"));
  return Create(korvex::WindowClassParams{}, 0, nullptr, WS_CHILD | WS_VISIBLE, rect, owner);
}

void CDMarker::SetPictures(HBITMAP normal, korvex::CBitmap filled) {
  normal_ = normal;
  filled_ = std::move(filled);
}

void CDMarker::SetRange(int32_t minimum, int32_t maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  // Clamps the current position to the new range.
  position_ = ClampBarPosition(position_, minimum_, maximum_);
}

void CDMarker::SetDragLimits(int32_t left, int32_t right) {
  leftLimit_ = left;
  rightLimit_ = right;
}

void CDMarker::SetPosition(int32_t value) {
  position_ = ClampBarPosition(value, minimum_, maximum_);
  // Before the window exists, only the stored value changes.
  if (!Handle()) return;
  InvalidateRect(Handle(), nullptr, FALSE);
  // Repaints at once instead of waiting for the next WM_PAINT.
  UpdateWindow(Handle());
}

void CDMarker::Paint(HDC target) {
  RECT client{};
  GetClientRect(Handle(), &client);
  // Drawing goes to an off-screen surface, so the three layers reach the screen together.
  korvex::COffscreenPaint offscreen(target, client);
  const HDC dc = offscreen.Dc();
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  CopyPicture(dc, normal_, width, height);
  // The filled picture covers only the left part, up to the width derived from the position.
  CopyPicture(dc, filled_, FilledBarWidth(position_, minimum_, maximum_, width), height);
  PaintText(dc);
}

void CDMarker::PaintText(HDC dc) const {
  // Without text, no font is selected.
  if (text_.empty()) return;
  korvex::CSelectObject selectFont(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kTextColour);
  // A fixed rectangle in bar coordinates that does not depend on the bar's size.
  RECT rect = kTextRect;
  ::DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CDMarker::DragTo(LPARAM lParam) {
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // The pointer is converted to the owner's coordinates because the drag limits are expressed in
  // them.
  MapWindowPoints(Handle(), owner_, &point, 1);
  SetPosition(BarPositionAtPointer(point.x, leftLimit_, rightLimit_, minimum_, maximum_));
}

LRESULT CDMarker::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto painted = korvex::PaintWholeClient(Handle(), message, [this](HDC dc) { Paint(dc); })) return *painted;
  switch (message) {
    case WM_LBUTTONDOWN:
      if (dragAllowed_) {
        // The capture keeps mouse messages coming while the pointer is outside the bar.
        SetCapture(Handle());
        dragging_ = true;
      }
      return 0;
    case WM_MOUSEMOVE:
      // Moves without the left button held are ignored, even while dragging.
      if (dragging_ && (wParam & MK_LBUTTON)) DragTo(lParam);
      return 0;
    case WM_LBUTTONUP:
      if (dragging_) {
        // The release point sets the final position.
        DragTo(lParam);
        dragging_ = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
    case WM_KILLFOCUS:
      // Losing capture or focus ends the drag without moving the bar, and the message then gets
      // the default handling.
      dragging_ = false;
      break;
    default:
      break;
  }
  return CWindow::WindowProc(message, wParam, lParam);
}

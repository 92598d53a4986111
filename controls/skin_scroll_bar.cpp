/*
 * Implements a vertical scroll bar window painted from a grid of picture cells. Its ScrollState
 * changes only through the SBM_ messages its parent sends and through a thumb drag's
 * trackPosition. Mouse input becomes WM_VSCROLL requests to the parent through Request, which
 * reports whether the bar outlived the call. A press on an arrow or page area is repeated, first
 * by a one-shot delay timer and then by a repeat timer. A press on the thumb starts a drag that
 * follows the pointer's offset from the press, and EndPress finishes either kind. Paint stretches
 * one cell per part, in the row that RowOf picks.
 */
#include "controls/skin_scroll_bar.h"

#include <algorithm>

#include "framework/device_contexts.h"
#include "framework/offscreen_paint.h"

namespace korvex {
namespace {

using controls::ScrollPart;

// The delay timer fires once after kDelayMs and is then replaced by the repeat timer, so the two
// need distinct ids.
constexpr UINT_PTR kRepeatTimer = 100;
constexpr UINT_PTR kDelayTimer = 200;
constexpr UINT kDelayMs = 500;
constexpr UINT kRepeatMs = 100;
// Lines of the thumb cell kept whole at the thumb's two ends.
constexpr int kThumbEnd = 6;

// These are cell columns of the picture: cellX is column times the cell width, so the thumb cell
// starts at 2 * w.
enum Column { kUpArrow = 0, kDownArrow = 1, kThumb = 2, kTrack = 3 };

}  // namespace

bool CSkinScrollBar::Create(HWND parent, const RECT& rect, UINT id, DWORD style) {
  WindowClassParams look;
  look.cursor = LoadCursorW(nullptr, IDC_ARROW);
  return CWindow::Create(look, 0, nullptr, WS_CHILD | style, rect, parent, id);
}

void CSkinScrollBar::SetSkinPicture(CBitmap picture) {
  m_picture = std::move(picture);
  const SIZE size = BitmapSize(m_picture);
  // Integer division: a 90 by 60 picture gives 10 by 20 cells, and any leftover pixels go unused.
  m_cellWidth = size.cx / 9;
  m_cellHeight = size.cy / 3;
  if (!Handle()) return;
  RECT place;
  GetWindowRect(Handle(), &place);
  // Only the current height is kept; SWP_NOMOVE keeps the place, and the width becomes one cell.
  MapWindowPoints(nullptr, GetParent(Handle()), reinterpret_cast<POINT*>(&place), 2);
  SetWindowPos(Handle(), nullptr, 0, 0, m_cellWidth, place.bottom - place.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(Handle(), nullptr, FALSE);
}

controls::ScrollBarLayout CSkinScrollBar::Layout() const {
  RECT client{};
  if (Handle()) GetClientRect(Handle(), &client);
  return controls::LayoutScrollBar(client.bottom, m_cellWidth, m_state);
}

bool CSkinScrollBar::Request(int code, int position) {
  // The parent may destroy the bar while it handles WM_VSCROLL; the guard tells callers not to
  // touch members afterwards.
  DestructionGuard guard(this);
  SendMessageW(GetParent(Handle()), WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)),
               reinterpret_cast<LPARAM>(Handle()));
  return !guard.Destroyed();
}

void CSkinScrollBar::SetRedraw(bool redraw) {
  if (redraw && Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

// The cursor is read directly because timer ticks carry no pointer position.
int CSkinScrollBar::PointerAlongBar() const {
  POINT pointer;
  GetCursorPos(&pointer);
  ScreenToClient(Handle(), &pointer);
  return pointer.y;
}

void CSkinScrollBar::OnButtonDown(int y) {
  // Capture is taken before the hit test, so even a press on no part holds capture until the
  // button goes up.
  SetCapture(Handle());
  const ScrollPart part = Layout().PartAt(y);
  if (part == ScrollPart::Thumb) {
    m_dragging = true;
    m_pressY = y;
    m_dragStart = m_state.position;
    // A trackPosition of 0 or more marks a drag; the wrapping frame's SyncBar skips updates while
    // it is set.
    m_state.trackPosition = m_state.position;
    SetRedraw(true);
    return;
  }
  const auto request = controls::RequestOfPart(part);
  if (!request) return;
  m_pressed = part;
  m_pointerOutside = false;
  SetRedraw(true);
  // When the first request destroyed the bar, no timer is started.
  if (!Request(*request)) return;
  SetTimer(kDelayTimer, kDelayMs);
}

void CSkinScrollBar::OnTimer(UINT_PTR id) {
  if (id == kDelayTimer) {
    KillTimer(kDelayTimer);
    SetTimer(kRepeatTimer, kRepeatMs);
    RepeatTick();
  } else if (id == kRepeatTimer) {
    RepeatTick();
  }
}

void CSkinScrollBar::RepeatTick() {
  // While the pointer is outside the pressed part, ticks send nothing but the timer keeps running,
  // so moving back resumes repeating.
  if (m_pressed == ScrollPart::None || m_pointerOutside) return;
  const controls::ScrollBarLayout layout = Layout();
  // When RepeatDone says the repeat is finished, the timer stops but the press stays shown until
  // button up.
  if (controls::RepeatDone(m_pressed, m_state, layout, PointerAlongBar())) {
    KillTimer(kRepeatTimer);
    return;
  }
  Request(*controls::RequestOfPart(m_pressed));
}

void CSkinScrollBar::OnMouseMove(int y) {
  if (!m_trackingLeave) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
    m_trackingLeave = TrackMouseEvent(&track) != FALSE;
  }
  const controls::ScrollBarLayout layout = Layout();
  if (m_dragging) {
    // The new position is the drag's start position moved by the pointer's offset since the press,
    // so the point grabbed on the thumb stays under the pointer.
    const int position = controls::DraggedPosition(layout, m_state, m_dragStart, y - m_pressY);
    if (position == m_state.trackPosition) return;
    m_state.trackPosition = position;
    SetRedraw(true);
    Request(SB_THUMBTRACK, position);
  } else if (m_pressed == ScrollPart::None) {
    const ScrollPart part = layout.PartAt(y);
    if (part == m_hover) return;
    m_hover = part;
    SetRedraw(true);
  } else {
    // While an arrow or page area is held, a move only flips whether the pointer is outside it;
    // RowOf then draws that part as normal.
    const auto span = layout.PartSpan(m_pressed);
    const bool outside = y < span.start || y >= span.end;
    if (outside == m_pointerOutside) return;
    m_pointerOutside = outside;
    SetRedraw(true);
  }
}

void CSkinScrollBar::EndPress() {
  if (m_dragging) {
    m_dragging = false;
    const int released = m_state.trackPosition;
    // This is reset before the request, so the state already shows no drag while the parent
    // handles SB_THUMBPOSITION.
    m_state.trackPosition = -1;
    SetRedraw(true);
    // The parent's answer sets the position and draws the thumb there.
    Request(SB_THUMBPOSITION, released);
    return;
  }
  if (m_pressed == ScrollPart::None) return;
  KillTimer(kDelayTimer);
  KillTimer(kRepeatTimer);
  m_pressed = ScrollPart::None;
  SetRedraw(true);
}

CSkinScrollBar::Row CSkinScrollBar::RowOf(ScrollPart part) const {
  // The thumb has no pressed row; while it is dragged it shows the hover row.
  if (part == ScrollPart::Thumb) return m_dragging || m_hover == part ? Row::Hover : Row::Normal;
  if (part == m_pressed) return m_pointerOutside ? Row::Normal : Row::Pressed;
  if (m_pressed == ScrollPart::None && !m_dragging && part == m_hover) return Row::Hover;
  return Row::Normal;
}

void CSkinScrollBar::Paint(HDC target) {
  RECT client;
  GetClientRect(Handle(), &client);
  COffscreenPaint buffer(target, client);
  HDC dc = buffer.Dc();
  // A picture smaller than 9 by 3 pixels gives a zero cell size and is drawn as black.
  if (!m_picture || m_cellWidth <= 0 || m_cellHeight <= 0) {
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return;
  }
  CMemoryDC source(dc);
  CSelectObject select(source, m_picture);
  const int width = client.right;
  const int w = m_cellWidth, h = m_cellHeight;
  // With w 10 and h 20, the hover thumb cell starts at (20, 20).
  auto cellX = [&](Column column) { return column * w; };
  auto cellY = [&](Row row) { return static_cast<int>(row) * h; };
  // Lines [y0, y1) of the bar filled from lines [sy, sy + sh) of a cell,
  // repeated downwards.
  auto tile = [&](Column column, Row row, int sy, int sh, int y0, int y1) {
    // Each pass copies up to sh lines unstretched in height, and the last pass is cut short: y0
    // 16, y1 60, sh 20 copies 20, 20 and then 4 lines. The sh > 0 test prevents an endless loop.
    for (int y = y0; y < y1 && sh > 0; y += sh)
      StretchBlt(dc, 0, y, width, std::min(sh, y1 - y), source, cellX(column), cellY(row) + sy, w,
                 std::min(sh, y1 - y), SRCCOPY);
  };
  // COLORONCOLOR drops pixels when shrinking instead of blending them.
  SetStretchBltMode(dc, COLORONCOLOR);

  const controls::ScrollBarLayout layout = Layout();
  const auto up = layout.PartSpan(ScrollPart::UpArrow);
  const auto down = layout.PartSpan(ScrollPart::DownArrow);
  StretchBlt(dc, 0, up.start, width, up.end - up.start, source, cellX(kUpArrow),
             cellY(RowOf(ScrollPart::UpArrow)), w, h, SRCCOPY);
  StretchBlt(dc, 0, down.start, width, down.end - down.start, source, cellX(kDownArrow),
             cellY(RowOf(ScrollPart::DownArrow)), w, h, SRCCOPY);
  // The track always uses the normal row, and the thumb is drawn over it afterwards.
  tile(kTrack, Row::Normal, 0, h, up.end, down.start);

  if (layout.thumbLength > 0) {
    const Row row = RowOf(ScrollPart::Thumb);
    // With h 20 and a thumb 8 long, end is min(6, 10, 4) = 4: the middle is empty and each end
    // copies 4 lines.
    const int end = std::min(kThumbEnd, std::min(h / 2, layout.thumbLength / 2));
    tile(kThumb, row, end, h - 2 * end, layout.thumbTop + end, layout.ThumbEnd() - end);
    tile(kThumb, row, 0, end, layout.thumbTop, layout.thumbTop + end);
    tile(kThumb, row, h - end, end, layout.ThumbEnd() - end, layout.ThumbEnd());
  }
}

LRESULT CSkinScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto painted = PaintWholeClient(Handle(), message, [this](HDC dc) { Paint(dc); })) return *painted;
  switch (message) {
    case SBM_SETSCROLLINFO: {
      // Fields not named in fMask keep their values; wParam is the redraw flag.
      const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
      if (info) {
        if (info->fMask & SIF_RANGE) {
          m_state.minimum = info->nMin;
          m_state.maximum = info->nMax;
        }
        if (info->fMask & SIF_PAGE) m_state.page = static_cast<int>(info->nPage);
        if (info->fMask & SIF_POS) m_state.position = info->nPos;
      }
      SetRedraw(wParam != FALSE);
      return m_state.position;
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
      if (!info) return FALSE;
      if (info->fMask & SIF_RANGE) {
        info->nMin = m_state.minimum;
        info->nMax = m_state.maximum;
      }
      if (info->fMask & SIF_PAGE) info->nPage = static_cast<UINT>(m_state.page);
      if (info->fMask & SIF_POS) info->nPos = m_state.position;
      if (info->fMask & SIF_TRACKPOS) info->nTrackPos = m_state.Shown();
      return TRUE;
    }
    case SBM_SETPOS: {
      const int previous = m_state.position;
      // The previous position is returned, as SBM_SETPOS requires.
      m_state.position = static_cast<int>(wParam);
      SetRedraw(lParam != FALSE);
      return previous;
    }
    case SBM_GETPOS:
      return m_state.position;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
      m_state.minimum = static_cast<int>(wParam);
      m_state.maximum = static_cast<int>(lParam);
      SetRedraw(message == SBM_SETRANGEREDRAW);
      return m_state.position;
    case SBM_GETRANGE:
      // The range goes out through the pointers in wParam and lParam, and a null pointer is
      // skipped.
      if (wParam) *reinterpret_cast<int*>(wParam) = m_state.minimum;
      if (lParam) *reinterpret_cast<int*>(lParam) = m_state.maximum;
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(static_cast<short>(HIWORD(lParam)));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(static_cast<short>(HIWORD(lParam)));
      return 0;
    case WM_LBUTTONUP:
      // The thumb ends where the button is let go, also when the system
      // folded the last moves into this message.
      if (m_dragging) OnMouseMove(static_cast<short>(HIWORD(lParam)));
      EndPress();
      if (GetCapture() == Handle()) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      // Releasing capture after button up arrives here with a null lParam, but EndPress then finds
      // nothing pressed and does nothing.
      if (reinterpret_cast<HWND>(lParam) != Handle()) EndPress();
      return 0;
    case WM_MOUSELEAVE:
      m_trackingLeave = false;
      if (m_hover != ScrollPart::None) {
        m_hover = ScrollPart::None;
        SetRedraw(true);
      }
      return 0;
    case WM_MOUSEWHEEL:
      // One line per wheel message, as over the menu's rows.
      Request(GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? SB_LINEDOWN : SB_LINEUP);
      return 0;
    default:
      return CWindow::WindowProc(message, wParam, lParam);
  }
}

}  // namespace korvex

/*
 * Implements a horizontal slider window drawn from pictures. The setters cut rail and thumb looks
 * out of StatePictures, and the range and position live in members. Clamping and thumb placement
 * go through the SliderGeometry built from the client width, the normal thumb's width and the
 * range. Mouse messages drive a SliderTracker, and the positions it yields are posted to the
 * owner. The drawn position changes only when the owner calls SetPos. Painting uses an offscreen
 * buffer and draws the rail, then the filled rail clipped at FilledWidth, then the thumb look
 * picked by enabled and hover state.
 */
#include "controls/png_hslider_bar.h"

#include "framework/device_contexts.h"
#include "framework/offscreen_paint.h"

namespace korvex {
namespace {

// The whole of a picture as a look (empty for an empty picture).
CPictureCut WholeLook(const StatePicture& picture) {
  // The look starts default-constructed, so a picture with size (0, 0) leaves it as it is.
  CPictureCut look;
  const SIZE size = picture.Size();
  picture.CutInto(look, RECT{0, 0, size.cx, size.cy});
  return look;
}

}  // namespace

bool CPngHSliderBar::Create(int id, HWND owner, const RECT& rect) {
  m_id = id;
  m_owner = owner;
  WindowClassParams look;
  look.cursor = LoadCursorW(nullptr, IDC_ARROW);
  return CWindow::Create(look, 0, nullptr, WS_CHILD | WS_VISIBLE, rect, owner, static_cast<UINT_PTR>(id));
}

void CPngHSliderBar::SetRailPictures(const StatePicture& rail, const StatePicture& filledRail, const RECT& rect) {
  // Both pictures are cut at the same rectangle, so the rail and the filled rail line up when both
  // are drawn at (0, 0).
  rail.CutInto(m_rail, rect);
  filledRail.CutInto(m_filledRail, rect);
  Repaint();
}

void CPngHSliderBar::SetThumbPictures(const StatePicture& normal, const StatePicture& disabled,
                                      const StatePicture& hover) {
  // Geometry takes the thumb width from this normal look, so replacing it moves clamping and thumb
  // placement.
  m_thumb = WholeLook(normal);
  m_thumbDisabled = WholeLook(disabled);
  m_thumbHover = WholeLook(hover);
  Repaint();
}

controls::SliderGeometry CPngHSliderBar::Geometry() const {
  RECT client{};
  // Before the window exists the client stays all zero, which gives a geometry of width 0.
  if (Handle()) GetClientRect(Handle(), &client);
  return {client.right, m_thumb.Width(), m_minimum, m_maximum};
}

void CPngHSliderBar::SetRange(int minimum, int maximum) {
  if (minimum != m_minimum || maximum != m_maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    Repaint();
  }
  // This runs even when the range is unchanged, so the stored position is always brought into the
  // range; SetPos repaints only if clamping moved it.
  SetPos(m_position);
}

void CPngHSliderBar::SetPos(int position) {
  position = Geometry().Clamp(position);
  if (position == m_position) return;
  m_position = position;
  Repaint();
}

void CPngHSliderBar::Repaint() {
  // FALSE leaves the background unerased; Paint draws the client through its offscreen buffer.
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void CPngHSliderBar::SetHover(bool hover) {
  if (hover == m_hover) return;
  m_hover = hover;
  Repaint();
}

void CPngHSliderBar::Report(int position) {
  // The message is posted, so the owner answers later; the shown position stays as it is until the
  // owner calls SetPos.
  PostMessageW(m_owner, SLIDER_POSITION_MSG, static_cast<WPARAM>(position), static_cast<LPARAM>(m_id));
}

void CPngHSliderBar::OnMouseMove(int x, int y) {
  // TME_LEAVE lasts until one WM_MOUSELEAVE arrives; the flag keeps it from being requested on
  // every move, and WM_MOUSELEAVE clears it.
  if (!m_trackingLeave) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
    m_trackingLeave = TrackMouseEvent(&track) != FALSE;
  }
  const controls::SliderGeometry geometry = Geometry();
  // During a drag the thumb keeps its hover look wherever the pointer is, and a report goes out
  // only when Move yields a position.
  if (m_tracker.Dragging()) {
    SetHover(true);
    if (const auto position = m_tracker.Move(geometry, m_position, x)) Report(*position);
    return;
  }
  SetHover(controls::SliderThumbHit(geometry, m_position, m_thumb.Height(), x, y));
}

void CPngHSliderBar::Paint(HDC target) {
  RECT client;
  GetClientRect(Handle(), &client);
  COffscreenPaint buffer(target, client);
  HDC dc = buffer.Dc();
  if (m_rail) {
    m_rail.Draw(dc, 0, 0);
  } else {
    FillPlain(dc, client, kPlainFace);
  }
  const controls::SliderGeometry geometry = Geometry();
  if (m_filledRail) {
    const int saved = SaveDC(dc);
    // The clip limits the filled rail to the part left of FilledWidth; RestoreDC removes that clip
    // again before the thumb is drawn.
    IntersectClipRect(dc, 0, 0, geometry.FilledWidth(m_position), client.bottom);
    m_filledRail.Draw(dc, 0, 0);
    RestoreDC(dc, saved);
  }
  const bool enabled = IsWindowEnabled(Handle()) != FALSE;
  const CPictureCut* thumb = &m_thumb;
  // The disabled look wins over the hover look, and each falls back to the normal look when its
  // picture is missing.
  if (!enabled && m_thumbDisabled) {
    thumb = &m_thumbDisabled;
  } else if (m_hover && m_thumbHover) {
    thumb = &m_thumbHover;
  }
  if (*thumb) thumb->Draw(dc, geometry.ThumbLeft(m_position), 0);
}

LRESULT CPngHSliderBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Casting to short keeps coordinates left of or above the window negative while the mouse is
  // captured.
  const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  if (const auto painted = PaintWholeClient(Handle(), message, [this](HDC dc) { Paint(dc); })) return *painted;
  switch (message) {
    case WM_LBUTTONDOWN:
      // Capture keeps moves and the button-up coming here after the pointer leaves the slider.
      m_tracker.Press();
      SetCapture(Handle());
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(x, y);
      return 0;
    case WM_LBUTTONUP: {
      // Only a press that began on the slider reports: a drag that started
      // elsewhere and ends here moves nothing.
      if (!m_tracker.Dragging()) return 0;
      const int position = m_tracker.Release(Geometry(), x);
      if (GetCapture() == Handle()) ReleaseCapture();
      // Hover is worked out again from where the button was let go, because the drag had held it
      // on.
      SetHover(controls::SliderThumbHit(Geometry(), m_position, m_thumb.Height(), x, y));
      Report(position);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // The capture taken away mid-drag (another window, a menu) ends it.
      if (reinterpret_cast<HWND>(lParam) != Handle() && m_tracker.Dragging()) m_tracker.Release(Geometry(), 0);
      return 0;
    case WM_MOUSELEAVE:
      m_trackingLeave = false;
      if (!m_tracker.Dragging()) SetHover(false);
      return 0;
    case WM_ENABLE:
      // Repainting lets the thumb switch between its disabled look and its other looks.
      Repaint();
      return 0;
    default:
      return CWindow::WindowProc(message, wParam, lParam);
  }
}

}  // namespace korvex

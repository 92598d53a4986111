#pragma once
// CPngHSliderBar: a horizontal slider drawn from pictures (the lighting
// panel's brightness, speed and colour sliders).
//
// The rail picture fills the slider; the filled rail picture covers it from
// the left up to the middle of the thumb; the thumb is drawn at the current
// position (its disabled look while the window is disabled, its hover look
// while the pointer is on it). The arithmetic is controls/core/
// slider_model.h.
//
// The slider never moves by itself: a press starts a drag, and while the
// left button is held every new position under the pointer is posted to the
// owner as SLIDER_POSITION_MSG (wParam the position, lParam the control
// identifier); letting go posts the position under the pointer once more,
// also when it is the one shown, so a click anywhere on the rail moves the
// thumb there. The owner answers with SetPos.

#include <windows.h>

#include "controls/core/slider_model.h"
#include "controls/pictures.h"
#include "framework/picture_cut.h"
#include "framework/window.h"

namespace korvex {

inline constexpr UINT SLIDER_POSITION_MSG = 0x470;

class CPngHSliderBar : public CWindow {
 public:
  // A visible child of `owner` at `rect` (owner client coordinates) with
  // range 0..10 and position 0.
  bool Create(int id, HWND owner, const RECT& rect);

  // The rail and the filled rail: the parts of the two pictures at `rect`.
  void SetRailPictures(const StatePicture& rail, const StatePicture& filledRail, const RECT& rect);
  // The thumb's looks, each the whole picture (an empty one is left out);
  // the thumb is as wide as the normal look.
  void SetThumbPictures(const StatePicture& normal, const StatePicture& disabled, const StatePicture& hover);

  // Repaints when the range changes and brings the position into it.
  void SetRange(int minimum, int maximum);
  // Stores the position (brought into the range) and repaints when it changes.
  void SetPos(int position);
  int Pos() const { return m_position; }
  int Minimum() const { return m_minimum; }
  int Maximum() const { return m_maximum; }
  int Id() const { return m_id; }
  bool Hover() const { return m_hover; }
  controls::SliderGeometry Geometry() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc);
  void Repaint();
  void SetHover(bool hover);
  void Report(int position);
  void OnMouseMove(int x, int y);

  int m_id = 0;
  HWND m_owner = nullptr;
  int m_minimum = 0;
  int m_maximum = 10;
  int m_position = 0;
  CPictureCut m_rail, m_filledRail;
  CPictureCut m_thumb, m_thumbDisabled, m_thumbHover;
  controls::SliderTracker m_tracker;
  bool m_hover = false;
  bool m_trackingLeave = false;
};

}  // namespace korvex

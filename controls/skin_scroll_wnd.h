#pragma once
// CSkinScrollWnd: a frame that shows a skinned vertical scroll bar in place
// of the platform's own bar of an existing child window (the macro event
// list).
//
// Use:
//   CSkinScrollWnd::Wrap(list.Handle(), picture);   // once, after creating it
// The frame takes the window's place, identifier and border in its parent;
// the window moves into a clipping window inside the frame that hides its
// own bar, and the skinned bar (CSkinScrollBar, cut from `picture`) stands
// where that bar was, shown exactly while the window shows its own bar.
// Scrolling with the skinned bar scrolls the window; the window's own
// scrolling (wheel, selection, new rows) moves the skinned bar.
//
// The window's notices to its parent (WM_COMMAND, WM_NOTIFY, owner-drawing
// and colour requests it does not answer itself, and every message from
// WM_USER up) are passed on to the frame's parent, so the dialog hears them
// as before. Showing or hiding the window shows or hides the frame, and
// disabling it disables the skinned bar. To move
// or resize the window after wrapping it, move the frame (Frame()).
//
// There is no unwrapping: the frame deletes itself after the window is
// destroyed (or with its parent).

#include <windows.h>

#include <memory>

#include "controls/skin_scroll_bar.h"
#include "framework/gdi_objects.h"
#include "framework/window.h"

namespace korvex {

class CSkinScrollWnd : public CWindow {
 public:
  // Wraps `target` (a child window with WS_VSCROLL); null when it cannot.
  // The frame belongs to the window's lifetime; do not delete it.
  static CSkinScrollWnd* Wrap(HWND target, CBitmap picture);

  HWND Frame() const { return Handle(); }
  HWND Target() const { return m_target; }
  CSkinScrollBar& VerticalBar() { return m_vertical; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id) override;
  void OnFinalMessage() override;

 private:
  class CClipWindow;

  CSkinScrollWnd();
  ~CSkinScrollWnd() override;
  bool Build(HWND target, CBitmap picture);
  void Layout();
  // The window's vertical scroll state into the skinned bar, when it differs.
  void SyncBar();
  void EnableBar();
  void OnBarScroll(int code, int position);
  static LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR frame);
  LRESULT OnTargetMessage(UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_target = nullptr;
  int m_barWidth = 16;
  std::unique_ptr<CClipWindow> m_clip;
  CSkinScrollBar m_vertical;
  // Set while the frame passes a scroll request on to the window.
  bool m_forwarding = false;
  // Whether the last layout showed the skinned bar.
  bool m_barShown = false;
};

}  // namespace korvex

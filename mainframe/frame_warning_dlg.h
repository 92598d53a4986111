#pragma once
// CFrameWarningDlg: the main program's warning dialog ("RavikWaning"). A
// modal picture with one or two answer buttons and a caption label, all from
// the frame skin: the pictures of section "WARN_<kind>" of "FrameSkins.xml"
// in "FrameSkins\Warn\", the rectangles of section WARN_DLG of
// "FrameButtons.xml", the captions of the same section and keys of
// "strings.xml". It paints only its background; every text is on a button
// or the label.
//
// Ends with 1 (the confirm button or Return) or 2 (the refuse button or
// Escape). The user drags it from any point that no button covers. It opens
// centred over the window that owns it, inside the work area of that
// window's monitor, or centred in the screen's work area when that window is
// hidden or minimised.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/bitmap_btn.h"
#include "framework/dialog.h"
#include "framework/gdi_objects.h"
#include "mainframe/core/frame_skin_values.h"
#include "mainframe/frame_skin.h"

class CFrameWarningDlg final : public korvex::CDialog {
 public:
  // `moduleFolder` is the main program's module folder of this moment.
  CFrameWarningDlg(CFrameSkin& frame, std::wstring moduleFolder, int kind);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadPictures();
  void CreateControls();
  void PaintBackground();

  CFrameSkin& frame_;
  const std::wstring moduleFolder_;
  const FrameWarningLayout layout_;
  korvex::CBitmap normal_;
  korvex::CBitmap over_;
  korvex::CBitmap down_;
  SIZE size_{};
  std::vector<std::unique_ptr<korvex::CBitmapBtn>> answers_;
  korvex::CBitmapBtn label_;
};

// The window name of the warning dialog while it is shown.
inline constexpr wchar_t FRAME_WARNING_WINDOW_NAME[] = L"RavikWaning";

#pragma once
// CWarningDlg: the skinned modal question box of the settings library. Its
// kind chooses the pictures, the answer buttons and the message
// (settings/core/warning_kinds.h); the modal run returns WARNING_CONFIRMED
// (the confirm button, or Return) or WARNING_REFUSED (the refuse or exit
// button, or Escape).
//
// While shown its window name is "Strelna_Warning". It is centred over the
// top-level window that holds its parent, inside that window's work area.
// Kinds 8 and 9 are cut to their mask picture and stay where they are shown;
// the others are dragged by any point that is not a button.

#include <windows.h>

#include <array>
#include <memory>

#include "controls/bitmap_btn.h"
#include "framework/dialog.h"
#include "framework/gdi_objects.h"
#include "settings/core/skin_files.h"
#include "settings/core/warning_kinds.h"

class CWarningDlg final : public korvex::CDialog {
 public:
  CWarningDlg(CSkinFiles& skin, int kind);

  int Kind() const { return kind_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override { EndDialog(WARNING_CONFIRMED); }
  void OnCancel() override { EndDialog(WARNING_REFUSED); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadPictures();
  void CreateButtons();
  void Paint(HDC dc);

  CSkinFiles& skin_;
  int kind_;
  WarningLook look_;
  korvex::CBitmap background_, hover_, pressed_, mask_;
  SIZE size_{};
  std::array<korvex::CBitmapBtn, 2> answers_;
  korvex::CBitmapBtn exit_;
  korvex::CFont titleFont_, textFont_;
};

#pragma once
// CKeyAssignMacroTab: the key assignment window's macro tab, the macro
// editor's controls (a CMacroPage) in a child window of the key window.
//
// The macro editor and the key window have one size, so the tab is a band of
// the editor's own layout: the child window lies at KEY_ASSIGNMENT /
// MACRO_PAGE in the key window and shows the band MACRO / MACRO_PAGE of the
// editor's pictures, with the page's controls and fixed labels moved by the
// difference. Hiding the child window hides the whole editor and its labels
// on the other tabs. The page's messages (its controls' notices, hook input
// while recording, the inline edit and the repeat timer) arrive here.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

#include "framework/picture_cut.h"
#include "framework/window.h"
#include "settings/core/skin_files.h"
#include "settings/macro_page.h"

class CKeyAssignMacroTab final : public korvex::CWindow {
 public:
  // `dataFolder` is the per-user data folder (macros live in its Macros
  // folder).
  CKeyAssignMacroTab(CSkinFiles& skin, std::filesystem::path dataFolder);
  ~CKeyAssignMacroTab() override;

  // Makes the hidden tab in `keyWindow`. While recording, WM_RECORDING_STATE
  // goes to `notify` and `recordingChanged` lets the key window disable its
  // own buttons.
  bool Create(HWND keyWindow, HWND notify, std::function<void(bool recording)> recordingChanged);
  // Shows the tab with the macro named `assigned` when it exists, else the
  // editor's current macro.
  void Show(std::u16string_view assigned);
  // Ends recording, an open inline edit, a key capture and the macro list,
  // and hides the tab (a tab change, OK after the save, Cancel).
  void Hide();
  bool Shown() const { return Handle() && IsWindowVisible(Handle()); }

  CMacroPage& Page() { return page_; }

  bool PreTranslateMessage(MSG& msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadPictures();
  void Paint(HDC dc);

  CSkinFiles& skin_;
  CMacroPage page_;
  korvex::SharedPicture normal_, hover_, pressed_, disabled_;
  // The band of the editor's layout and pictures the tab shows.
  RECT band_{};
};

#pragma once
// CMacroDlg: the stand-alone macro editor ("Korvex_Macro_Dlg") that the
// settings page's Macro button opens over the keyboard, to keep the macro
// library without touching any key. A thin frame (title, OK, Cancel, Exit,
// the background with its labels) around one CMacroPage.
//
// It is made hidden with the page and lives as long as the page; Open shows
// it at the page's position plus (270, 39). OK writes the shown macro and
// hides it; Cancel and Exit hide it without writing (macros made or deleted
// meanwhile stay made or deleted). Either way `closed` is called.

#include <windows.h>

#include <filesystem>
#include <array>
#include <functional>
#include <memory>

#include "controls/bitmap_btn.h"
#include "framework/dialog.h"
#include "framework/gdi_objects.h"
#include "settings/core/skin_files.h"
#include "settings/macro_page.h"
#include "settings/skin_pictures.h"

class CMacroDlg final : public korvex::CDialog {
 public:
  struct Callbacks {
    // The dialog was hidden (OK, Cancel or Exit).
    std::function<void()> closed;
    // A save renamed the macro: keys that play `from` should play `to`.
    std::function<void(const MacroRename&)> renamed;
  };
  CMacroDlg(CSkinFiles& skin, std::filesystem::path dataFolder, Callbacks callbacks);
  ~CMacroDlg() override;

  // Makes the hidden window, owned by `page`, which also gets
  // WM_RECORDING_STATE while recording.
  bool Create(HWND page);
  // Shows the current macro over `page`.
  void Open(HWND page);
  // The captions again in the current language.
  void ApplyTexts();
  CMacroPage& Page() { return page_; }

  bool PreTranslateMessage(MSG& msg) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  enum Button { Title, Ok, Cancel, Exit, ButtonCount };

  // The pictures decode on a thread of their own from the dialog's creation
  // (with the page) on; the first opening waits for them and cuts the looks.
  void StartPictures();
  void GiveLooks();
  void CreateButtons();
  void Paint(HDC dc);
  void Close(bool save);

  CSkinFiles& skin_;
  Callbacks callbacks_;
  HWND page_window_ = nullptr;
  CMacroPage page_;
  korvex::SharedPicture normal_, hover_, pressed_, disabled_;
  std::unique_ptr<CSkinPictureLoader> pictures_;
  SIZE size_{};
  std::array<korvex::CBitmapBtn, ButtonCount> buttons_;
};

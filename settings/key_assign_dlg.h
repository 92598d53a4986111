#pragma once
// CKeyAssignDlg: the key assignment window "Korvex_SingleKey_Dlg", a skinned
// borderless pop-up over the page's keyboard in which the user decides what
// one key does: another key (pressed on the keyboard or picked from the key
// list), a media or Windows function, or a program, or plays a macro: its
// macro tab holds the macro editor (CKeyAssignMacroTab).
//
// A thin window over CKeyAssignEditor: tabs, buttons, menu choices, the file
// dialog's answer and the hook library's key reports go to the editor, and
// the window shows the page and captions the editor then holds. OK writes the
// key into the profile the window was opened for, tells the page
// (WM_KEY_ASSIGNED) and lets the page go on (dialogOpen cleared, so a
// profile switch held meanwhile happens only now); Cancel changes nothing.
// On the macro tab OK first saves the shown macro as the stand-alone editor's
// OK does (a refused save keeps the window open) and assigns it to the key;
// Cancel saves nothing. While recording, the tabs, Reset, OK and Cancel are
// disabled; a tab change or closing stops the recording first. Escape and
// Enter never close it.

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "controls/bitmap_btn.h"
#include "controls/btn_menu.h"
#include "framework/dialog.h"
#include "framework/picture_cut.h"
#include "settings/core/key_assign_editor.h"
#include "settings/core/key_list.h"
#include "settings/core/key_names.h"
#include "settings/core/skin_files.h"
#include "settings/hook_library.h"
#include "settings/key_assign_macro_tab.h"
#include "settings/win_keyboard_layout.h"
#include "store/records.h"

class CPageController;

class CKeyAssignDlg final : public korvex::CDialog {
 public:
  // `page` is the settings page's window (the owner, where the window opens
  // and WM_KEY_ASSIGNED goes); `controller` its rules (the current profile,
  // dialogOpen).
  CKeyAssignDlg(CSkinFiles& skin, HWND page, CPageController& controller);
  ~CKeyAssignDlg() override;

  // Makes the window, hidden, with its controls and the hook library.
  bool Create();
  // Shows the window for key index `key`, editing a copy of `assignment` of
  // the current profile. False when it could not be shown.
  bool Open(int key, tagKEY_ASSIGN& assignment);
  // Sets the fixed captions again in the current language.
  void ReloadCaptions();

  bool PreTranslateMessage(MSG& msg) override;

 protected:
  BOOL OnInitDialog() override;
  // The dialog keys never close the window.
  void OnOK() override {}
  void OnCancel() override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadPictures();
  void CreateControls();
  // Makes `button` at the layout rectangle of `key`, its looks cut from the
  // window's pictures, calling `onClick` on a click.
  void MakeButton(korvex::CBitmapBtn& button, std::u16string_view key, void (CKeyAssignDlg::*onClick)());

  // What the buttons do.
  void OnTab(KeyAssignPage page);
  void OnMediaButton();
  void OnProgramButton();
  void OnKeyListButton();
  void OnReset();
  void OnOkButton();
  void OnCancelButton();
  struct MenuItem {
    std::wstring text;
    int identifier;
  };
  // Opens a menu of the media menu's looks at `position` (screen); a choice
  // calls `onChoice` with the item's identifier.
  std::unique_ptr<korvex::CBtnMenu> OpenMenu(const std::vector<MenuItem>& items, POINT position,
                                             void (CKeyAssignDlg::*onChoice)(int identifier));
  // Shows the key list from `position` on (nothing for -1).
  void ScrollKeyList(int position);
  // A click while a menu is open only closes it: true when one was closed.
  bool CloseMenus();

  void OnHookInput(uint32_t virtualKey, uint32_t flags);
  void OnMediaChoice(int code);
  void OnKeyListChoice(int usage);
  // Hook input while the key list is open: letters jump to the first key
  // whose name starts with them.
  void TypeAhead(uint32_t virtualKey);

  // Shows the editor's page: tabs, visible controls, title and captions;
  // installs the hook on the single-key page and takes it out on the macro
  // page.
  void ShowEditorPage();
  void ShowCaptions();
  void StopHook();
  // Leaves the macro tab: recording stopped, an inline edit cancelled, hidden.
  void LeaveMacroTab();
  // While recording, only the macro page's own controls work.
  void RecordingChanged(bool recording);
  // Ends the session: hook out, menus closed, hidden, the page goes on.
  void Close();
  void Paint(HDC dc);

  CSkinFiles& skin_;
  HWND page_;
  CPageController& controller_;
  CWinKeyboardLayout layout_;
  CKeyNames names_;
  CKeyAssignEditor editor_;
  CKeyList keyList_;

  korvex::SharedPicture base_, normal_, hover_, pressed_, disabled_;
  SIZE size_{};
  korvex::CBitmapBtn title_, macroTitle_, ok_, cancel_, reset_, keyCaption_, mediaCaption_, programCaption_,
      keyListButton_;
  std::array<korvex::CBitmapBtn, 4> tabs_;
  CKeyAssignMacroTab macroTab_;
  std::unique_ptr<CHookLibrary> hook_;

  std::unique_ptr<korvex::CBtnMenu> mediaMenu_, keyListMenu_;
};

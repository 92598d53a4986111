#pragma once
// CPageInfoDlg: the settings page, the child window named "Korvex" that the
// library shows inside the main program's window.
//
// A thin window over CPageController: it builds its controls from the skin
// (CPageControls), turns clicks and messages into calls of the controller,
// shows what the controller tells it (IPageView), paints its background and
// lets a drag on it move the main window. Escape and Return never close it.

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "controls/btn_menu.h"
#include "framework/dialog.h"
#include "settings/core/page_controller.h"
#include "settings/core/page_files.h"
#include "settings/core/skin_files.h"
#include "settings/page_controls.h"
#include "settings/win_keyboard_layout.h"
#include "settings/win_page_editors.h"
#include "settings/win_page_seams.h"

class CPageInfoDlg final : public korvex::CDialog, private IPageView {
 public:
  // `host` is the main program's window: the page's parent, the window a
  // drag moves and the one Close and Cancel close.
  CPageInfoDlg(CSkinFiles& skin, std::filesystem::path dataFolder, HWND host);
  ~CPageInfoDlg() override;

  // Creates the page window (the controller's start-up runs in it).
  bool Create();
  void SetNeighbourDevices(std::u16string_view previous, std::u16string_view next);
  CPageController& Controller() { return controller_; }

  bool PreTranslateMessage(MSG& msg) override;

 protected:
  BOOL OnInitDialog() override;
  // The page is never ended by the dialog keys.
  void OnOK() override {}
  void OnCancel() override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnClick(const PageClick& click);
  void Paint(HDC dc);
  void DragHost(LPARAM screenPoint);
  // Whether the pointer is over a key button or in the gap between two,
  // with no other window above it.
  bool PointerOverKeyboard() const;
  // The page's own moves (and the ones its buttons pass on): a pointer that
  // leaves the keyboard from a gap between keys ends the labels' key.
  void OnPointerMove();

  // IPageView
  void BuildSkin() override;
  void EnableKeys(bool enable, int selectedKey) override;
  void ShowKeys(bool show) override;
  void ShowKeyMark(int key, KeyMark mark) override;
  void ShowKeyLabels(std::u16string_view key, std::u16string_view function) override;
  void SelectProfileButton(int position) override;
  void EnableButton(PageButton button, bool enable) override;
  void SetBacklightSelected(bool selected) override;
  void RepaintProfileIcon() override;
  void RefreshTexts() override;
  void OpenSettingsMenu() override;
  void CloseSettingsMenu() override;
  void CloseHost() override;
  void MinimiseHost() override;

  CSkinFiles& skin_;
  HWND host_;
  CPageControls controls_;
  CWinPageDesktop desktop_;
  CWinPageShell shell_;
  CWinPageQuestions questions_;
  CWinPageEditors editors_;
  CPageFiles files_;
  CWinKeyboardLayout layout_;
  CPageController controller_;
  std::unique_ptr<korvex::CBtnMenu> menu_;
  // The key buttons' places on the page, each widened by the gap to its
  // neighbours: the pointer in one of them is over the keyboard.
  std::vector<RECT> keyboardArea_;
};

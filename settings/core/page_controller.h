#pragma once
// CPageController: the rules of the settings page, without the window.
//
// The page dialog turns every click and message into one call here; the
// controller decides what changes in the working data, what is written, what
// is posted to the device service and when the user is asked, and tells the
// page what to show through IPageView. It holds the working configuration
// (the profile list, the current position, the language and the current
// profile, which the editors change in place), the saved configuration it
// falls back to when the user drops changes, the scratch profile used to
// compare with the file, and the page's modes (an editor open, the settings
// menu open, the lighting view).
//
// Single-threaded: every method runs on the page's thread.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "settings/core/key_marks.h"
#include "settings/core/page_buttons.h"
#include "settings/core/page_seams.h"
#include "settings/core/skin_files.h"
#include "store/config_store.h"
#include "store/records.h"

// What the controller works through. Every reference must outlive it.
struct PageSeams {
  IPageView& view;
  IPageEditors& editors;
  IPageDesktop& desktop;
  IPageShell& shell;
  IPageQuestions& questions;
};

class CPageController {
 public:
  // `skin` holds the library's documents and module folder (the tray
  // program lies there); `dataFolder` is the per-user data folder (empty
  // when it could not be named: nothing is read or written).
  CPageController(const PageSeams& seams, CSkinFiles& skin, std::filesystem::path dataFolder);
  CPageController(const CPageController&) = delete;
  CPageController& operator=(const CPageController&) = delete;

  // The page window was created: loads the configuration and the language,
  // has the skin built, selects the current position, creates the editors
  // and starts the tray program when its window is missing.
  void Initialise();
  // The names of the neighbouring devices (kept, not shown).
  void SetNeighbourDevices(std::u16string_view previous, std::u16string_view next);

  // ---- Clicks ----
  void OnButton(PageButton button);
  void OnProfileButton(int position);
  void OnKeyButton(int key);
  void OnMenuChoice(int identifier);
  // Left button down on the page itself: closes the open pop-ups. True when
  // the page may start dragging the main window.
  bool OnPageMouseDown();

  // ---- Messages ----
  // WM_HID_PROFILE_INDEX from the service (lParam: the keyboard's position).
  void OnServiceProfileIndex(intptr_t position);
  // WM_KEY_ASSIGNED from the key assignment dialog.
  void OnKeyAssigned(uintptr_t wParam);
  // WM_RECORDING_STATE from the macro editor.
  void OnRecordingState(uintptr_t wParam);
  // WM_HID_APPLY_LIGHTING from the lighting dialog.
  void OnLightingApply();

  // ---- Page operations ----
  void SelectProfileOnPage(int position);
  // Before the current position is left or the page closes: when the
  // working data differs from the files, asks whether to save it, then saves
  // it or drops it.
  void ConfirmDiscardChanges();
  void ResetCurrentProfile();
  void RenameCurrentProfile(std::u16string_view newName);
  void ImportProfile();
  void ExportProfile();
  // Writes config.ini and the current profile's file and tells the service
  // to download them; `flag` 1 after a reset.
  void ApplyChanges(int flag);
  void ApplyLanguage();
  void RefreshKeyMarks();
  void EnableKeys(bool enable);

  // ---- State ----
  tagCONFIG_DATA& Working() { return *working_; }
  const tagCONFIG_DATA& Saved() const { return *saved_; }
  int CurrentPosition() const { return working_->Profile; }
  int SelectedKey() const { return selectedKey_; }
  // Set while the key assignment dialog or the macro editor is open; the
  // editors clear it when they close.
  bool DialogOpen() const { return dialogOpen_; }
  void SetDialogOpen(bool open) { dialogOpen_ = open; }
  bool MenuOpen() const { return menuOpen_; }
  bool LightingView() const { return lightingView_; }
  const tagLIGHT_SETTING& LightingSnapshot() const { return lightingSnapshot_; }
  KeyMark ShownKeyMark(int key) const { return shownMarks_[key]; }
  const std::u16string& PreviousDevice() const { return previousDevice_; }
  const std::u16string& NextDevice() const { return nextDevice_; }

 private:
  std::u16string_view ProfileName(int position) const;
  // Reads the profile file of `name` into a reset `profile`; false when
  // there is no readable file.
  bool ReadProfile(std::u16string_view name, tagPROFILE_DATA& profile) const;
  bool PostToService(uint32_t message, uintptr_t wParam, intptr_t lParam);
  // The command-dispatch guards: closes the pop-ups; false when the click
  // must be ignored (the menu was open, or an editor is).
  bool AcceptClick();
  void ToggleLightingView();
  void RefreshKeyMark(int key);
  void StartTrayProgram();

  PageSeams seams_;
  CSkinFiles& skin_;
  std::filesystem::path dataFolder_;
  CConfigStore store_;
  // The records are large (about 160 KB each): kept on the heap.
  std::unique_ptr<tagCONFIG_DATA> working_;
  std::unique_ptr<tagCONFIG_DATA> saved_;
  std::unique_ptr<tagPROFILE_DATA> scratch_;
  // The lighting the current profile's file holds, as last read or written;
  // put back into the working profile when the lighting view opens, so that
  // lighting edits that were not applied are dropped.
  tagLIGHT_SETTING lightingSnapshot_{};
  std::array<KeyMark, KEY_COUNT> shownMarks_;
  int selectedKey_ = -1;
  bool dialogOpen_ = false;
  bool menuOpen_ = false;
  bool lightingView_ = false;
  std::u16string previousDevice_;
  std::u16string nextDevice_;
};

#pragma once
// CPageController: the rules of the settings page, without the window.
//
// The page dialog turns every click and message into one call here: start-up,
// the command buttons and their guards, the settings menu, the messages of
// the service and the editors. The controller holds the page's modes (an
// editor open, the settings menu open, the lighting view, the selected key)
// and leaves the working data and everything done with profiles to
// CPageProfiles; it tells the page what to show through IPageView.
//
// Clicks and posted requests are carried out one after the other. A
// question or a file dialog runs a modal loop that dispatches the page's
// messages while it waits; a request that arrives then (a profile switch
// from the keyboard, a menu choice, a lighting apply) is held and carried out
// when the request that asked has ended, so an answer always applies to the
// profile it was asked about.
//
// Single-threaded: every method runs on the page's thread.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "settings/core/key_label.h"
#include "settings/core/key_marks.h"
#include "settings/core/key_names.h"
#include "settings/core/keyboard_pointer.h"
#include "settings/core/page_buttons.h"
#include "settings/core/page_profiles.h"
#include "settings/core/page_seams.h"
#include "settings/core/skin_files.h"
#include "store/records.h"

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

  // ---- The pointer over the keyboard ----
  // The two labels under the keyboard name the key under the pointer and
  // what it does; off the keys, the key whose assignment dialog is open; else
  // they are empty. `overKeyboard`: the pointer is over a key or the gap
  // between two.
  void OnKeyHover(int key, bool hover, bool overKeyboard);
  void OnPointerMoved(bool overKeyboard);

  // ---- Messages ----
  // WM_HID_PROFILE_INDEX from the service (lParam: the keyboard's
  // position): asks about unsaved edits, then follows the keyboard. Held
  // while an editor is open.
  void OnServiceProfileIndex(intptr_t position);
  // WM_HID_LIGHT_EFFECT, _DIRECTION and _BRIGHTNESS from the service
  // (wParam: its position, lParam: the new value). Taken at once, even while
  // a question is open: the file already holds the value, so a save answered
  // afterwards must write it too.
  void OnKeyboardLighting(uint32_t message, uintptr_t position, intptr_t value);
  // WM_KEY_ASSIGNED from the key assignment dialog: the key's mark and
  // labels show its new function.
  void OnKeyAssigned(uintptr_t wParam);
  // WM_RECORDING_STATE from the macro editor.
  void OnRecordingState(uintptr_t wParam);
  // WM_HID_APPLY_LIGHTING from the lighting dialog.
  void OnLightingApply();

  // ---- Page operations ----
  void SelectProfileOnPage(int position) { profiles_.SelectProfileOnPage(position); }
  bool ConfirmDiscardChanges() { return profiles_.ConfirmDiscardChanges(); }
  void ResetCurrentProfile() { profiles_.ResetCurrentProfile(); }
  bool RenameCurrentProfile(std::u16string_view newName) { return profiles_.RenameCurrentProfile(newName); }
  bool ApplyChanges(int flag) { return profiles_.ApplyChanges(flag); }
  // Loads the string document of the working language, stores the language
  // and sets every text again.
  void ApplyLanguage();
  void RefreshKeyMarks() { profiles_.RefreshKeyMarks(); }
  void EnableKeys(bool enable) { profiles_.EnableKeys(enable); }

  // ---- State ----
  CPageProfiles& Profiles() { return profiles_; }
  tagCONFIG_DATA& Working() { return profiles_.Working(); }
  const tagCONFIG_DATA& Saved() const { return profiles_.Saved(); }
  int CurrentPosition() { return profiles_.Working().Profile; }
  int SelectedKey() const { return modes_.selectedKey; }
  // Set while the key assignment dialog or the macro editor is open; the
  // editors clear it when they close, and a profile switch held meanwhile is
  // carried out then.
  bool DialogOpen() const { return modes_.dialogOpen; }
  void SetDialogOpen(bool open);
  bool MenuOpen() const { return modes_.menuOpen; }
  bool LightingView() const { return modes_.lightingView; }
  const tagLIGHT_SETTING& LightingSnapshot() const { return profiles_.LightingSnapshot(); }
  KeyMark ShownKeyMark(int key) const { return profiles_.ShownKeyMark(key); }
  const std::u16string& PreviousDevice() const { return previousDevice_; }
  const std::u16string& NextDevice() const { return nextDevice_; }

 private:
  // Runs `request` now, or, when another request is running (its question
  // or file dialog dispatched this one), after that one has ended.
  void Perform(std::function<void()> request);
  void Click(PageButton button);
  void SelectByClick(int position);
  void OpenKey(int key);
  void Choose(int identifier);
  // Selects the position the keyboard switched to, after asking about
  // unsaved edits; `tellService` posts the position to the service then.
  void FollowKeyboard(bool tellService = false);
  // The command-dispatch guards: closes the pop-ups; false when the click
  // must be ignored (the menu was open, or an editor is).
  bool AcceptClick();
  void ToggleLightingView();
  void StartTrayProgram();
  // The key the labels describe, or -1.
  int LabelledKey();
  // Sets the labels for LabelledKey() when their texts changed.
  void RefreshKeyLabels();

  PageSeams seams_;
  CSkinFiles& skin_;
  PageModes modes_;
  CPageProfiles profiles_;
  std::u16string previousDevice_;
  std::u16string nextDevice_;
  bool performing_ = false;
  std::deque<std::function<void()>> held_;
  // A switch from the keyboard arrived while an editor was open.
  bool heldSwitch_ = false;
  // Key names in the user's layout, made once the skin's folder is known.
  std::optional<CKeyNames> keyNames_;
  CKeyboardPointer pointer_;
  // The key whose assignment dialog is open, or -1.
  int editingKey_ = -1;
  KeyLabelTexts shownLabels_;
};

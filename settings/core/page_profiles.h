#pragma once
// CPageProfiles: the page's working data and what it does with profiles.
//
// It holds the working configuration (the profile list, the current
// position, the language and the current profile, which the editors change
// in place), the saved configuration it falls back to when the user drops
// changes, the scratch profile used to compare with the file, the lighting
// snapshot and the key marks shown for the working profile. It selects a
// position, asks whether to save changes before one is left, resets,
// renames, imports and exports the current profile and applies it.
//
// Every write is checked: when one fails, nothing is posted to the service,
// the page stays unsaved and the user is told (WARNING_WRITE_FAILED).
//
// Single-threaded: every method runs on the page's thread.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings/core/key_marks.h"
#include "settings/core/keyboard_layout_seam.h"
#include "settings/core/page_seams.h"
#include "store/config_store.h"
#include "store/records.h"

// What the controller works through. Every reference must outlive it.
struct PageSeams {
  IPageView& view;
  IPageEditors& editors;
  IPageDesktop& desktop;
  IPageShell& shell;
  IPageQuestions& questions;
  IPageFiles& files;
  // The user's keyboard layout: the labels name keys in it.
  IKeyboardLayout& layout;
};

// A position in the profile list (0, the PC mode, to 3).
inline bool IsListPosition(intptr_t position) { return position >= 0 && position < PROFILE_COUNT; }

// The page's modes, owned by the controller and read by the profiles.
struct PageModes {
  int selectedKey = -1;
  // Set while the key assignment dialog or the macro editor is open.
  bool dialogOpen = false;
  bool menuOpen = false;
  bool lightingView = false;
  // The position the keyboard has switched to while the page has not
  // followed yet (the switch is held, or the page is asking about edits
  // before it follows). An apply meanwhile writes the profile's files only:
  // config.ini keeps the keyboard's position and nothing is downloaded,
  // since a download would land on the keyboard's new profile.
  std::optional<int> keyboardPosition;
};

class CPageProfiles {
 public:
  // `dataFolder` is the per-user data folder (empty when it could not be
  // named: nothing is read or written).
  CPageProfiles(const PageSeams& seams, const PageModes& modes, std::filesystem::path dataFolder);
  CPageProfiles(const CPageProfiles&) = delete;
  CPageProfiles& operator=(const CPageProfiles&) = delete;

  // Loads the configuration from config.ini into the working and saved copies.
  void Load();

  void SelectProfileOnPage(int position);
  // Before the current position is left or the page closes: when the
  // working data differs from the files, asks whether to save it, then saves
  // it or drops it. False when the save failed: the edits stay and the
  // position must not be left.
  bool ConfirmDiscardChanges();
  void ResetCurrentProfile();
  // False when nothing was renamed (the name cannot name a file, or a write
  // failed; the user has been told).
  bool RenameCurrentProfile(std::u16string_view newName);
  void ImportProfile();
  void ExportProfile();
  // Writes config.ini and the current profile's file and tells the service
  // to download them; `flag` 1 after a reset. False when a write failed.
  // While the keyboard is on another position, only the files are written.
  bool ApplyChanges(int flag);
  // Writes the working lighting and tells the service to download it.
  void ApplyLighting();
  // Stores the working language in config.ini; it is part of the saved
  // configuration from now on.
  void SaveLanguage();
  // The keyboard changed its lighting and the service wrote it to the
  // profile file (WM_HID_LIGHT_EFFECT, _DIRECTION or _BRIGHTNESS with the
  // service's position and the new value): the working profile, the saved
  // copy and the lighting snapshot take it, so that a later apply does not
  // send the old value back. Other positions and out-of-range values are
  // ignored.
  void TakeKeyboardLighting(uint32_t message, uintptr_t position, intptr_t value);
  // Puts the lighting the file holds back into the working profile.
  void DropLightingEdits() { working_->current.lighting = lightingSnapshot_; }

  void RefreshKeyMark(int key);
  void RefreshKeyMarks();
  void EnableKeys(bool enable);

  tagCONFIG_DATA& Working() { return *working_; }
  const tagCONFIG_DATA& Saved() const { return *saved_; }
  const std::filesystem::path& DataFolder() const { return dataFolder_; }
  const tagLIGHT_SETTING& LightingSnapshot() const { return lightingSnapshot_; }
  KeyMark ShownKeyMark(int key) const { return shownMarks_[key]; }
  bool PostToService(uint32_t message, uintptr_t wParam, intptr_t lParam);

 private:
  std::u16string_view ProfileName(int position) const;
  bool ListShows(std::u16string_view name) const;
  // Reads the profile file of `name` into a reset `profile`; false when
  // there is no readable file.
  bool ReadProfile(std::u16string_view name, tagPROFILE_DATA& profile) const;
  // Writes the page's settings (the current position too when
  // `withPosition`) and the working profile's file; tells the user and
  // answers false when a write failed.
  bool WriteWorkingData(bool withPosition);
  // The keyboard has switched to another position than the page's.
  bool KeyboardElsewhere() const;
  // Reads the list again from config.ini, keeping the page's own settings.
  void ReloadList();
  bool WriteFailed();

  PageSeams seams_;
  const PageModes& modes_;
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
};

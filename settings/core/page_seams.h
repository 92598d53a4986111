#pragma once
// What the settings page's rules (CPageController) work through: the page
// window itself, its editors, the desktop, the shell, the user and the
// files it writes.
//
// The Windows layer implements them over the page dialog and the platform;
// the tests implement them with recorders and scripted answers.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "settings/core/key_marks.h"
#include "settings/core/page_buttons.h"
#include "store/records.h"

// The page window: the rules tell it what to show.
class IPageView {
 public:
  virtual ~IPageView() = default;
  // Builds the page's pictures, shape and buttons from the skin.
  virtual void BuildSkin() = 0;
  // Enables or disables all key buttons and clears the selected state of the
  // button of `selectedKey` (-1: none).
  virtual void EnableKeys(bool enable, int selectedKey) = 0;
  // Shows or hides the key buttons (the keys that never show stay hidden).
  virtual void ShowKeys(bool show) = 0;
  // Gives a key button another look and repaints it.
  virtual void ShowKeyMark(int key, KeyMark mark) = 0;
  // Sets the captions of the two labels under the keyboard: BUTTON_KEY_TEXT
  // (a key's name) and BUTTON_FUNC_TEXT (what the key does). The labels show
  // nothing else.
  virtual void ShowKeyLabels(std::u16string_view key, std::u16string_view function) = 0;
  // Selects the profile button of `position` and clears the other three.
  virtual void SelectProfileButton(int position) = 0;
  virtual void EnableButton(PageButton button, bool enable) = 0;
  virtual void SetBacklightSelected(bool selected) = 0;
  virtual void RepaintProfileIcon() = 0;
  // Sets every caption and tool tip again from the string document and
  // repaints the page.
  virtual void RefreshTexts() = 0;
  // Opens the settings menu under BUTTON_SETTING (kSettingsMenuItems).
  virtual void OpenSettingsMenu() = 0;
  virtual void CloseSettingsMenu() = 0;
  // The main program's window: close it (posted), or minimise it.
  virtual void CloseHost() = 0;
  virtual void MinimiseHost() = 0;
};

// The page's editors: the key assignment dialog, the macro editor and the
// lighting dialog. Each Open/Show answers false when the editor cannot be
// shown (none is built in yet): the page then stays as it was.
class IPageEditors {
 public:
  virtual ~IPageEditors() = default;
  // Makes the editors' windows, hidden.
  virtual void Create() = 0;
  // Opens the key assignment dialog for key index `key` (keyboard usage code
  // `usageCode`), editing `assignment` of the working profile in place.
  virtual bool OpenKeyAssignment(int key, uint8_t usageCode, tagKEY_ASSIGN& assignment) = 0;
  virtual bool OpenMacroEditor() = 0;
  // Shows or hides the lighting dialog over the keyboard.
  virtual bool ShowLighting(bool show) = 0;
  // The lighting dialog takes the working profile again.
  virtual void RefreshLighting() = 0;
  // The keyboard changed the working profile's lighting record (effect,
  // direction or brightness) while the lighting dialog is shown: it shows
  // the change and keeps it on Cancel, and keeps its own unapplied edits.
  virtual void LightingChangedOnKeyboard() = 0;
  // Closes the lighting dialog's pop-up list when it is open.
  virtual void CloseLightingList() = 0;
  // The editors set their captions again in the current language.
  virtual void ReloadCaptions() = 0;
};

// Editors for a page that has none: nothing opens, nothing happens.
class CNoPageEditors final : public IPageEditors {
 public:
  void Create() override {}
  bool OpenKeyAssignment(int, uint8_t, tagKEY_ASSIGN&) override { return false; }
  bool OpenMacroEditor() override { return false; }
  bool ShowLighting(bool) override { return false; }
  void RefreshLighting() override {}
  void LightingChangedOnKeyboard() override {}
  void CloseLightingList() override {}
  void ReloadCaptions() override {}
};

// Windows of other programs, found by their window names.
class IPageDesktop {
 public:
  virtual ~IPageDesktop() = default;
  virtual bool WindowExists(std::u16string_view name) = 0;
  // Posts to the top-level window of that name as it is found now; false
  // (nothing sent) when there is none.
  virtual bool PostToWindow(std::u16string_view name, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

class IPageShell {
 public:
  virtual ~IPageShell() = default;
  // Opens the file with the shell's "open" verb, shown normally. Failures
  // (a missing file among them) are neither shown nor reported.
  virtual void Open(const std::filesystem::path& file) = 0;
};

// Questions to the user.
class IPageQuestions {
 public:
  virtual ~IPageQuestions() = default;
  // Shows the warning dialog of `kind` and waits: WARNING_CONFIRMED or
  // WARNING_REFUSED.
  virtual int AskWarning(int kind) = 0;
  // The profile file to import or the file to export to, from the platform's
  // file dialogs; nothing when the user cancels.
  virtual std::optional<std::filesystem::path> ChooseImportFile() = 0;
  virtual std::optional<std::filesystem::path> ChooseExportFile() = 0;
};

// The keys of config.ini's [Setting] section the page writes.
enum class PageSetting { Profile, Language, Autorun };

// Every write the page makes. Each answers false when the write did not
// reach the disk, so that the page never reports a failed save as done.
class IPageFiles {
 public:
  virtual ~IPageFiles() = default;
  // One key of config.ini's [Setting] section.
  virtual bool SaveSetting(PageSetting setting, int32_t value) = 0;
  // The name of the list entry `position` shows (the section its Mode slot
  // names), and that name in the link file of the name.
  virtual bool WriteListName(int position, std::u16string_view name) = 0;
  // The profile file of `name` in the data folder's Profiles folder.
  virtual bool WriteProfile(std::u16string_view name, const tagPROFILE_DATA& profile) = 0;
  // Makes `to` a copy of `from`, replacing any file there in one step, so a
  // failed copy leaves the old file whole.
  virtual bool CopyFileOver(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Deletes the file; true when it is gone (or was never there).
  virtual bool RemoveFile(const std::filesystem::path& file) = 0;
};

#pragma once
// CMacroEditor: the rules shared by both forms of the macro editor (the
// stand-alone dialog and the macro page of the key assignment dialog): the
// macro library on disk (the names of the files in Macros\ below the data
// folder), the macro shown (its name, its repeat count and its events), the
// recorder, and what New, Delete, a menu choice, Save and the repeat check do.
//
// File names are compared as the Windows file system does, without regard to
// case: New never picks a name that exists in another case, and changing only
// the case of a name renames its file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/core/macro_events.h"
#include "settings/core/macro_inline_edit.h"
#include "settings/core/macro_recorder.h"

// The longest macro name the name box takes.
constexpr size_t MACRO_NAME_LIMIT = 20;
constexpr int MACRO_REPEAT_MIN = 1, MACRO_REPEAT_MAX = 65534;

// Questions to the user (the warning dialog); true when confirmed.
class IMacroQuestions {
 public:
  virtual ~IMacroQuestions() = default;
  virtual bool ConfirmDeleteMacro(std::u16string_view name) = 0;
  // Saving under the name of another macro replaces that macro's file.
  virtual bool ConfirmReplaceMacro(std::u16string_view name) = 0;
};

enum class MacroFileResult {
  Done,
  NoMacro,      // the library is empty (its first macro could not be written)
  LastMacro,    // the only macro is never deleted
  InvalidName,  // the name cannot be a file name
  Declined,     // the user said no
  WriteFailed,  // the file could not be written or removed; the old one stays
};

// A save that changed the macro's name: keys that used `from` should use `to`.
struct MacroRename {
  std::u16string from, to;
};

// Equal as Windows compares file names (case-insensitive).
bool SameMacroName(std::u16string_view a, std::u16string_view b);
// "Macro N" with the smallest N from 1 that names no macro in `names`.
std::u16string NextMacroName(const std::vector<std::u16string>& names);
// Makes every key of the profile that plays macro `from` play `to`; the
// number of keys changed.
int RenameMacroInKeys(tagPROFILE_DATA& profile, std::u16string_view from, std::u16string_view to);

class CMacroEditor {
 public:
  // `dataFolder` is the per-user data folder (macros live in its Macros
  // folder). The other four outlive the editor.
  CMacroEditor(std::filesystem::path dataFolder, CKeyNames& names, IMillisecondCounter& clock,
               IRecordingListener& listener, IMacroQuestions& questions);

  // Opening either form: makes sure a macro exists ("Macro 1" in an empty
  // library), keeps the current index inside the list and shows that macro.
  void Open();
  // Shows the macro at the current index again from its file (an unreadable
  // file shows an empty macro with repeat "0"); with an empty library an
  // unnamed empty macro.
  void Load();
  // A choice in the macro list menu; a position outside the list does nothing.
  bool ChooseMacro(int position);
  // Writes a new empty macro under NextMacroName and shows it.
  MacroFileResult NewMacro();
  // Deletes the current macro's file when asked and confirmed, then shows the
  // last macro of the list.
  MacroFileResult DeleteMacro();
  // OK: writes the shown macro under the name in the name box (the current
  // name when the box is empty), with the repeat count brought into
  // 1..65534. A new name writes the new file before the old one is removed,
  // and asks before replacing another macro.
  MacroFileResult Save();
  // The rename the last successful Save made, if any.
  const std::optional<MacroRename>& LastRename() const { return lastRename_; }

  // The name box; text beyond 20 characters is cut.
  void SetName(std::u16string_view name);
  const std::u16string& Name() const { return name_; }
  // The repeat box.
  void SetRepeatText(std::u16string_view text) { repeatText_ = text; }
  const std::u16string& RepeatText() const { return repeatText_; }
  // The repeat check after a key release: above 65534 becomes "65534", 0 or
  // less (an empty box too) "1". True when the text changed.
  bool ValidateRepeat();

  // The record button (it drops an open inline edit), and its stop before
  // the list, New, Delete, a page change or closing.
  void RecordButton();
  void StopRecording() { recorder_.Stop(); }

  const std::vector<std::u16string>& MacroNames() const { return names_; }
  int CurrentIndex() const { return current_; }
  // The name of the macro at the current index; empty with an empty library.
  std::u16string CurrentMacro() const;
  CMacroEvents& Events() { return events_; }
  CMacroRecorder& Recorder() { return recorder_; }
  // Loading another macro or New drops an open inline edit.
  CMacroInlineEdit& InlineEdit() { return inlineEdit_; }

 private:
  std::filesystem::path MacroFile(std::u16string_view name) const;
  // Reads the names of the macro files again; the current index stays on the
  // shown macro when it is still there.
  void RebuildNames();
  int PositionOf(std::u16string_view name) const;
  void ShowEmpty(std::u16string_view name);

  std::filesystem::path dataFolder_;
  IMacroQuestions& questions_;
  CMacroEvents events_;
  CMacroRecorder recorder_;
  CMacroInlineEdit inlineEdit_;
  std::vector<std::u16string> names_;
  int current_ = 0;
  std::u16string name_;
  std::u16string repeatText_ = u"1";
  std::optional<MacroRename> lastRename_;
};

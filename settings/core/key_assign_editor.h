#pragma once
// CKeyAssignEditor: the rules of the key assignment dialog. It edits a working
// copy of one key's assignment: each page, a captured key, a media or key
// list choice, a chosen program and reset write into the copy; OK writes the
// copy back into the key's entry, Cancel drops it. It also holds the captions
// the dialog shows (captured key, media function, program file name).
//
// The dialog window forwards its tabs, buttons, menu choices and hook input
// here and draws what the editor says.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "settings/core/key_names.h"
#include "store/records.h"
#include "xml/xml_document.h"

enum KeyAssignPage : int {
  KA_PAGE_SINGLEKEY = 0,
  KA_PAGE_MACRO = 1,
  KA_PAGE_MEDIAKEY = 2,
  KA_PAGE_LAUNCH = 3,
};

// The key entry an editing session writes back to, and the profile it belongs
// to (as the page identifies it, for example by its list position).
struct KeyAssignSource {
  int profile = -1;
  int key = -1;
  tagKEY_ASSIGN* entry = nullptr;
};

enum class KeyAssignOutcome {
  Written,         // the entry holds the working copy
  ProfileChanged,  // the page shows another profile now: nothing written
  NotOpen,         // no editing session: nothing written
};

// The flag bit of hook input that marks a release.
constexpr uint32_t HOOK_FLAG_RELEASE = 0x80;

class CKeyAssignEditor {
 public:
  // Names of keys in the user's layout, and the string document of the page's
  // language (for function names); both outlive the editor.
  CKeyAssignEditor(CKeyNames& names, CXmlDocument& strings);

  // Starts editing a copy of `source.entry` with empty captions and shows the
  // page that fits it (Refresh). False, and nothing open, without an entry.
  bool Open(const KeyAssignSource& source);
  // Chooses the page and the captions from the working copy: code 465 the
  // single-key page with the key's name; else by category: 82 macro, 87
  // media with the function's name, 84 launch with the program's file name;
  // any other the single-key page with empty captions.
  void Refresh();
  // Shows a page. The single-key page makes a key that holds a key number a
  // keyboard function (86), the media page a key with a function code a media
  // function (87), the launch page a key with a program path a launch (84).
  // The macro page changes nothing by itself: the macro it shows is assigned
  // with AssignMacro.
  void ShowPage(KeyAssignPage page);

  // Input reported by the hook: a virtual key (or a mouse message number) and
  // its flags. On the single-key page a key press is captured once (86, 465,
  // its usage) until it is released; releases, auto-repeat, the volume and
  // media transport keys, mouse buttons and keys without a usage code change
  // nothing. True when a key was captured.
  bool HookInput(uint32_t virtualKey, uint32_t flags);
  // A key chosen from the key list: stored as its capture would be.
  void ChooseKey(uint8_t usage);
  // A media menu choice: 87 and the code; codes not in the media menu are
  // ignored.
  bool ChooseMediaFunction(int32_t code);
  // A program from the file dialog: 84, 384 and the full path. A path that
  // does not fit the entry is refused, so no cut path is ever started.
  bool ChooseProgram(std::u16string_view path);
  // The macro the macro page shows (on showing the page, and again with the
  // name it was saved under on OK): 82, 512 and its name. An empty name (no
  // macro) or one that does not fit the entry is refused.
  bool AssignMacro(std::u16string_view name);
  // Shows the single-key page, then makes the key default (0, 0) and empties
  // the captions; the key number, program path and macro name stay.
  void Reset();

  // Writes the working copy into the source entry when `currentProfile` is
  // the profile the session was opened for, and ends the session either way.
  KeyAssignOutcome Ok(int currentProfile);
  // Ends the session; the source entry stays as it was.
  void Cancel();

  bool IsOpen() const { return open_; }
  // True while the hook's input is wanted: the single-key page of an open
  // session.
  bool CapturesKeys() const { return open_ && page_ == KA_PAGE_SINGLEKEY; }
  KeyAssignPage Page() const { return page_; }
  const KeyAssignSource& Source() const { return source_; }
  const tagKEY_ASSIGN& Working() const { return working_; }
  const std::u16string& KeyCaption() const { return keyCaption_; }
  const std::u16string& MediaCaption() const { return mediaCaption_; }
  const std::u16string& ProgramCaption() const { return programCaption_; }

 private:
  void ClearCaptions();
  void StoreKey(uint8_t usage);

  CKeyNames& names_;
  CXmlDocument& strings_;
  bool open_ = false;
  KeyAssignSource source_;
  tagKEY_ASSIGN working_{};
  KeyAssignPage page_ = KA_PAGE_SINGLEKEY;
  std::u16string keyCaption_, mediaCaption_, programCaption_;
  // The last (virtual key, flags) seen on the single-key page: a repeat of it
  // is auto-repeat.
  std::optional<std::pair<uint32_t, uint32_t>> lastInput_;
};

#pragma once
// CKeyList: the key list of the single-key page, for keys the user's keyboard
// lacks (F13 to F24, international keys, a keypad): every key of the usage
// table that a key can be given, by name in the user's layout, in groups.
// Typing letters while the list is open jumps to the first entry whose name
// starts with them. A choice is stored as a capture of that key would be
// (CKeyAssignEditor::ChooseKey).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/core/key_names.h"
#include "xml/xml_document.h"

enum class KeyGroup {
  Letters,
  Digits,
  Symbols,
  FunctionKeys,  // F1 to F24
  EditingNavigation,
  Keypad,
  Modifiers,
  International,
  Media,
};

struct KeyListEntry {
  KeyGroup group;
  uint8_t usage;
  std::u16string name;
};

class CKeyList {
 public:
  // Typed characters further apart than this start a new search.
  static constexpr uint32_t kTypeAheadPauseMs = 1000;

  // Names every entry in the current layout and the string document's
  // language; entries without a name are left out. Groups in the order of
  // KeyGroup, letters by name, the other groups in keyboard order.
  void Build(CKeyNames& names, CXmlDocument& strings);

  const std::vector<KeyListEntry>& Entries() const { return entries_; }
  // The position of `usage`, or -1.
  int Find(uint8_t usage) const;

  // One typed character at `nowMs` (a millisecond clock): the position of the
  // first entry whose name starts with the characters typed so far (letter
  // case ignored), or of the first one starting with this character alone;
  // -1 when none does. Typing the same character again steps to the next
  // entry starting with it.
  int TypeAhead(char16_t typed, uint32_t nowMs);
  void ResetTypeAhead();

 private:
  int FirstMatch(std::u16string_view prefix, int from) const;

  std::vector<KeyListEntry> entries_;
  std::u16string typed_;
  uint32_t lastTypedMs_ = 0;
  int current_ = -1;
};

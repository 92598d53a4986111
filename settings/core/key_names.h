#pragma once
// CKeyNames: the name of a key as the user reads it, and the conversions
// between the keyboard's usage codes and the platform's virtual keys.
//
// Names come from the key table file (table.xml: KEYTABLE / CODE_xx by
// virtual key, two or more lower-case hex digits) and, for keys that type a
// character, from the user's keyboard layout, so the key right of P is "Ü" on
// a German layout. Conversions follow the layout's scan codes, except for the
// ranges the table decides alone (key_code_table.h).

#include <cstdint>
#include <filesystem>
#include <string>

#include "settings/core/keyboard_layout_seam.h"
#include "xml/xml_document.h"

class CKeyNames {
 public:
  // `tableFile` is read on the first name asked for; a missing file leaves
  // every table name empty.
  CKeyNames(IKeyboardLayout& layout, std::filesystem::path tableFile);

  // The display name of a virtual key:
  // - keys the table names alone: the table's name, else "VK:" and the code
  //   in hex;
  // - other keys: the character the layout types (a single "&" doubled, so a
  //   button caption shows it), else the table's name, else the code in hex.
  //   A table name holding "VK:" is kept, and a control character from the
  //   layout (below 0x20, or 0x7F: Backspace, Tab, Enter, Escape) counts as
  //   none, so such keys keep the table's name.
  std::u16string GetKeyName(uint32_t virtualKey);
  // The usage code of a virtual key, or 0. Two keys that share a scan code
  // (keypad 6 and Right) are told apart by the layout's extended flag.
  uint32_t VirtualKeyToUsage(uint32_t virtualKey);
  // The virtual key of a usage code in the current layout, or 0.
  uint32_t UsageToVirtualKey(uint32_t usage);

 private:
  std::u16string TableName(uint32_t virtualKey);

  IKeyboardLayout& layout_;
  std::filesystem::path tableFile_;
  bool tableRead_ = false;
  CXmlDocument table_;
};

// The name of a mouse button in an event list: 240 "LB", 241 "RB", 242 "MB";
// empty for any other code.
std::u16string GetMouseButtonName(int code);

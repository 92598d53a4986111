#pragma once
// What a row of the macro event list shows for one event: the icon, the name
// (a key in the user's layout, a mouse button, a movement axis or the wait
// caption) and the value (the delay with the "ms" caption, or the signed
// distance of a movement), in the page's language.

#include <string>

#include "settings/core/key_names.h"
#include "store/records.h"
#include "xml/xml_document.h"

// Icon bitmaps of the rows (resources of the settings library).
constexpr int MACRO_ICON_MOUSE_RELEASE = 4020;
constexpr int MACRO_ICON_MOUSE_PRESS = 4021;
constexpr int MACRO_ICON_MOVE_X = 4022;
constexpr int MACRO_ICON_MOVE_Y = 4023;
constexpr int MACRO_ICON_KEY_PRESS = 4024;
constexpr int MACRO_ICON_KEY_RELEASE = 4025;
// A wait shows no picture but keeps the icon's place, so names line up.
constexpr int MACRO_ICON_NONE = 1;

struct MacroEventRow {
  int icon = MACRO_ICON_NONE;
  std::u16string name;   // drawn on the left
  std::u16string value;  // drawn on the right; empty for a delay of 0
  // Name and value separated by two spaces (the tool tip).
  std::u16string Text() const;
};

class CMacroRowTexts {
 public:
  // `strings` is the string document of the page's language (section
  // MACRO_STRING: MS, X, Y, DELAY_TIME); both outlive this object.
  CMacroRowTexts(CKeyNames& names, CXmlDocument& strings);
  MacroEventRow RowOf(const tagMACRO_EVENT& event);

 private:
  // A caption of MACRO_STRING, or `fallback` when the string file lacks it.
  std::u16string Caption(std::u16string_view key, std::u16string_view fallback);

  CKeyNames& names_;
  CXmlDocument& strings_;
};

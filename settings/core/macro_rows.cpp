/*
 * Picks the icon, name and value of one macro event row by the kind of the event's map. Captions
 * come from section MACRO_STRING of the page's string document, with built-in fallbacks, and key
 * names come from CKeyNames in the user's layout.
 */
#include "settings/core/macro_rows.h"

#include "settings/core/macro_events.h"
#include "store/number_text.h"

namespace {

// Splits the byte into its high and low halves, each indexing the digit table: 0x5A gives "0x5A"
// and 7 gives "0x07", so the result always has four characters.
std::u16string HexByte(uint8_t value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  return std::u16string(u"0x") + kDigits[value >> 4] + kDigits[value & 0xF];
}

}  // namespace

// A delay of 0 leaves value empty, so the tool tip is the name alone, without trailing spaces.
std::u16string MacroEventRow::Text() const { return value.empty() ? name : name + u"  " + value; }

CMacroRowTexts::CMacroRowTexts(CKeyNames& names, CXmlDocument& strings) : names_(names), strings_(strings) {}

// An empty lookup counts as missing, so a caption that is present but empty also falls back.
std::u16string CMacroRowTexts::Caption(std::u16string_view key, std::u16string_view fallback) {
  std::u16string text = GetXmlValue(strings_, u"MACRO_STRING", key);
  return text.empty() ? std::u16string(fallback) : text;
}

MacroEventRow CMacroRowTexts::RowOf(const tagMACRO_EVENT& event) {
  MacroEventRow row;
  const int value = EventValue(event);
  const bool press = IsPress(event);
  switch (KindOfMap(event.map)) {
    // Movements return here, so they skip the "ms" text below. The sign comes from the map, not
    // the value: MOVE_X_NEGATIVE with value 5 shows "-5".
    case MacroEventKind::Movement: {
      const bool y = event.map == MACRO_MAP_MOVE_Y_POSITIVE || event.map == MACRO_MAP_MOVE_Y_NEGATIVE;
      const bool negative = event.map == MACRO_MAP_MOVE_Y_NEGATIVE || event.map == MACRO_MAP_MOVE_X_NEGATIVE;
      row.icon = y ? MACRO_ICON_MOVE_Y : MACRO_ICON_MOVE_X;
      row.name = y ? Caption(u"Y", u"Y") : Caption(u"X", u"X");
      row.value = (negative ? u"-" : u"") + FormatDecimal(value);
      return row;
    }
    case MacroEventKind::MouseButton:
      row.icon = press ? MACRO_ICON_MOUSE_PRESS : MACRO_ICON_MOUSE_RELEASE;
      row.name = GetMouseButtonName(240 + (event.map - MACRO_MAP_LEFT_BUTTON));
      break;
    case MacroEventKind::Wait:
      row.icon = MACRO_ICON_NONE;
      row.name = Caption(u"DELAY_TIME", u"Delay");
      break;
    case MacroEventKind::Key: {
      row.icon = press ? MACRO_ICON_KEY_PRESS : MACRO_ICON_KEY_RELEASE;
      const uint32_t virtualKey = names_.UsageToVirtualKey(event.map);
      // A usage code the layout has no key for still shows which code it is.
      row.name = virtualKey == 0 ? HexByte(event.map) : names_.GetKeyName(virtualKey);
      break;
    }
  }
  // Buttons, waits and keys show the delay only when it is nonzero: 250 gives "250" plus the MS
  // caption.
  if (value != 0) row.value = FormatDecimal(value) + u" " + Caption(u"MS", u"ms");
  return row;
}

/*
 * Builds the bytes of the key map and macro downloads. The key map starts as the factory map, and
 * each assigned key's byte is written at that key's matrix position. The macro payload packs
 * Repeat high byte first, then three bytes per event.
 */
#include "service/download_payloads.h"

#include <algorithm>

namespace {

// The key map byte for one assignment, or nothing to keep the factory code.
std::optional<uint8_t> KeyMapCode(const tagKEY_ASSIGN& key) {
  return keyboard::KeyMapCodeFor(key.byBtnFun, key.byKeyNumber);
}

}  // namespace

KeyMap BuildKeyMap(const tagPROFILE_DATA& profile) {
  KeyMap map = keyboard::kDefaultKeyMap;
  for (int i = 0; i < keyboard::kKeyCount; ++i) {
    const tagKEY_ASSIGN& key = profile.keys[i];
    if (key.bySelFunc == 0) continue;
    // Key index i is placed through kKeyMatrixPosition. For example, key 15 sits at position 18,
    // so with several keys assigned only their own positions change.
    if (auto code = KeyMapCode(key)) map[keyboard::kKeyMatrixPosition[i]] = *code;
  }
  return map;
}

MacroPayload BuildMacroPayload(const tagMACRO_DATA& macro) {
  MacroPayload payload{};
  // A Repeat of 0x0102 gives the bytes 0x01 and 0x02.
  payload[0] = static_cast<uint8_t>(macro.Repeat >> 8);
  payload[1] = static_cast<uint8_t>(macro.Repeat & 0xFF);
  // Events start after the two Repeat bytes, so event n occupies bytes 2+3n to 4+3n.
  size_t at = 2;
  for (const tagMACRO_EVENT& event : macro.events) {
    payload[at++] = event.attributeH;
    payload[at++] = event.attributeL;
    payload[at++] = event.map;
  }
  return payload;
}

std::optional<std::u16string> ChooseMacroFile(const std::vector<std::u16string>& listed, std::u16string_view wanted) {
  if (listed.empty()) return std::nullopt;
  auto exact = std::find(listed.begin(), listed.end(), wanted);
  // An exact match wins. For example, with "a" and "b" listed and "c" wanted, the result is "a".
  return exact != listed.end() ? *exact : listed.front();
}

/*
 * Turns a key's assigned function code into the key map byte: a match in the keyboard's function
 * table comes first, then the fixed code ranges.
 */
#include "keyboard/key_map_code.h"

#include <algorithm>

#include "keyboard/keyboard_layout.h"

namespace keyboard {

std::optional<uint8_t> KeyMapCodeFor(int32_t function, uint8_t keyNumber) {
  using namespace function_code;
  for (const auto& entry : kFunctionKeyCodes) {
    if (entry.function == function) return entry.code;
  }
  // A single key whose keyNumber is 0 matches none of the checks below and gets no byte.
  if (function == kSingleKey && keyNumber != 0) return keyNumber;
  if ((function >= kMacro && function <= kHostHandledLast) ||
      std::find(kHostHandledSystem.begin(), kHostHandledSystem.end(), function) != kHostHandledSystem.end())
    return kHostReportCode;
  if (function == kSingleKeyE8) return kSingleKeyE8Code;
  if (function == kDisable) return kDisabledCode;
  return std::nullopt;
}

}  // namespace keyboard

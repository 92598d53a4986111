/*
 * Turns a usage code into display text. Codes the keyboard handles itself get their function's
 * name from the string document. Other codes go through a virtual key from the layout, or from the
 * key code table, to CKeyNames.
 */
#include "settings/core/usage_names.h"

#include "keyboard/keyboard_layout.h"
#include "settings/core/function_catalogue.h"
#include "settings/core/key_code_table.h"

std::optional<int32_t> KeyboardFunctionOfUsage(uint32_t usage) {
  if (usage == keyboard::kHostLaunchCode) return std::nullopt;
  for (const keyboard::FunctionKeyCode& entry : keyboard::kFunctionKeyCodes) {
    if (entry.code == usage) return entry.function;
  }
  return std::nullopt;
}

std::u16string UsageName(CKeyNames& names, CXmlDocument& strings, uint32_t usage) {
  if (usage == 0) return {};
  if (std::optional<int32_t> function = KeyboardFunctionOfUsage(usage)) return GetFunctionName(strings, *function);
  uint32_t virtualKey = names.UsageToVirtualKey(usage);
  // A usage the layout cannot map takes the table's virtual key. When both give 0, the name is
  // empty.
  if (virtualKey == 0) {
    if (std::optional<KeyCodeRow> row = FindUsageRow(usage)) virtualKey = row->virtualKey;
  }
  return virtualKey == 0 ? std::u16string() : names.GetKeyName(virtualKey);
}

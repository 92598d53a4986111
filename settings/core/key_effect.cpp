#include "settings/core/key_effect.h"

#include <algorithm>
#include <array>

#include "keyboard/keyboard_layout.h"
#include "settings/core/function_catalogue.h"

namespace {

// Function codes the host performs when the key reports its press: macros and
// everything up to 0xFFFF, and three Windows functions.
constexpr int32_t kHostHandledLast = 0xFFFF;
constexpr std::array<int32_t, 3> kHostHandledWindowsFunctions = {0x1E1, 0x1E3, 0x1E4};

bool KeyboardPerforms(int32_t function) {
  return std::any_of(keyboard::kFunctionKeyCodes.begin(), keyboard::kFunctionKeyCodes.end(),
                     [function](const keyboard::FunctionKeyCode& entry) { return entry.function == function; });
}

bool HostPerforms(int32_t function) {
  return (function >= FUNCTION_MACRO && function <= kHostHandledLast) ||
         std::find(kHostHandledWindowsFunctions.begin(), kHostHandledWindowsFunctions.end(), function) !=
             kHostHandledWindowsFunctions.end();
}

}  // namespace

KeyEffect KeyEffectOf(const tagKEY_ASSIGN& assignment) {
  const int32_t function = assignment.byBtnFun;
  if (assignment.bySelFunc == KEY_CATEGORY_DEFAULT) return {};
  if (assignment.bySelFunc == KEY_CATEGORY_DISABLED || function == FUNCTION_DISABLE)
    return {KeyEffectKind::Disabled, function, 0};
  if (function == FUNCTION_LAUNCH) return {KeyEffectKind::Launch, function, 0};
  if (function == FUNCTION_MACRO) return {KeyEffectKind::Macro, function, 0};
  if (KeyboardPerforms(function) || HostPerforms(function) || function == FUNCTION_SINGLE_KEY_E8)
    return {KeyEffectKind::Function, function, 0};
  if (function == FUNCTION_SINGLE_KEY && assignment.byKeyNumber != 0)
    return {KeyEffectKind::SingleKey, function, assignment.byKeyNumber};
  return {};
}

KeyMark KeyMarkOf(const tagKEY_ASSIGN& assignment) {
  switch (KeyEffectOf(assignment).kind) {
    case KeyEffectKind::Default: return KeyMark::Default;
    case KeyEffectKind::Disabled: return KeyMark::Disabled;
    default: return KeyMark::Assigned;
  }
}

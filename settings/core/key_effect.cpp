#include "settings/core/key_effect.h"

#include "keyboard/key_map_code.h"
#include "settings/core/function_catalogue.h"

// The key does what the service's key map makes it do: a code the keyboard
// has no byte for leaves the factory function.
KeyEffect KeyEffectOf(const tagKEY_ASSIGN& assignment) {
  const int32_t function = assignment.byBtnFun;
  if (assignment.bySelFunc == KEY_CATEGORY_DEFAULT) return {};
  if (assignment.bySelFunc == KEY_CATEGORY_DISABLED || function == FUNCTION_DISABLE)
    return {KeyEffectKind::Disabled, function, 0};
  if (!keyboard::KeyMapCodeFor(function, assignment.byKeyNumber)) return {};
  if (function == FUNCTION_LAUNCH) return {KeyEffectKind::Launch, function, 0};
  if (function == FUNCTION_MACRO) return {KeyEffectKind::Macro, function, 0};
  if (function == FUNCTION_SINGLE_KEY) return {KeyEffectKind::SingleKey, function, assignment.byKeyNumber};
  return {KeyEffectKind::Function, function, 0};
}

KeyMark KeyMarkOf(const tagKEY_ASSIGN& assignment) {
  switch (KeyEffectOf(assignment).kind) {
    case KeyEffectKind::Default: return KeyMark::Default;
    case KeyEffectKind::Disabled: return KeyMark::Disabled;
    default: return KeyMark::Assigned;
  }
}

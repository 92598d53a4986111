/*
 * Builds the two label texts for a key: its own name from the usage it sends in the factory state,
 * and a function text picked by the kind KeyEffectOf reports. Launch and macro labels use the text
 * stored in the assignment and fall back to the catalogue name when it is empty. FunctionCaption
 * and Line then join the two with an arrow.
 */
#include "settings/core/key_label.h"

#include "settings/core/file_name_text.h"
#include "settings/core/function_catalogue.h"
#include "settings/core/key_effect.h"
#include "settings/core/usage_names.h"
#include "store/fixed_text.h"

namespace {

// The text, or the function's catalogue name when the text is empty.
std::u16string TextOr(std::u16string text, CXmlDocument& strings, int32_t function) {
  return text.empty() ? GetFunctionName(strings, function) : text;
}

std::u16string FunctionText(CKeyNames& names, CXmlDocument& strings, const tagKEY_ASSIGN& assignment) {
  const KeyEffect effect = KeyEffectOf(assignment);
  switch (effect.kind) {
    // A key left at its factory function reads the catalogue name filed under
    // KEY_CATEGORY_DEFAULT, so a reset key and an untouched one show the same text.
    case KeyEffectKind::Default: return GetFunctionName(strings, KEY_CATEGORY_DEFAULT);
    case KeyEffectKind::Disabled: return GetXmlValue(strings, KEY_LABEL_SECTION, KEY_LABEL_OFF);
    case KeyEffectKind::SingleKey: return UsageName(names, strings, effect.usage);
    case KeyEffectKind::Launch:
      // A launch shows only the file name of its stored path; when that comes out empty, the
      // catalogue's launch name is shown instead.
      return TextOr(FileNameOfPath(FixedTextView(assignment.launch)), strings, FUNCTION_LAUNCH);
    case KeyEffectKind::Macro: return TextOr(std::u16string(FixedTextView(assignment.MacroName)), strings, FUNCTION_MACRO);
    case KeyEffectKind::Function: return GetFunctionName(strings, effect.function);
  }
  // Reached only for a value outside the enum, which leaves the function label empty.
  return {};
}

}  // namespace

std::u16string KeyLabelTexts::FunctionCaption() const { return function.empty() ? function : u"→ " + function; }

std::u16string KeyLabelTexts::Line() const { return function.empty() ? key : key + u" " + FunctionCaption(); }

KeyLabelTexts KeyLabelFor(CKeyNames& names, CXmlDocument& strings, uint8_t keyUsage,
                          const tagKEY_ASSIGN& assignment) {
  return {UsageName(names, strings, keyUsage), FunctionText(names, strings, assignment)};
}

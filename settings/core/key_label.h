#pragma once
// The texts of the page's two label buttons for the key under the pointer
// (or the selected key): the key's name in the user's layout, and what its
// assignment makes it do, in the page's language ("Q" and "Play/Pause",
// "S" and "notepad.exe", "Caps Lock" and "off").

#include <cstdint>
#include <string>

#include "settings/core/key_names.h"
#include "store/records.h"
#include "xml/xml_document.h"

struct KeyLabelTexts {
  std::u16string key;       // for BUTTON_KEY_TEXT
  std::u16string function;  // for BUTTON_FUNC_TEXT
  // Both on one line: "Q → Play/Pause"; the key alone when the function text
  // is empty.
  std::u16string Line() const;
  // BUTTON_FUNC_TEXT's caption, which reads on from the key's name:
  // "→ Play/Pause"; empty when the function text is.
  std::u16string FunctionCaption() const;
  friend bool operator==(const KeyLabelTexts&, const KeyLabelTexts&) = default;
};

// The string file's words the labels use beyond the function catalogue.
constexpr std::u16string_view KEY_LABEL_SECTION = u"KEY_LABEL";
constexpr std::u16string_view KEY_LABEL_OFF = u"OFF";

// `keyUsage` is the usage code the key sends in the factory state (the
// default key map at its matrix position).
KeyLabelTexts KeyLabelFor(CKeyNames& names, CXmlDocument& strings, uint8_t keyUsage,
                          const tagKEY_ASSIGN& assignment);

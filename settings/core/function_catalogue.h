#pragma once
// The function catalogue: every category (bySelFunc) and function code
// (byBtnFun) of a key assignment that has a display text, where that text
// lies in the string document, and the media menu's functions.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "xml/xml_document.h"

// Categories (bySelFunc).
constexpr uint8_t KEY_CATEGORY_DEFAULT = 0;
constexpr uint8_t KEY_CATEGORY_DISABLED = 81;
constexpr uint8_t KEY_CATEGORY_MACRO = 82;
constexpr uint8_t KEY_CATEGORY_PROFILE_SWITCH = 83;
constexpr uint8_t KEY_CATEGORY_LAUNCH = 84;
constexpr uint8_t KEY_CATEGORY_MOUSE = 85;
constexpr uint8_t KEY_CATEGORY_KEYBOARD = 86;
constexpr uint8_t KEY_CATEGORY_MEDIA = 87;
constexpr uint8_t KEY_CATEGORY_WINDOWS = 88;

// Function codes (byBtnFun) the key assignment writes or tells apart.
constexpr int32_t FUNCTION_NONE = 0;
constexpr int32_t FUNCTION_LAUNCH = 0x180;      // start the program in `launch`
constexpr int32_t FUNCTION_SINGLE_KEY = 0x1D1;  // send the key byKeyNumber
constexpr int32_t FUNCTION_SINGLE_KEY_E8 = 0x1D2;
constexpr int32_t FUNCTION_DISABLE = 0x1D3;
constexpr int32_t FUNCTION_MACRO = 0x200;  // play the macro MacroName

// The media menu's functions, in menu order: media player, previous and next
// track, play/pause, stop, volume up and down, mute, calculator, this PC,
// browser home, browser forward.
constexpr std::array<int32_t, 12> MEDIA_MENU_FUNCTIONS = {0x1C0, 0x1C5, 0x1C6, 0x1C4, 0x1C7, 0x1C1,
                                                         0x1C2, 0x1C3, 0x1E2, 0x1E5, 0x1E7, 0x1E8};

// Where the text of a category or function code lies: section and key of the
// string document.
struct FunctionTextKey {
  std::u16string_view section;
  std::u16string_view key;
};

// The text's place for a category or function code; nothing for a code the
// catalogue does not list (negative codes among them).
std::optional<FunctionTextKey> FindFunctionText(int32_t code);

// The display text of a category or function code in the string document;
// empty for an unlisted code or a text the document lacks.
std::u16string GetFunctionName(CXmlDocument& strings, int32_t code);

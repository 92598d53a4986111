/*
 * Maps each category and function code to the section and key of its display text by searching one
 * table, then reads that text from the string document. Categories lie under the advance section
 * and function codes under the string section, but both share one numbering, so each listed code
 * resolves to one place. Codes 0x1D1 and 0x1D2 share one key, and 0x1D3 reads the disabled
 * category's text rather than a function text.
 */
#include "settings/core/function_catalogue.h"

#include <algorithm>

namespace {

// The rows' section views point at these literals, so a returned FunctionTextKey stays valid for
// the program's whole run.
constexpr std::u16string_view kCategorySection = u"FUNC_ADVANCE";
constexpr std::u16string_view kFunctionSection = u"FUNC_STRING";

// One table row: a code and where its text lies. Rows are matched by code alone, so a code listed
// twice would only ever yield its first row.
struct CatalogueEntry {
  int32_t code;
  std::u16string_view section;
  std::u16string_view key;
};

// Categories and function codes share one numbering for the lookup. The keys
// are the string files' own, spelling included.
constexpr CatalogueEntry kCatalogue[] = {
    {0x000, kCategorySection, u"DEFAULT"},
    {81, kCategorySection, u"DISABLE"},
    {82, kCategorySection, u"MACRO"},
    {83, kCategorySection, u"PROFILE_SWITCH"},
    {84, kCategorySection, u"LAUNCH_PROGRAM"},
    {85, kCategorySection, u"MOUSE_FUNC"},
    {86, kCategorySection, u"KEYBOARD_FUNC"},
    {87, kCategorySection, u"MEDIA_FUNC"},
    {88, kCategorySection, u"WINDOWS_FUNC"},
    {0x101, kFunctionSection, u"MODE_SWITCH1"},
    {0x102, kFunctionSection, u"MODE_SWITCH2"},
    {0x103, kFunctionSection, u"MODE_SWITCH3"},
    {0x104, kFunctionSection, u"MODE_SWITCH_CYCLE"},
    {0x105, kFunctionSection, u"MODE_SWITCH_UP"},
    {0x106, kFunctionSection, u"MODE_SWITCH_DOWN"},
    {0x107, kFunctionSection, u"MODE_SWITCHEX1"},
    {0x108, kFunctionSection, u"MODE_SWITCHEX2"},
    {0x109, kFunctionSection, u"MODE_SWITCHEX3"},
    {0x180, kFunctionSection, u"LAUNCH_PROGRAM_FUNC"},
    {0x190, kFunctionSection, u"MODE_SNIPER1"},
    {0x191, kFunctionSection, u"MODE_DPISWITCH1"},
    {0x192, kFunctionSection, u"MODE_DPISWITCH2"},
    {0x193, kFunctionSection, u"MODE_DPISWITCH3"},
    {0x194, kFunctionSection, u"MODE_DPISWITCH4"},
    {0x195, kFunctionSection, u"MODE_DPISWITCH5"},
    {0x196, kFunctionSection, u"MODE_DPISWITCH6"},
    {0x197, kFunctionSection, u"MODE_DPISWITCH7"},
    {0x1A1, kFunctionSection, u"LEFT_CLICK"},
    {0x1A2, kFunctionSection, u"RIGHT_CLICK"},
    {0x1A3, kFunctionSection, u"WHEEL_CLICK"},
    {0x1A4, kFunctionSection, u"DOUBLE_CLICK"},
    {0x1A5, kFunctionSection, u"BACKWRARD"},
    {0x1A7, kFunctionSection, u"SCROLL_UP"},
    {0x1A8, kFunctionSection, u"SCROLL_DOWN"},
    {0x1C0, kFunctionSection, u"MEDIAPLAYER"},
    {0x1C1, kFunctionSection, u"VOLUMN_UP"},
    {0x1C2, kFunctionSection, u"VOLUMN_DOWN"},
    {0x1C3, kFunctionSection, u"MUTE"},
    {0x1C4, kFunctionSection, u"PLAY_PAUSE"},
    {0x1C5, kFunctionSection, u"PREVIOUS_TRACK"},
    {0x1C6, kFunctionSection, u"NEXT_TRACK"},
    {0x1C7, kFunctionSection, u"STOP"},
    {0x1D1, kFunctionSection, u"SINGLE_KEY"},
    {0x1D2, kFunctionSection, u"SINGLE_KEY"},
    {0x1D3, kCategorySection, u"DISABLE"},
    {0x1E1, kFunctionSection, u"WINDOWS_DESKTOP"},
    {0x1E2, kFunctionSection, u"WINDOWS_CALCULATOR"},
    {0x1E3, kFunctionSection, u"WINDOWS_ZOOM_IN"},
    {0x1E4, kFunctionSection, u"WINDOWS_ZOOM_OUT"},
    {0x1E5, kFunctionSection, u"WINDOWS_MYCOMPUTER"},
    {0x1E6, kFunctionSection, u"WINDOWS_MAIL"},
    {0x1E7, kFunctionSection, u"WINDOWS_WEBHOME"},
    {0x1E8, kFunctionSection, u"FORWARD"},
    {0x200, kFunctionSection, u"MACRO"},
};

}  // namespace

std::optional<FunctionTextKey> FindFunctionText(int32_t code) {
  // A linear search where the first matching row wins; for example 0x1C1 yields section
  // FUNC_STRING and key VOLUMN_UP.
  auto entry = std::find_if(std::begin(kCatalogue), std::end(kCatalogue),
                            [code](const CatalogueEntry& e) { return e.code == code; });
  if (entry == std::end(kCatalogue)) return std::nullopt;
  return FunctionTextKey{entry->section, entry->key};
}

std::u16string GetFunctionName(CXmlDocument& strings, int32_t code) {
  const std::optional<FunctionTextKey> text = FindFunctionText(code);
  // An unlisted code gives an empty text without touching the document; a listed one gives
  // whatever GetXmlValue returns for that section and key.
  return text ? GetXmlValue(strings, text->section, text->key) : std::u16string();
}

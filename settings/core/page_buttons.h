#pragma once
// The settings page's buttons as the skin describes them: which layout key
// places each, which text it shows and which tool tip, in every language.
//
// Texts come from the string document of the current language: captions from
// section MAIN (profile buttons: PCMODE, or PROFILE and the position), key
// captions from KEYBOARD/BUTTON_n. Tool tips come from section TOOLTIP by the
// button's layout key; without one there, a few buttons use a MAIN text and
// the rest the tool tip written in the layout value.

#include <array>
#include <string>
#include <string_view>

#include "store/records.h"
#include "xml/xml_document.h"

// The page's command and label buttons.
enum class PageButton {
  Setting,
  Minimise,
  Close,
  Ok,
  Apply,
  Cancel,
  FunctionLabel,
  KeyLabel,
  Macro,
  Launch,
  Backlight,
  Reset,
  Export,
  Import,
};

struct PageButtonSkin {
  PageButton button;
  std::u16string_view layoutKey;   // Buttons.xml MAIN/<key>, also the TOOLTIP key
  std::u16string_view captionKey;  // MAIN/<key> of the caption; empty: no caption
  std::u16string_view toolTipKey;  // MAIN/<key> of the tool tip; empty: the layout's
  bool leftAligned;                // caption left-aligned instead of centred
  bool label;                      // a label: shows only its look, texts set by the page
};

// In the order the page creates them. The profile buttons come between
// KEY_TEXT and MACRO.
inline constexpr std::array<PageButtonSkin, 14> kPageButtons = {{
    {PageButton::Setting, u"BUTTON_SETTING", u"BUTTON_SETTING", u"", false, false},
    {PageButton::Minimise, u"BUTTON_MIN", u"BUTTON_MIN", u"", false, false},
    {PageButton::Close, u"BUTTON_CLOSE", u"BUTTON_CLOSE", u"", false, false},
    {PageButton::Ok, u"BUTTON_OK", u"OK", u"", false, false},
    {PageButton::Apply, u"BUTTON_APPLY", u"APPLY", u"", false, false},
    {PageButton::Cancel, u"BUTTON_CANCEL", u"CANCEL", u"", false, false},
    {PageButton::FunctionLabel, u"BUTTON_FUNC_TEXT", u"", u"", true, true},
    {PageButton::KeyLabel, u"BUTTON_KEY_TEXT", u"", u"", false, true},
    {PageButton::Macro, u"BUTTON_MACRO", u"MACRO", u"", false, false},
    {PageButton::Launch, u"BUTTON_LAUNCH", u"LAUNCH", u"", false, false},
    {PageButton::Backlight, u"BUTTON_BACKLIGHT", u"", u"", false, false},
    {PageButton::Reset, u"BUTTON_RESET", u"RESETPROFILE", u"DEFAULT", false, false},
    {PageButton::Export, u"BUTTON_EXPORT", u"EXPORT", u"EXPORT", false, false},
    {PageButton::Import, u"BUTTON_IMPORT", u"IMPORT", u"IMPORT", false, false},
}};
// The entry of PageButtonSkin::button == b is kPageButtons[int(b)].
static_assert(kPageButtons[static_cast<int>(PageButton::Import)].button == PageButton::Import);

inline const PageButtonSkin& SkinOf(PageButton button) { return kPageButtons[static_cast<int>(button)]; }

// Layout keys of the other buttons.
std::u16string ProfileButtonKey(int position);  // BUTTON_PROFILE_<position>
std::u16string KeyButtonKey(int key);           // BUTTON_<key + 1>, for key index 0 to 110

// The caption of a button in the string document's language (empty for none).
std::u16string PageButtonCaption(CXmlDocument& strings, const PageButtonSkin& button);
std::u16string ProfileButtonCaption(CXmlDocument& strings, int position);
std::u16string KeyButtonCaption(CXmlDocument& strings, int key);

// The tool tip of a button in the string document's language;
// `layoutToolTip` is the one its layout value carries.
std::u16string PageButtonToolTip(CXmlDocument& strings, const PageButtonSkin& button,
                                 std::u16string_view layoutToolTip);
std::u16string ProfileButtonToolTip(CXmlDocument& strings, int position, std::u16string_view layoutToolTip);

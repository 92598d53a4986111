/*
 * Builds the layout keys of the page buttons, and their captions and tool tips, from the string
 * document passed in. Missing texts come back as empty strings or as the layout's own tool tip.
 */
#include "settings/core/page_buttons.h"

#include "store/number_text.h"

namespace {

constexpr std::u16string_view kMain = u"MAIN";
constexpr std::u16string_view kToolTips = u"TOOLTIP";

// Tries three sources in turn: TOOLTIP under the layout key, then MAIN under textKey when one is
// given, then the layout's text. An empty result at each step counts as missing.
std::u16string ToolTip(CXmlDocument& strings, std::u16string_view layoutKey, std::u16string_view textKey,
                       std::u16string_view layoutToolTip) {
  std::u16string text = GetXmlValue(strings, kToolTips, layoutKey);
  if (text.empty() && !textKey.empty()) text = GetXmlValue(strings, kMain, textKey);
  return text.empty() ? std::u16string(layoutToolTip) : text;
}

}  // namespace

std::u16string ProfileButtonKey(int position) { return u"BUTTON_PROFILE_" + FormatDecimal(position); }

// Key indices count from 0 and layout keys from 1, so key 0 gives BUTTON_1.
std::u16string KeyButtonKey(int key) { return u"BUTTON_" + FormatDecimal(key + 1); }

std::u16string PageButtonCaption(CXmlDocument& strings, const PageButtonSkin& button) {
  return button.captionKey.empty() ? std::u16string() : GetXmlValue(strings, kMain, button.captionKey);
}

// Position 0 has its own caption. Any other position appends its number to the PROFILE text, so 2
// gives that text followed by "2".
std::u16string ProfileButtonCaption(CXmlDocument& strings, int position) {
  if (position == 0) return GetXmlValue(strings, kMain, u"PCMODE");
  return GetXmlValue(strings, kMain, u"PROFILE") + FormatDecimal(position);
}

std::u16string KeyButtonCaption(CXmlDocument& strings, int key) {
  return GetXmlValue(strings, u"KEYBOARD", KeyButtonKey(key));
}

std::u16string PageButtonToolTip(CXmlDocument& strings, const PageButtonSkin& button,
                                 std::u16string_view layoutToolTip) {
  return ToolTip(strings, button.layoutKey, button.toolTipKey, layoutToolTip);
}

// With no MAIN key, a missing TOOLTIP entry goes straight to the layout's text.
std::u16string ProfileButtonToolTip(CXmlDocument& strings, int position, std::u16string_view layoutToolTip) {
  return ToolTip(strings, ProfileButtonKey(position), {}, layoutToolTip);
}

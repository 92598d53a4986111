/*
 * Implements the colour edit's character filter and its text-to-component reading. Both work on
 * UTF-16 views and keep no state.
 */
#include "controls/core/colour_edit_text.h"

namespace korvex::controls {
namespace {

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n'; }

}  // namespace

bool ColourEditAccepts(std::u16string_view text, char16_t ch) {
  if (ch == u'.' || ch == u'/') return false;
  if (ch == u'-') return text.find(u'-') == std::u16string_view::npos;
  return true;
}

std::optional<int> ColourComponentFromText(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i == text.size()) return std::nullopt;
  bool negative = false;
  // Only one sign is consumed. A minus makes any digits that follow read as 0.
  if (text[i] == u'-' || text[i] == u'+') negative = text[i++] == u'-';
  int value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Past 255 the remaining digits cannot bring the value back into range.
    value = value > 255 ? 256 : value * 10 + (text[i] - u'0');
  }
  if (negative) return 0;
  return value > 255 ? 255 : value;
}

}  // namespace korvex::controls

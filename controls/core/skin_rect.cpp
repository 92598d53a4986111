#include "controls/core/skin_rect.h"

#include <cstdint>

namespace korvex::controls {
namespace {

bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// One decimal integer at `pos` as the C library's "%d" reads it (leading
// white space, an optional sign, digits; the low 32 bits of a value too large
// for them). Moves `pos` past it; false when no digit follows.
bool ReadDecimal(std::u16string_view text, std::size_t& pos, int& value) {
  std::size_t i = pos;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  const std::size_t digits = i;
  std::uint32_t magnitude = 0;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
    magnitude = magnitude * 10u + static_cast<std::uint32_t>(text[i++] - u'0');
  if (i == digits) return false;
  value = static_cast<int>(negative ? 0u - magnitude : magnitude);
  pos = i;
  return true;
}

int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

SkinRect ParseSkinRect(std::u16string_view value) {
  const std::size_t firstComma = value.find(u',');
  const std::u16string_view rest =
      firstComma == std::u16string_view::npos ? value : value.substr(firstComma + 1);

  int fields[4] = {0, 0, 0, 0};
  std::size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (pos >= rest.size() || rest[pos] != u',') break;
      ++pos;
    }
    if (!ReadDecimal(rest, pos, fields[i])) break;
  }

  SkinRect rect;
  rect.left = fields[0];
  rect.top = fields[1];
  rect.right = WrappingAdd(fields[0], fields[2]);
  rect.bottom = WrappingAdd(fields[1], fields[3]);
  rect.flag = rest.find(u"TRUE") != std::u16string_view::npos;

  const std::size_t lastComma = rest.rfind(u',');
  if (lastComma != std::u16string_view::npos) {
    const std::u16string_view head = rest.substr(0, lastComma);
    const std::size_t before = head.rfind(u',');
    rect.toolTip = std::u16string(before == std::u16string_view::npos ? head : head.substr(before + 1));
  }
  return rect;
}

}  // namespace korvex::controls

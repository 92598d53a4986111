/*
 * Converts between UTF-16 and wchar_t text. Where wchar_t is 16 bits, both ways copy unit for
 * unit. Where it is 32 bits, Wide joins each valid surrogate pair into one code point and passes
 * any other unit through, and Utf16 writes each value back through AppendCodePoint.
 */
#include "xml/wide_text.h"

#include "xml/unicode_codec.h"

namespace korvex {

namespace {

bool IsLeadSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsTrailSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::wstring Wide(std::u16string_view text) {
  if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
    return std::wstring(text.begin(), text.end());
  } else {
    std::wstring wide;
    wide.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (IsLeadSurrogate(text[i]) && i + 1 < text.size() && IsTrailSurrogate(text[i + 1])) {
        // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 gives 0x1F600.
        wide.push_back(static_cast<wchar_t>(0x10000 + ((text[i] - 0xD800) << 10) + (text[i + 1] - 0xDC00)));
        ++i;
      } else {
        wide.push_back(static_cast<wchar_t>(text[i]));
      }
    }
    return wide;
  }
}

std::u16string Utf16(std::wstring_view text) {
  if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
    return std::u16string(text.begin(), text.end());
  } else {
    std::u16string units;
    units.reserve(text.size());
    for (wchar_t c : text) {
      const auto point = static_cast<char32_t>(c);
      // A 32-bit wchar_t can hold values above 0x10FFFF, and these become U+FFFD.
      xml::AppendCodePoint(point <= 0x10FFFF ? point : U'\uFFFD', units);
    }
    return units;
  }
}

}  // namespace korvex

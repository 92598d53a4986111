#pragma once
// Conversions between the suite's UTF-16 text (char16_t) and the platform's
// wide strings (wchar_t), for the calls that take wide strings. Where
// wchar_t is 16 bits wide (Windows) the code units are copied unchanged;
// where it is 32 bits wide a surrogate pair becomes one code point and back,
// and an unpaired surrogate is kept as it is, so a round trip gives the same
// text everywhere.

#include <string>
#include <string_view>

namespace korvex {

std::wstring Wide(std::u16string_view text);
std::u16string Utf16(std::wstring_view text);

}  // namespace korvex

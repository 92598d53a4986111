/*
 * Checks that korvex::Wide and korvex::Utf16 turn UTF-16 into wchar_t text and back without losing
 * a unit. The expected wide length depends on the width of wchar_t.
 */
#include "xml/wide_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WideCase {
  const char* what;
  std::u16string text;
  // Expected wide length when wchar_t is 32 bits. A valid surrogate pair becomes one unit there,
  // so "a\U0001F600b" has 4 UTF-16 units but 3 wide ones.
  std::size_t wideUnitsWhereWcharIs32Bits;
};

class WideTextTest : public ::testing::TestWithParam<WideCase> {};

// A lone surrogate pairs with nothing, so its count equals the UTF-16 count.
TEST_P(WideTextTest, RoundTripKeepsEveryUnit) {
  const WideCase& c = GetParam();
  const std::wstring wide = korvex::Wide(c.text);
  EXPECT_EQ(wide.size(), sizeof(wchar_t) == 2 ? c.text.size() : c.wideUnitsWhereWcharIs32Bits) << c.what;
  EXPECT_EQ(korvex::Utf16(wide), c.text) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WideTextTest,
    ::testing::Values(WideCase{"empty", u"", 0}, WideCase{"Latin and CJK", u"Profil 1 \u00c4\u8a2d\u5b9a", 12},
                      WideCase{"a pair is one point", u"a\U0001F600b", 3},
                      WideCase{"a lone lead surrogate stays", std::u16string{u'a', char16_t(0xD800), u'b'}, 3},
                      WideCase{"a lone trail surrogate stays", std::u16string{char16_t(0xDC00), u'x'}, 2}));

TEST(WideTextTest, WideTextMeansTheSameCharacters) {
  EXPECT_EQ(korvex::Wide(u"Korvex_Hid"), L"Korvex_Hid");
  EXPECT_EQ(korvex::Wide(u"\u00e4\U0001F600"), L"\u00e4\U0001F600");
  EXPECT_EQ(korvex::Utf16(L"\u00e4\U0001F600"), u"\u00e4\U0001F600");
}

}  // namespace

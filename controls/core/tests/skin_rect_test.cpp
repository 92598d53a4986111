#include "controls/core/skin_rect.h"

#include <gtest/gtest.h>

namespace korvex::controls {
namespace {

TEST(ParseSkinRect, LayoutValues) {
  struct Case {
    std::u16string value;
    SkinRect expected;
  };
  const Case cases[] = {
      {u"0,12,30,40,20,Apply changes,TRUE", {12, 30, 52, 50, u"Apply changes", true}},
      {u"0,12,30,40,20,Apply changes,FALSE", {12, 30, 52, 50, u"Apply changes", false}},
      // Five fields: the tool tip is the one before the last comma.
      {u"0,1,2,3,4", {1, 2, 4, 6, u"3", false}},
      {u"", {0, 0, 0, 0, u"", false}},
      // Without any comma the value is read from its first character.
      {u"7", {7, 0, 7, 0, u"", false}},
      // The id field is never read, whatever it holds.
      {u"BUTTON,5,6,7,8,,TRUE", {5, 6, 12, 14, u"", true}},
      // A field that is not a number is 0 and ends the reading.
      {u"0,10,x,30,40,Tip,FALSE", {10, 0, 10, 0, u"Tip", false}},
      {u"0,10,20,,40,Tip,FALSE", {10, 20, 10, 20, u"Tip", false}},
      // Signs and leading spaces as the C library reads them.
      {u"0, -5,+6, 10,4,T,F", {-5, 6, 5, 10, u"T", false}},
      // TRUE anywhere after the id, even inside the tool tip.
      {u"0,1,1,1,1,NOT TRUE AT ALL,FALSE", {1, 1, 2, 2, u"NOT TRUE AT ALL", true}},
      {u"TRUE,1,1,1,1,tip,false", {1, 1, 2, 2, u"tip", false}},
      // Only the id and one more field: no tool tip field.
      {u"0,4", {4, 0, 4, 0, u"", false}},
      {u"0,4,5", {4, 5, 4, 5, u"4", false}},
  };
  for (const Case& c : cases) {
    const SkinRect parsed = ParseSkinRect(c.value);
    EXPECT_EQ(parsed, c.expected) << std::string(c.value.begin(), c.value.end());
  }
}

TEST(ParseSkinRect, HugeNumbersKeepTheirLowBitsWithoutOverflowing) {
  const SkinRect r = ParseSkinRect(u"0,4294967297,2147483647,1,1,t,f");
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 2147483647);
  EXPECT_EQ(r.bottom, -2147483647 - 1);  // wraps like the 32-bit sum it is
}

}  // namespace
}  // namespace korvex::controls

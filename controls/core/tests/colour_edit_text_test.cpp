/*
 * Table tests for two text rules of a colour component edit box. ColourEditAccepts decides whether
 * a typed character may join the current text. ColourComponentFromText turns the text into a
 * component clamped to 0..255, or nullopt when the text is blank.
 */
#include "controls/core/colour_edit_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace korvex::controls {
namespace {

TEST(ColourEditText, TypedCharacters) {
  const struct {
    std::u16string text;
    char16_t ch;
    bool accepted;
  } cases[] = {
      {u"", u'7', true},   {u"12", u'.', false}, {u"12", u'/', false}, {u"", u'-', true},
      {u"-", u'-', false}, {u"1-2", u'-', false}, {u"12", u'-', true}, {u"", u'\b', true},
  };
  // From the table: digits and backspace pass, and '.' and '/' are refused. '-' passes after ""
  // and "12", but not after "-" or "1-2", which already hold one.
  for (const auto& c : cases) {
    EXPECT_EQ(ColourEditAccepts(c.text, c.ch), c.accepted)
        << std::string(c.text.begin(), c.text.end()) << " + " << static_cast<int>(c.ch);
  }
}

TEST(ColourEditText, ComponentOfTheText) {
  const struct {
    std::u16string text;
    std::optional<int> component;
  } cases[] = {
      {u"", std::nullopt},   {u"  ", std::nullopt}, {u"0", 0},       {u"7", 7},
      {u"255", 255},         {u"256", 255},         {u"300", 255},   {u"99999999999", 255},
      {u"-5", 0},            {u"-99999999999", 0},  {u"-", 0},       {u"abc", 0},
      {u" 42", 42},          {u"12x", 12},          {u"+8", 8},      {u"007", 7},
  };
  // The text is read like a C number: leading spaces, a sign, then leading digits, stopping at the
  // first other character ("12x" gives 12). Values past either end, even beyond the int range,
  // clamp to 0 or 255, and text with no digits gives 0.
  for (const auto& c : cases) {
    EXPECT_EQ(ColourComponentFromText(c.text), c.component) << std::string(c.text.begin(), c.text.end());
  }
}

}  // namespace
}  // namespace korvex::controls

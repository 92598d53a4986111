// Which names can name a profile's files.

#include "settings/core/profile_names.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a name with the answer IsUsableProfileName must give. Reserved device names are
// rejected in any case and with an extension. Names that only begin like one, such as con2,
// console and COM0, pass.
TEST(ProfileNames, OnlyNamesThatCanNameAFileOnWindows) {
  struct Case {
    std::u16string_view name;
    bool usable;
  };
  const Case cases[] = {
      {u"Gaming", true},       {u"Profile 2", true},  {u"Ünïcödé 名前", true}, {u"con2", true},
      {u"console", true},      {u"COM0", true},       {u"a.b", true},          {u"", false},
      {u"Game: FPS", false},   {u"a/b", false},       {u"a\\b", false},        {u"a<b", false},
      {u"a>b", false},         {u"a\"b", false},      {u"a|b", false},         {u"a?b", false},
      {u"a*b", false},         {u"tab\there", false}, {u"dot.", false},        {u"blank ", false},
      {u"CON", false},         {u"con", false},       {u"Nul.txt", false},     {u"aux", false},
      {u"PRN", false},         {u"com1", false},      {u"LPT9", false},        {u"lpt1.profile", false},
  };
  for (const Case& c : cases) {
    // The trace narrows each UTF-16 unit to a char, so a non-ASCII name shows garbled in a failure
    // message but still marks the case.
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    EXPECT_EQ(IsUsableProfileName(c.name), c.usable);
  }
}

}  // namespace

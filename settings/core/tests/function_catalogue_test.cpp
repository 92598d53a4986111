// The function catalogue: where each code's text lies, and the media menu.

#include "settings/core/function_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/core/tests/fake_keyboard_layout.h"

namespace {

std::string Place(int32_t code) {
  const auto text = FindFunctionText(code);
  return text ? Printable(text->section) + "/" + Printable(text->key) : "";
}

TEST(FunctionCatalogue, PlaceOfEachCodesText) {
  const struct {
    int32_t code;
    std::string place;
  } cases[] = {
      {0, "FUNC_ADVANCE/DEFAULT"},
      {81, "FUNC_ADVANCE/DISABLE"},
      {467, "FUNC_ADVANCE/DISABLE"},  // the disable code shares the category's text
      {82, "FUNC_ADVANCE/MACRO"},     // the macro category ...
      {512, "FUNC_STRING/MACRO"},     // ... and the macro function are two entries
      {88, "FUNC_ADVANCE/WINDOWS_FUNC"},
      {465, "FUNC_STRING/SINGLE_KEY"},
      {466, "FUNC_STRING/SINGLE_KEY"},
      {257, "FUNC_STRING/MODE_SWITCH1"},
      {265, "FUNC_STRING/MODE_SWITCHEX3"},
      {384, "FUNC_STRING/LAUNCH_PROGRAM_FUNC"},
      {401, "FUNC_STRING/MODE_DPISWITCH1"},
      {407, "FUNC_STRING/MODE_DPISWITCH7"},
      {421, "FUNC_STRING/BACKWRARD"},  // the string files' spelling
      {449, "FUNC_STRING/VOLUMN_UP"},
      {450, "FUNC_STRING/VOLUMN_DOWN"},
      {488, "FUNC_STRING/FORWARD"},
      {422, ""},  // 0x1A6 has no entry
      {89, ""},
      {266, ""},
      {80, ""},
      {-1, ""},
      {-465, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Place(c.code), c.place) << c.code;
}

TEST(FunctionCatalogue, TextsComeFromTheStringDocument) {
  CXmlDocument strings = StringDocument(
      u"<FUNC_ADVANCE><DEFAULT>Default</DEFAULT><DISABLE>Disabled</DISABLE><MACRO>Macro kind</MACRO></FUNC_ADVANCE>"
      u"<FUNC_STRING><MACRO>Macro</MACRO><SINGLE_KEY>Single key</SINGLE_KEY><FORWARD>Forward</FORWARD></FUNC_STRING>");
  EXPECT_EQ(Printable(GetFunctionName(strings, 0)), "Default");
  EXPECT_EQ(Printable(GetFunctionName(strings, 467)), "Disabled");
  EXPECT_EQ(Printable(GetFunctionName(strings, 82)), "Macro kind");
  EXPECT_EQ(Printable(GetFunctionName(strings, 512)), "Macro");
  EXPECT_EQ(GetFunctionName(strings, 466), GetFunctionName(strings, 465));
  EXPECT_EQ(Printable(GetFunctionName(strings, 488)), "Forward");
  EXPECT_EQ(Printable(GetFunctionName(strings, 452)), "");  // listed, but the document lacks it
  EXPECT_EQ(Printable(GetFunctionName(strings, 422)), "");
}

TEST(FunctionCatalogue, WithoutFunctionSectionEveryMenuItemIsEmptyButListed) {
  CXmlDocument strings = StringDocument(u"<FUNC_ADVANCE><DEFAULT>Default</DEFAULT></FUNC_ADVANCE>");
  ASSERT_EQ(MEDIA_MENU_FUNCTIONS.size(), 12u);
  EXPECT_EQ(MEDIA_MENU_FUNCTIONS.front(), 448);
  EXPECT_EQ(MEDIA_MENU_FUNCTIONS.back(), 488);
  for (int32_t code : MEDIA_MENU_FUNCTIONS) {
    EXPECT_TRUE(FindFunctionText(code)) << code;
    EXPECT_EQ(GetFunctionName(strings, code), u"") << code;
  }
}

}  // namespace

namespace {

// Every listed code has its text in each language's string source, so no
// button or menu item of the dialog is left empty by a misspelt key.
TEST(FunctionCatalogue, EveryLanguageHasATextForEveryListedCode) {
  for (const char* language : {"en", "ge", "fr", "jp", "kr", "cs", "ct"}) {
    CXmlDocument strings;
    ASSERT_TRUE(strings.LoadFile(std::filesystem::path(KORVEX_SOURCE_DIR) / "skin" / "strings" /
                                 (std::string(language) + ".xml")))
        << language;
    int listed = 0;
    for (int32_t code = -1; code <= 0x300; ++code) {
      if (!FindFunctionText(code)) continue;
      ++listed;
      EXPECT_NE(GetFunctionName(strings, code), u"") << language << " " << code;
    }
    EXPECT_EQ(listed, 54) << language;  // 8 categories and 46 codes
    EXPECT_NE(GetXmlValue(strings, u"KEY_LABEL", u"OFF"), u"") << language;
  }
}

}  // namespace

/*
 * Checks korvex::CanBeFileName against a table of names that Windows accepts or refuses, and
 * checks BuildDataFilePath both inside the data folder and with a chosen folder.
 */
#include "store/data_file_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
  std::u16string_view name;
  bool canBeFileName;
};

// Characters outside printable ASCII become '?', so the trace stays readable for Unicode, tab and
// embedded-zero names.
std::string Printable(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  return out;
}

TEST(DataFilePath, CanBeFileNameRefusesWhatWindowsCannotStoreAsAFileOfItsOwn) {
  // Reserved device names are refused in any letter case, with an extension, with trailing spaces
  // before one, and with a superscript digit. Longer names that merely start like one, such as
  // CONSOLE and COM10, pass.
  const NameCase cases[] = {
      {u"Profile 1", true},
      {u"Game FPS", true},
      {u"Spiel \u00FC\u2192 \u6E38\u620F", true},
      {u"name.with.dots", true},
      {u"trailing dot.", true},  // the extension follows, so Windows keeps the dot
      {u"CONSOLE", true},
      {u"COM10", true},
      {u"", false},
      {u"Game: FPS", false},
      {u"a/b", false},
      {u"a\\b", false},
      {u"..\\..\\evil", false},
      {u"what?", false},
      {u"star*", false},
      {u"\"quoted\"", false},
      {u"<less", false},
      {u"more>", false},
      {u"pipe|", false},
      {u"tab\there", false},
      {std::u16string_view(u"a\0b", 3), false},
      {u"CON", false},
      {u"con", false},
      {u"Nul", false},
      {u"PRN.backup", false},
      {u"AUX  .x", false},
      {u"COM1", false},
      {u"lpt9", false},
      {u"COM\u00B2", false},
      {u"CONOUT$", false},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(Printable(c.name));
    EXPECT_EQ(korvex::CanBeFileName(c.name), c.canBeFileName);
  }
}

TEST(DataFilePath, DataFolderNeedsAFileNameAChosenFolderTakesAnEmptyName) {
  const std::filesystem::path data = "data";
  std::filesystem::path path;
  // A file chosen in a dialog may be called ".profile": its name is empty.
  ASSERT_TRUE(korvex::BuildDataFilePath(data, u"Profiles", u"", u".profile", "chosen", path));
  // With a chosen folder the empty name leaves just the extension as the file name.
  EXPECT_EQ(path, std::filesystem::path("chosen") / ".profile");
  // In the data folder an empty or device name never names a file.
  EXPECT_FALSE(korvex::BuildDataFilePath(data, u"Profiles", u"", u".profile", {}, path));
  // On failure the output path is cleared rather than left holding an earlier value.
  EXPECT_TRUE(path.empty());
  // "nul" is refused in the data folder whatever the subfolder or extension.
  EXPECT_FALSE(korvex::BuildDataFilePath(data, u"Macros", u"nul", u".macro", {}, path));
  ASSERT_TRUE(korvex::BuildDataFilePath(data, u"Profiles", u"Profile 1", u".ini", {}, path));
  EXPECT_EQ(path, data / "Profiles" / "Profile 1.ini");
}

}  // namespace

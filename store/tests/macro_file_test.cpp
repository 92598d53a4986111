/*
 * Tests reading and writing one macro record as a UTF-16 XML file. They cover the exact bytes of a
 * new file, a write-then-read round trip, files with missing or malformed parts, and numbers and
 * text cut to field size. They also check how the name, full path and flag choose the file, that
 * names leaving the Macros folder are refused, and how the .macro files are listed. Records come
 * from the seeded generator VariedMacro and are compared with memcmp over the whole struct. Each
 * test makes its own TempFolder, so no files carry over between tests.
 */
#include "store/macro_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "store/fixed_text.h"
#include "store/number_text.h"
#include "store/tests/store_test_files.h"
#include "tests/support/temp_folder.h"
#include "xml/xml_document.h"

namespace {

using korvex::test::EncodeText;
using korvex::test::StoreDocumentText;
using korvex::test::TextEncoding;
using korvex::testing::ReadFileBytes;
using korvex::testing::TempFolder;
using korvex::testing::WriteFileBytes;

// Fills a record from `seed` with a 32-bit linear congruential step that wraps on overflow, taking
// the high bits of each step for the repeat count and every event field. The name holds
// XML-special characters, an accented letter, a character outside the BMP and blanks at both ends,
// so escaping, surrogate pairs and blank preservation are all exercised. Equal seeds always give
// equal records.
tagMACRO_DATA VariedMacro(uint32_t seed) {
  tagMACRO_DATA macro{};
  uint32_t state = seed;
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  macro.Repeat = static_cast<uint16_t>(next() >> 16);
  CopyFixedText(macro.MacroName, u" Combo <" + FormatDecimal(static_cast<int32_t>(seed)) + u"> & \u00e9\U0001F3AE ");
  for (auto& event : macro.events) {
    event.attributeH = static_cast<uint8_t>(next() >> 24);
    event.attributeL = static_cast<uint8_t>(next() >> 24);
    event.map = static_cast<uint8_t>(next() >> 24);
  }
  return macro;
}

// Compares raw bytes, so any difference anywhere in the struct fails the check, including bytes
// the file never stores.
bool SameRecord(const tagMACRO_DATA& a, const tagMACRO_DATA& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Builds one Event_<index> element on a single line with no line breaks, as the read tests plant
// it. Values are written as given, so out-of-range numbers can be fed in.
std::u16string EventText(int index, int h, int l, int map) {
  const std::u16string tag = u"Event_" + FormatDecimal(index);
  return u"<" + tag + u"><attributeH>" + FormatDecimal(h) + u"</attributeH><attributeL>" + FormatDecimal(l) +
         u"</attributeL><map>" + FormatDecimal(map) + u"</map></" + tag + u">";
}

// The expected text is built by hand: a UTF-16LE mark, a declaration naming utf-16, CRLF after
// every tag, and every one of MACRO_EVENT_COUNT events, including the zeroed ones. A writer that
// skipped empty events would therefore fail.
TEST(MacroFile, NewFileHoldsNameRepeatAndAllEightyEvents) {
  TempFolder data;
  data.Sub("Macros");
  tagMACRO_DATA macro{};
  CopyFixedText(macro.MacroName, u"M");
  macro.Repeat = 3;
  macro.events[0] = {1, 20, 0x04};
  macro.events[1] = {2, 30, 0xFF};
  // With flag 0 and a name, the file goes to Macros/<name>.macro under the data folder, and the
  // empty full path is not used.
  ASSERT_TRUE(WriteMacroFile(data.Path(), macro, u"M", {}, 0));

  std::u16string expected =
      u"<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n<root>\r\n<Setting>\r\n<MacroName>M</MacroName>\r\n"
      u"<Repeat>3</Repeat>\r\n";
  for (int i = 0; i < MACRO_EVENT_COUNT; ++i) {
    const tagMACRO_EVENT& e = macro.events[i];
    const std::u16string tag = u"Event_" + FormatDecimal(i);
    expected += u"<" + tag + u">\r\n<attributeH>" + FormatDecimal(e.attributeH) + u"</attributeH>\r\n<attributeL>" +
                FormatDecimal(e.attributeL) + u"</attributeL>\r\n<map>" + FormatDecimal(e.map) + u"</map>\r\n</" + tag +
                u">\r\n";
  }
  expected += u"</Setting>\r\n</root>\r\n";
  EXPECT_EQ(ReadFileBytes(data.Path() / "Macros" / "M.macro"), EncodeText(expected, TextEncoding::Utf16LE));
}

TEST(MacroFile, RoundTripKeepsTheWholeRecord) {
  TempFolder data;
  data.Sub("Macros");
  // The second write updates the first file in place.
  ASSERT_TRUE(WriteMacroFile(data.Path(), VariedMacro(1), u"combo", {}, 0));
  // A different seed makes almost every value differ from the first write, so any element the
  // update left stale shows up in SameRecord.
  const tagMACRO_DATA macro = VariedMacro(2);
  ASSERT_TRUE(WriteMacroFile(data.Path(), macro, u"combo", {}, 0));

  tagMACRO_DATA read{};
  ASSERT_TRUE(ReadMacroFile(data.Path(), read, u"combo", {}, 0));
  EXPECT_TRUE(SameRecord(read, macro));
  // The name is also compared as text, which gives a readable failure message where the byte
  // comparison only reports false.
  EXPECT_EQ(FixedTextView(read.MacroName), FixedTextView(macro.MacroName));
}

// The file is read by full path with flag 1, and no data folder or name is given. It has a name
// and ten events but no Repeat element. Fields with no element keep what the record held, so
// Repeat stays 7 and events 10 onward stay zero.
TEST(MacroFile, EventsMissingFromTheFileKeepTheCallersValues) {
  TempFolder folder;
  std::u16string body = u"<Setting><MacroName>ten</MacroName>";
  for (int i = 0; i < 10; ++i) body += EventText(i, i + 1, i + 2, i + 3);
  body += u"</Setting>";
  const auto path = folder.Path() / "ten.macro";
  WriteFileBytes(path, EncodeText(StoreDocumentText(body), TextEncoding::Utf16LE));

  tagMACRO_DATA macro{};
  macro.Repeat = 7;
  ASSERT_TRUE(ReadMacroFile({}, macro, {}, path, 1));
  EXPECT_EQ(FixedTextView(macro.MacroName), u"ten");
  EXPECT_EQ(macro.Repeat, 7);  // no Repeat element
  for (int i = 0; i < MACRO_EVENT_COUNT; ++i) {
    SCOPED_TRACE(i);
    const tagMACRO_EVENT& e = macro.events[i];
    if (i < 10) {
      EXPECT_EQ(e.attributeH, i + 1);
      EXPECT_EQ(e.attributeL, i + 2);
      EXPECT_EQ(e.map, i + 3);
    } else {
      // OR-ing the three fields checks that all of them are zero in one comparison.
      EXPECT_EQ(e.attributeH | e.attributeL | e.map, 0);
    }
  }
}

// Numbers keep only their low bits. 70000 is 0x11170, and its low 16 bits 0x1170 give 4464. 257
// keeps 1 in eight bits, and -1 becomes 255. A map of "x" has no digits and reads 0, overwriting
// the 9 set beforehand. The 600-character name keeps only its first 519 characters.
TEST(MacroFile, NumbersKeepTheLowBitsAndTextsAreCut) {
  TempFolder folder;
  const std::u16string longName(600, u'N');
  const auto path = folder.Path() / "m.macro";
  WriteFileBytes(path, EncodeText(StoreDocumentText(u"<Setting><MacroName>" + longName +
                                                    u"</MacroName><Repeat>70000</Repeat>"
                                                    u"<Event_0><attributeH>257</attributeH><attributeL>-1</attributeL>"
                                                    u"<map>x</map></Event_0></Setting>"),
                                  TextEncoding::Utf16LE));
  tagMACRO_DATA macro{};
  macro.events[0].map = 9;
  ASSERT_TRUE(ReadMacroFile({}, macro, {}, path, 1));
  EXPECT_EQ(macro.Repeat, 4464);
  EXPECT_EQ(FixedTextView(macro.MacroName), longName.substr(0, 519));
  EXPECT_EQ(macro.events[0].attributeH, 1);
  EXPECT_EQ(macro.events[0].attributeL, 255);
  EXPECT_EQ(macro.events[0].map, 0);
}

class MacroFileForm : public ::testing::TestWithParam<korvex::test::StoreFileForm> {};

// Every read saves the file back; neither that nor a second read may change a
// character, and a save-back that changes nothing writes nothing.
TEST_P(MacroFileForm, ReadingTwiceLeavesTheFileAsItWas) {
  const auto [encoding, start] = GetParam();
  TempFolder folder;
  const std::u16string letters = korvex::test::ForeignLetters(encoding);
  const std::string original = korvex::test::StoreFileBytes(
      u"\r\n<Setting>\r\n<MacroName>" + letters + u"</MacroName>\r\n<Repeat>2</Repeat>\r\n" +
          EventText(0, 1, 2, 3) + u"\r\n</Setting>\r\n",
      encoding, start);
  const auto path = folder.Path() / "m.macro";
  WriteFileBytes(path, original);
  // Takes the hard link before any read, so Replaced can later tell whether a new file was put at
  // the path.
  const korvex::test::FileIdentity identity(path);

  for (int read = 1; read <= 2; ++read) {
    SCOPED_TRACE(read);
    tagMACRO_DATA macro{};
    ASSERT_TRUE(ReadMacroFile({}, macro, {}, path, 1));
    EXPECT_EQ(FixedTextView(macro.MacroName), letters);
    EXPECT_EQ(macro.Repeat, 2);
    EXPECT_EQ(macro.events[0].map, 3);
  }
  // Byte equality after both reads shows that the save-back kept the encoding, the mark, the
  // declaration or its absence, and the line breaks.
  EXPECT_EQ(ReadFileBytes(path), original);
  EXPECT_FALSE(identity.Replaced());
}

INSTANTIATE_TEST_SUITE_P(Forms, MacroFileForm, korvex::test::AllStoreFileForms(),
                         [](const auto& info) { return korvex::test::StoreFileFormName(info.param); });

// Setting is never closed before </root>, so the document does not load. Neither this file nor a
// missing one may change the record. The broken file must keep its bytes, so no save-back follows
// a failed read.
TEST(MacroFile, UnreadableFileLeavesTheRecordAndFileAlone) {
  TempFolder folder;
  const auto path = folder.Path() / "m.macro";
  const std::string broken = EncodeText(StoreDocumentText(u"<Setting><Repeat>5</Repeat>"), TextEncoding::Utf16LE);
  WriteFileBytes(path, broken);
  const tagMACRO_DATA before = VariedMacro(3);
  tagMACRO_DATA macro = before;
  EXPECT_FALSE(ReadMacroFile({}, macro, {}, path, 1));
  EXPECT_FALSE(ReadMacroFile({}, macro, {}, folder.Path() / "missing.macro", 1));
  EXPECT_TRUE(SameRecord(macro, before));
  EXPECT_EQ(ReadFileBytes(path), broken);
}

// usePath is passed straight through as the flag; inMacros says where the test expects the file to
// land.
struct PathCase {
  const char* what;
  std::u16string name;
  int usePath;
  bool inMacros;  // else at the full path
};

// Flags 0 and 2 with a name use Macros/byname.macro and ignore fullPath. Flag 1 uses fullPath even
// when a name is given, and an empty name falls back to fullPath with flag 0. Counting the files
// in Macros shows that only one location was written.
TEST(MacroFile, NameAndFlagChooseTheFile) {
  const PathCase cases[] = {
      {"name, flag 0", u"byname", 0, true},
      {"name, flag 2", u"byname", 2, true},
      {"name, flag 1", u"byname", 1, false},
      {"no name", u"", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder data;
    data.Sub("Macros");
    const auto fullPath = data.Path() / "elsewhere.macro";
    const tagMACRO_DATA macro = VariedMacro(4);
    ASSERT_TRUE(WriteMacroFile(data.Path(), macro, c.name, fullPath, c.usePath));
    const auto expected = c.inMacros ? data.Path() / "Macros" / "byname.macro" : fullPath;
    EXPECT_TRUE(std::filesystem::exists(expected));
    EXPECT_EQ(korvex::test::FileNames(data.Path() / "Macros").size(), c.inMacros ? 1u : 0u);

    tagMACRO_DATA read{};
    // Reading with the same arguments must find the same file the write chose.
    ASSERT_TRUE(ReadMacroFile(data.Path(), read, c.name, fullPath, c.usePath));
    EXPECT_TRUE(SameRecord(read, macro));
  }
}

// With no data folder, flag 0 fails even though a full path is given, and flag 1 with neither name
// nor path has nothing to open. Names holding a parent step with either separator, or a drive
// prefix, fail both ways. The last checks show nothing was created beside or inside Macros.
TEST(MacroFile, RefusesUnnamedDataFolderAndNamesOutsideTheFolder) {
  TempFolder data;
  data.Sub("Macros");
  tagMACRO_DATA macro = VariedMacro(5);
  EXPECT_FALSE(WriteMacroFile({}, macro, u"m", data.Path() / "ignored.macro", 0));
  EXPECT_FALSE(ReadMacroFile({}, macro, u"m", data.Path() / "ignored.macro", 0));
  EXPECT_FALSE(WriteMacroFile(data.Path(), macro, {}, {}, 1));  // no path at all
  for (std::u16string_view name : {u"../x", u"..\\x", u"C:x"}) {
    EXPECT_FALSE(WriteMacroFile(data.Path(), macro, name, {}, 0));
    EXPECT_FALSE(ReadMacroFile(data.Path(), macro, name, {}, 0));
  }
  EXPECT_EQ(korvex::test::FileNames(data.Path()), std::vector<std::string>{"Macros"});
  EXPECT_TRUE(std::filesystem::is_empty(data.Path() / "Macros"));
}

// Only names ending in .macro, matched without regard to case, are listed: E.MACRO gives E and
// c.macro.macro gives c. The folder named folder.macro is left out, as are d.macrox and
// f.macro.txt. No data folder, or one with no Macros folder, gives an empty list.
TEST(MacroFile, ListNamesTheMacroFiles) {
  TempFolder data;
  const auto macros = data.Sub("Macros");
  for (const char* file : {"a.macro", "b.txt", "c.macro.macro", "d.macrox", "E.MACRO", "f.macro.txt"})
    WriteFileBytes(macros / file, "x");
  data.Sub("Macros/folder.macro");

  auto names = ListMacroFiles(data.Path());
  // Sorted first because the order of directory entries is not fixed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"E", u"a", u"c"}));

  EXPECT_TRUE(ListMacroFiles({}).empty());
  TempFolder noMacros;
  EXPECT_TRUE(ListMacroFiles(noMacros.Path()).empty());
}

}  // namespace

// Our INI reader and writer against the platform's profile-string routines:
// the same writes must give the same bytes, and each side must read what the
// other wrote.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "store/ini_file.h"
#include "store/tests/ini_cases.h"
#include "store/tests/store_test_files.h"
#include "tests/support/temp_folder.h"
#include "xml/wide_text.h"

namespace {

using korvex::test::Utf16File;
using korvex::testing::ReadFileBytes;
using korvex::testing::TempFolder;
using korvex::testing::WriteFileBytes;

// GetPrivateProfileStringW copies at most capacity-1 characters and returns the count without the
// terminator. The result is therefore the platform's value cut to 4095 characters by default,
// which LongValuesAreCutAlike relies on.
std::u16string PlatformRead(const std::filesystem::path& file, std::u16string_view section, std::u16string_view key,
                            std::u16string_view defaultValue, DWORD capacity = 4096) {
  std::u16string buffer(capacity, u'\0');
  const std::wstring s = korvex::Wide(section), k = korvex::Wide(key), d = korvex::Wide(defaultValue);
  // wchar_t is 16 bits on Windows, so the char16_t buffer can be handed over as it is.
  DWORD n = GetPrivateProfileStringW(s.c_str(), k.c_str(), d.c_str(), reinterpret_cast<wchar_t*>(buffer.data()), capacity,
                                     file.c_str());
  buffer.resize(n);
  return buffer;
}

bool PlatformWrite(const std::filesystem::path& file, std::u16string_view section, std::u16string_view key,
                   std::u16string_view value) {
  const std::wstring s = korvex::Wide(section), k = korvex::Wide(key), v = korvex::Wide(value);
  return WritePrivateProfileStringW(s.c_str(), k.c_str(), v.c_str(), file.c_str()) != 0;
}

std::string Narrow(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  return out;
}

// The platform caches profile files by name, so every file used here gets a
// name of its own.
class IniPlatformTest : public ::testing::Test {
 protected:
  // Names run f0.ini, f1.ini and so on within one test, and each test gets a fresh fixture and
  // folder.
  std::filesystem::path NewFile() { return folder_ / ("f" + std::to_string(next_++) + ".ini"); }
  // A new file holding only the mark, as the store creates it before writing;
  // the platform's routines would create an ANSI file otherwise.
  std::filesystem::path NewUnicodeFile() {
    auto file = NewFile();
    WriteFileBytes(file, "\xFF\xFE");
    return file;
  }
  TempFolder folder_;
  int next_ = 0;
};

TEST_F(IniPlatformTest, SameWritesGiveSameBytes) {
  for (const auto& c : IniWriteCases()) {
    // Both files start from the case's own initial bytes, not from a mark, and receive the same
    // writes in the same order.
    auto ours = NewFile(), theirs = NewFile();
    WriteFileBytes(ours, c.initial);
    WriteFileBytes(theirs, c.initial);
    for (const auto& w : c.writes) {
      // A new CIniFile for each write makes every write work against the file on disk, as the
      // platform's routine does.
      EXPECT_TRUE(CIniFile(ours).WriteIniString(w.section, w.key, w.value)) << c.name;
      EXPECT_TRUE(PlatformWrite(theirs, w.section, w.key, w.value)) << c.name;
    }
    // Compared as booleans: a long byte dump helps nobody.
    std::string oursBytes = ReadFileBytes(ours), theirBytes = ReadFileBytes(theirs);
    EXPECT_TRUE(oursBytes == theirBytes) << c.name;
    EXPECT_TRUE(theirBytes == Utf16File(c.expected)) << c.name;
  }
}

TEST_F(IniPlatformTest, SameReads) {
  auto file = NewFile();
  // A single file serves every read case; since it is never written, the platform's cache cannot
  // go stale.
  WriteFileBytes(file, IniReadFile());
  for (const auto& c : IniReadCases()) {
    std::string where = "[" + Narrow(c.section) + "] " + Narrow(c.key);
    EXPECT_EQ(PlatformRead(file, c.section, c.key, c.defaultValue), c.expected) << where;
    EXPECT_EQ(CIniFile(file).ReadIniString(c.section, c.key, c.defaultValue), c.expected) << where;
  }
}

TEST_F(IniPlatformTest, SameIntegerReads) {
  for (const auto& c : IniIntCases()) {
    auto file = NewFile();
    // An absent key leaves only the section header, so both sides must return the default -99.
    WriteFileBytes(file, Utf16File(c.present ? u"[I]\r\nv=" + std::u16string(c.value) + u"\r\n" : u"[I]\r\n"));
    EXPECT_EQ(static_cast<int32_t>(GetPrivateProfileIntW(L"I", L"v", -99, file.c_str())), c.expected)
        << Narrow(c.value);
    EXPECT_EQ(CIniFile(file).ReadIniInt(u"I", u"v", -99), c.expected) << Narrow(c.value);
  }
}

TEST_F(IniPlatformTest, EachReadsWhatTheOtherWrote) {
  // The writes include padded section and key names, quoted values, trailing spaces, a character
  // outside the basic plane, the lowest 32-bit number, and a last write that differs from an
  // earlier one only in letter case.
  const IniWrite writes[] = {
      {u"Setting", u"Profile", u"2"},        {u"Setting", u"FWVersion", u" "},
      {u"MyXlistIconInfo0", u"ProfileName", u"Profile 0"},
      {u"MyXlistIconInfo0", u"ProfileIconName", u""},
      {u"S", u"quoted", u"\"x y\""},         {u"S", u"trailing", u"v  "},
      {u"S", u"unicode", u"\u00e9\u0436\u4e2d\U0001F600"},
      {u" T ", u" k ", u"  lead"},           {u"S", u"Profile", u"-2147483648"},
      {u"s", u"QUOTED", u"'changed'"},
  };
  // Ours starts with no file for CIniFile to create, while theirs starts with the mark.
  auto ours = NewFile(), theirs = NewUnicodeFile();
  for (const auto& w : writes) {
    ASSERT_TRUE(CIniFile(ours).WriteIniString(w.section, w.key, w.value));
    ASSERT_TRUE(PlatformWrite(theirs, w.section, w.key, w.value));
  }
  for (const auto& w : writes) {
    std::string where = "[" + Narrow(w.section) + "] " + Narrow(w.key);
    // The checks cross over: the platform reads our file against our reader on the platform's
    // file, the platform reads both files, and integer reads with default 7 are compared the same
    // way.
    EXPECT_EQ(PlatformRead(ours, w.section, w.key, u"<d>"), CIniFile(theirs).ReadIniString(w.section, w.key, u"<d>"))
        << where;
    EXPECT_EQ(PlatformRead(ours, w.section, w.key, u"<d>"), PlatformRead(theirs, w.section, w.key, u"<d>")) << where;
    const std::wstring s = korvex::Wide(w.section), k = korvex::Wide(w.key);
    EXPECT_EQ(static_cast<int32_t>(GetPrivateProfileIntW(s.c_str(), k.c_str(), 7, ours.c_str())),
              CIniFile(theirs).ReadIniInt(w.section, w.key, 7))
        << where;
  }
}

TEST_F(IniPlatformTest, LongValuesAreCutAlike) {
  std::u16string value(5000, u'x');
  // The 'A' at index 4094 is the last character a 4095-character read keeps, so the cut is checked
  // at exactly that point.
  value[4094] = u'A';
  auto ours = NewFile(), theirs = NewUnicodeFile();
  ASSERT_TRUE(CIniFile(ours).WriteIniString(u"L", u"v", value));
  ASSERT_TRUE(CIniFile(ours).WriteIniString(u"L", u"q", u"\"" + value + u"\""));
  ASSERT_TRUE(PlatformWrite(theirs, u"L", u"v", value));
  ASSERT_TRUE(PlatformWrite(theirs, u"L", u"q", u"\"" + value + u"\""));
  // Neither side cuts when writing; the two files agree byte for byte.
  EXPECT_TRUE(ReadFileBytes(ours) == ReadFileBytes(theirs));
  for (const char16_t* key : {u"v", u"q"}) {
    // The quoted copy reads back without its opening quote, as the same first 4095 characters.
    EXPECT_EQ(PlatformRead(ours, u"L", key, u""), value.substr(0, 4095));
    EXPECT_EQ(CIniFile(theirs).ReadIniString(u"L", key, u""), value.substr(0, 4095));
  }
}

}  // namespace

/*
 * Tests reading and writing a profile record as an XML file, either under the data folder's
 * Profiles folder or in a given folder. They cover the exact bytes of a new file, round trips,
 * which fields are stored, and how unknown content is kept on update. They also cover number
 * conversion and truncation, the order of element searches, save-back on read in every encoding,
 * failed and faulted writes, and path rules. Records are heap-allocated through NewProfile, start
 * from ResetProfileData and are compared byte for byte. ScopedWriteFault sets a shared static that
 * makes the file writer fail part way, and clears it at scope end.
 */
#include "store/profile_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "store/fixed_text.h"
#include "store/number_text.h"
#include "store/tests/store_test_files.h"
#include "tests/support/temp_folder.h"
#include "xml/atomic_file.h"
#include "xml/xml_document.h"

namespace {

using korvex::test::EncodeText;
using korvex::test::StoreDocumentText;
using korvex::test::TextEncoding;
using korvex::testing::ReadFileBytes;
using korvex::testing::TempFolder;
using korvex::testing::WriteFileBytes;

// The default profile name; DefaultProfilePath gives its file under Profiles.
constexpr char16_t kName[] = u"Profile 1";

// Starts every record from ResetProfileData, so a field with no element in a read file keeps that
// reset value.
std::unique_ptr<tagPROFILE_DATA> NewProfile() {
  auto profile = std::make_unique<tagPROFILE_DATA>();
  ResetProfileData(*profile);
  return profile;
}

// A profile with every stored field set from a simple generator: full-range
// numbers (negative function codes, colours above 0xFFFFFF), texts with
// characters the XML has to escape, characters outside the BMP and blanks at
// both ends.
std::unique_ptr<tagPROFILE_DATA> VariedProfile(uint32_t seed) {
  auto profile = NewProfile();
  uint32_t state = seed;
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  // Each key draws its fields in a fixed order from the one generator, so a seed always gives the
  // same profile. The key's colour goes to the first colour set only.
  for (int k = 0; k < KEY_COUNT; ++k) {
    tagKEY_ASSIGN& key = profile->keys[k];
    key.bySelFunc = static_cast<uint8_t>(next() >> 24);
    key.byBtnFun = static_cast<int32_t>(next());
    key.repeatTime = static_cast<uint16_t>(next() >> 16);
    key.byKeyNumber = static_cast<uint8_t>(next() >> 24);
    std::u16string launch = u" C:\\Games\\<" + FormatDecimal(k) + u"> & \"x\" 'y' \u00e9\u20ac\U0001F3AE ";
    CopyFixedText(key.launch, launch);
    CopyFixedText(key.MacroName, u"m" + FormatDecimal(static_cast<int32_t>(next() % 1000)));
    profile->colorSets[0].colors[k] = next();
  }
  tagLIGHT_SETTING& light = profile->lighting;
  // Each of the seven byte-sized lighting fields takes the top byte of one step; the three colour
  // fields after the loop take whole 32-bit values.
  for (uint8_t* field : {&light.byLightEffect, &light.byLightEffectDirect, &light.byLightBright, &light.byLightSpeed,
                         &light.byLightColorType, &light.byLightRGBNUM, &light.bKeyColorType}) {
    *field = static_cast<uint8_t>(next() >> 24);
  }
  light.byLightColor = next();
  light.bySingleKeyColor = next();
  light.byAllKeyColor = next();
  return profile;
}

// Compares raw bytes, so reserved fields and unstored colour sets must match as well.
bool SameRecord(const tagPROFILE_DATA& a, const tagPROFILE_DATA& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::filesystem::path DefaultProfilePath(const TempFolder& data) {
  return data.Path() / "Profiles" / (std::u16string(kName) + u".profile");
}

// While alive, makes korvex::FileWriteFaults fail writing after the given number of bytes. The
// destructor resets the shared static, so later writes in the same process succeed.
class ScopedWriteFault {
 public:
  explicit ScopedWriteFault(std::size_t bytes) { korvex::FileWriteFaults::failAfterBytes = bytes; }
  ~ScopedWriteFault() { korvex::FileWriteFaults::failAfterBytes.reset(); }
};

// The expected tree has seven elements per key in a fixed order, then ten Lighting elements. Empty
// texts become self-closing tags, and & < > become entities. Numbers are written as signed
// decimals, so the colour 0xFFFFFFFF appears as -1 while 0xFF0000 appears as 16711680.
TEST(ProfileFile, NewFileIsUtf16WithDeclarationAndFullTree) {
  TempFolder data;
  data.Sub("Profiles");
  auto profile = NewProfile();
  profile->keys[1].bySelFunc = 4;
  profile->keys[1].byBtnFun = -2;
  CopyFixedText(profile->keys[1].launch, u"C:\\a&b.exe");
  CopyFixedText(profile->keys[2].MacroName, u"<m>");
  profile->keys[2].repeatTime = 65535;
  profile->keys[3].byKeyNumber = 255;
  profile->colorSets[0].colors[110] = 0xFFFFFFFF;
  profile->lighting.byLightEffect = 19;
  profile->lighting.byAllKeyColor = 0xFF0000;
  ASSERT_TRUE(WriteProfileFile(data.Path(), kName, *profile));

  std::u16string expected = u"<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n<root>\r\n<ButtonSet>\r\n";
  auto element = [&expected](std::u16string_view tag, std::u16string_view text) {
    const std::u16string name(tag);
    expected += text.empty() ? u"<" + name + u"/>\r\n" : u"<" + name + u">" + std::u16string(text) + u"</" + name + u">\r\n";
  };
  // Only key 1 has a launch text; null entries stand for an empty element.
  const char16_t* launch[KEY_COUNT] = {};
  launch[1] = u"C:\\a&amp;b.exe";
  for (int k = 0; k < KEY_COUNT; ++k) {
    const tagKEY_ASSIGN& key = profile->keys[k];
    expected += u"<Button_" + FormatDecimal(k) + u">\r\n";
    element(u"bySelFunc", FormatDecimal(key.bySelFunc));
    element(u"byBtnFun", FormatDecimal(key.byBtnFun));
    element(u"launch", launch[k] ? launch[k] : u"");
    element(u"MacroName", k == 2 ? u"&lt;m&gt;" : u"");
    element(u"repeatTime", FormatDecimal(key.repeatTime));
    element(u"byKeyNumber", FormatDecimal(key.byKeyNumber));
    // coLightRGB holds colorSets[0].colors[k]; 0xFFFFFFFF read as a signed 32-bit number is -1.
    element(u"coLightRGB", k == 110 ? u"-1" : u"0");
    expected += u"</Button_" + FormatDecimal(k) + u">\r\n";
  }
  expected += u"</ButtonSet>\r\n<Lighting>\r\n";
  // This loop writes every lighting element but the last in file order; byAllKeyColor follows
  // separately because it is the only one besides byLightEffect with a non-zero value.
  for (const char16_t* tag : {u"byLightEffect", u"byLightEffectDirect", u"byLightBright", u"byLightSpeed",
                              u"byLightColorType", u"byLightRGBNUM", u"byLightColor", u"bKeyColorType",
                              u"bySingleKeyColor"}) {
    element(tag, std::u16string_view(tag) == u"byLightEffect" ? u"19" : u"0");
  }
  element(u"byAllKeyColor", u"16711680");
  expected += u"</Lighting>\r\n</root>\r\n";
  EXPECT_EQ(ReadFileBytes(DefaultProfilePath(data)), EncodeText(expected, TextEncoding::Utf16LE));
}

TEST(ProfileFile, RoundTripKeepsEveryStoredField) {
  TempFolder data;
  data.Sub("Profiles");
  auto first = VariedProfile(1), second = VariedProfile(2);
  // The second write updates the first file in place.
  ASSERT_TRUE(WriteProfileFile(data.Path(), kName, *first));
  ASSERT_TRUE(WriteProfileFile(data.Path(), kName, *second));

  auto read = NewProfile();
  ASSERT_TRUE(ReadProfileFile(data.Path(), kName, *read));
  EXPECT_TRUE(SameRecord(*read, *second));
  // These spot checks give readable messages when the byte comparison fails.
  EXPECT_EQ(FixedTextView(read->keys[3].launch), FixedTextView(second->keys[3].launch));
  EXPECT_EQ(read->colorSets[0].colors[110], second->colorSets[0].colors[110]);
}

// Reserved bytes and the second colour set are not written. After a read into a fresh record they
// are still 0, while a stored field such as byBtnFun survives.
TEST(ProfileFile, OnlyStoredFieldsAreWritten) {
  TempFolder data;
  data.Sub("Profiles");
  auto profile = VariedProfile(3);
  std::memset(profile->keys[0].reserved, 0x5A, sizeof profile->keys[0].reserved);
  std::memset(profile->reserved, 0x5A, sizeof profile->reserved);
  profile->colorSets[1].colors[0] = 0x123456;
  ASSERT_TRUE(WriteProfileFile(data.Path(), kName, *profile));

  auto read = NewProfile();
  ASSERT_TRUE(ReadProfileFile(data.Path(), kName, *read));
  EXPECT_EQ(read->keys[0].reserved[0], 0);
  EXPECT_EQ(read->reserved[0], 0);
  EXPECT_EQ(read->colorSets[1].colors[0], 0u);
  EXPECT_EQ(read->keys[0].byBtnFun, profile->keys[0].byBtnFun);
}

// The existing file holds a comment, an unknown top-level element and an unknown element inside
// Button_3. Writing fills in the known elements around them. The checks walk the loaded document
// to find each kept item in place, then confirm the known fields still read back exactly.
TEST(ProfileFile, WritingKeepsForeignElementsAndComments) {
  TempFolder data;
  const auto profiles = data.Sub("Profiles");
  WriteFileBytes(DefaultProfilePath(data),
                 EncodeText(StoreDocumentText(u"<!-- kept comment -->\r\n<Extra>kept text</Extra>\r\n"
                                              u"<ButtonSet><Button_3><Note>kept note</Note><byBtnFun>1</byBtnFun>"
                                              u"</Button_3></ButtonSet>"),
                            TextEncoding::Utf16LE));
  auto profile = VariedProfile(4);
  ASSERT_TRUE(WriteProfileFile(data.Path(), kName, *profile));

  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadFile(DefaultProfilePath(data)));
  const std::u16string& text = doc.GetText();
  EXPECT_NE(text.find(u"<!-- kept comment -->"), std::u16string::npos);
  doc.ResetPosition();
  ASSERT_TRUE(doc.FindChildElement(u"Extra"));
  EXPECT_EQ(doc.GetChildData(), u"kept text");
  ASSERT_TRUE(doc.FindChildElement(u"ButtonSet"));
  ASSERT_TRUE(doc.EnterElement());
  ASSERT_TRUE(doc.FindChildElement(u"Button_3"));
  ASSERT_TRUE(doc.EnterElement());
  ASSERT_TRUE(doc.FindChildElement(u"Note"));
  EXPECT_EQ(doc.GetChildData(), u"kept note");

  auto read = NewProfile();
  ASSERT_TRUE(ReadProfileFile(data.Path(), kName, *read));
  EXPECT_TRUE(SameRecord(*read, *profile));
}

// launch in Button_0 holds a child element, so the write returns false. The rest is still saved:
// key 0's byBtnFun and key 1's launch read back with the new values, while key 0's launch reads as
// empty.
TEST(ProfileFile, KnownElementThatHoldsElementsFailsTheWriteButKeepsTheRest) {
  TempFolder folder;
  const auto path = folder.Path() / "p.profile";
  WriteFileBytes(path,
                 EncodeText(StoreDocumentText(u"<ButtonSet><Button_0><bySelFunc>1</bySelFunc><byBtnFun>2</byBtnFun>"
                                              u"<launch><x/></launch></Button_0></ButtonSet>"),
                            TextEncoding::Utf16LE));
  auto profile = VariedProfile(13);
  EXPECT_FALSE(WriteProfileFile({}, u"p", *profile, folder.Path()));

  auto read = NewProfile();
  ASSERT_TRUE(ReadProfileFile({}, u"p", *read, folder.Path()));
  EXPECT_EQ(FixedTextView(read->keys[0].launch), u"");
  EXPECT_EQ(read->keys[0].byBtnFun, profile->keys[0].byBtnFun);
  EXPECT_EQ(FixedTextView(read->keys[1].launch), FixedTextView(profile->keys[1].launch));
}

// `body` goes inside root. `field` picks the value to check, widened to int64_t so every field
// type compares against one expected value.
struct NumberCase {
  const char* what;
  std::u16string body;  // inside root
  std::function<int64_t(const tagPROFILE_DATA&)> field;
  int64_t expected;
};

// Each case reads into a fully non-zero VariedProfile record, so every expected value, 0 included,
// must come from the read. Leading blanks are skipped, a sign is taken, and reading stops at the
// first non-digit; text with no digits gives 0. A value beyond 32 bits clamps to INT32_MAX, then
// the result keeps the field's low bits. 70000 keeps 4464 in 16 bits, 300 keeps 44 in 8 bits, and
// -16777216 as 32 bits is 0xFF000000.
TEST(ProfileFile, NumbersUseDecimalConversionAndKeepLowBits) {
  auto button = [](std::u16string_view element, std::u16string_view text) {
    return u"<ButtonSet><Button_0><" + std::u16string(element) + u">" + std::u16string(text) + u"</" +
           std::u16string(element) + u"></Button_0></ButtonSet>";
  };
  auto lighting = [](std::u16string_view element, std::u16string_view text) {
    return u"<Lighting><" + std::u16string(element) + u">" + std::u16string(text) + u"</" + std::u16string(element) +
           u"></Lighting>";
  };
  auto selFunc = [](const tagPROFILE_DATA& p) -> int64_t { return p.keys[0].bySelFunc; };
  auto btnFun = [](const tagPROFILE_DATA& p) -> int64_t { return p.keys[0].byBtnFun; };
  auto color = [](const tagPROFILE_DATA& p) -> int64_t { return p.colorSets[0].colors[0]; };
  const NumberCase cases[] = {
      {"function code 512 is MACRO", button(u"byBtnFun", u"512"), btnFun, 0x200},
      {"no digits reads 0", button(u"byBtnFun", u"abc"), btnFun, 0},
      {"empty reads 0", button(u"byBtnFun", u""), btnFun, 0},
      {"blanks, sign, trailing text", button(u"byBtnFun", u" \t-42xyz"), btnFun, -42},
      {"beyond 32 bits saturates", button(u"byBtnFun", u"99999999999"), btnFun, INT32_MAX},
      {"257 keeps low 8 bits", button(u"bySelFunc", u"257"), selFunc, 1},
      {"repeat keeps low 16 bits", button(u"repeatTime", u"70000"),
       [](const tagPROFILE_DATA& p) -> int64_t { return p.keys[0].repeatTime; }, 4464},
      {"-1 as a usage code", button(u"byKeyNumber", u"-1"),
       [](const tagPROFILE_DATA& p) -> int64_t { return p.keys[0].byKeyNumber; }, 255},
      {"negative colour", button(u"coLightRGB", u"-1"), color, 0xFFFFFFFF},
      {"blue", button(u"coLightRGB", u"16711680"), color, 0xFF0000},
      {"effect keeps low 8 bits", lighting(u"byLightEffect", u"300"),
       [](const tagPROFILE_DATA& p) -> int64_t { return p.lighting.byLightEffect; }, 44},
      {"effect colour", lighting(u"byLightColor", u"-16777216"),
       [](const tagPROFILE_DATA& p) -> int64_t { return p.lighting.byLightColor; }, 0xFF000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    WriteFileBytes(folder.Path() / "p.profile", EncodeText(StoreDocumentText(c.body), TextEncoding::Utf16LE));
    auto profile = VariedProfile(5);  // every field non-zero beforehand
    // With a folder given, the data folder may be empty and the file is <folder>/p.profile.
    ASSERT_TRUE(ReadProfileFile({}, u"p", *profile, folder.Path()));
    EXPECT_EQ(c.field(*profile), c.expected);
  }
}

// Each Button_k is searched from just after the previous match, and each field inside a button
// from just after the field searched before it. Button_7 precedes Button_6, so it is missed, while
// Button_8 after it is still found. Inside Button_9 byBtnFun comes before bySelFunc, which is
// searched first. Missed and absent elements keep the planted 99.
TEST(ProfileFile, EachSearchStartsAfterThePreviousMatch) {
  TempFolder folder;
  auto sel = [](int k, int value) {
    return u"<Button_" + FormatDecimal(k) + u"><bySelFunc>" + FormatDecimal(value) + u"</bySelFunc></Button_" +
           FormatDecimal(k) + u">";
  };
  // Key 7 before key 6; inside Button_9 byBtnFun before bySelFunc.
  WriteFileBytes(folder.Path() / "p.profile",
                 EncodeText(StoreDocumentText(u"<ButtonSet>" + sel(5, 15) + sel(7, 17) + sel(6, 16) + sel(8, 18) +
                                              u"<Button_9><byBtnFun>19</byBtnFun><bySelFunc>29</bySelFunc></Button_9>"
                                              u"</ButtonSet>"),
                            TextEncoding::Utf16LE));
  auto profile = NewProfile();
  for (auto& key : profile->keys) {
    key.bySelFunc = 99;
    key.byBtnFun = 99;
  }
  ASSERT_TRUE(ReadProfileFile({}, u"p", *profile, folder.Path()));
  EXPECT_EQ(profile->keys[5].bySelFunc, 15);
  EXPECT_EQ(profile->keys[6].bySelFunc, 16);
  EXPECT_EQ(profile->keys[7].bySelFunc, 99);  // missed: searched after key 6
  EXPECT_EQ(profile->keys[8].bySelFunc, 18);
  EXPECT_EQ(profile->keys[9].bySelFunc, 29);
  EXPECT_EQ(profile->keys[9].byBtnFun, 99);  // missed: searched after bySelFunc
  EXPECT_EQ(profile->keys[4].bySelFunc, 99);
  EXPECT_EQ(profile->lighting.byLightEffect, 0);  // no Lighting element
}

TEST(ProfileFile, LongTextsAreCutToTheFieldCapacity) {
  TempFolder folder;
  const std::u16string longLaunch(600, u'L'), longMacro(60, u'M');
  WriteFileBytes(folder.Path() / "p.profile",
                 EncodeText(StoreDocumentText(u"<ButtonSet><Button_0><launch>" + longLaunch + u"</launch><MacroName>" +
                                              longMacro + u"</MacroName></Button_0></ButtonSet>"),
                            TextEncoding::Utf16LE));
  auto profile = NewProfile();
  ASSERT_TRUE(ReadProfileFile({}, u"p", *profile, folder.Path()));
  // launch keeps the first 519 of 600 characters, and MacroName the first 49 of 60.
  EXPECT_EQ(FixedTextView(profile->keys[0].launch), longLaunch.substr(0, 519));
  EXPECT_EQ(FixedTextView(profile->keys[0].MacroName), longMacro.substr(0, 49));
}

class ProfileFileForm : public ::testing::TestWithParam<korvex::test::StoreFileForm> {};

// Every read saves the file back. Neither that nor a second read may change a
// character, whatever the file's encoding and however its text begins, and a
// save-back that would write the bytes the file holds writes nothing.
TEST_P(ProfileFileForm, ReadingTwiceLeavesTheFileAsItWas) {
  // Runs once for each of the five encodings times three text starts.
  const auto [encoding, start] = GetParam();
  TempFolder folder;
  const std::u16string letters = korvex::test::ForeignLetters(encoding);
  const std::u16string launch = u"C:\\" + letters + u"\\start.exe";
  const std::string original = korvex::test::StoreFileBytes(
      u"\r\n<!-- c -->\r\n<ButtonSet>\r\n<Button_0>\r\n<byBtnFun>384</byBtnFun>\r\n<launch>" + launch +
          u"</launch>\r\n<MacroName>" + letters + u"</MacroName>\r\n</Button_0>\r\n</ButtonSet>\r\n",
      encoding, start);
  const auto path = folder.Path() / "p.profile";
  WriteFileBytes(path, original);
  const korvex::test::FileIdentity identity(path);

  for (int read = 1; read <= 2; ++read) {
    SCOPED_TRACE(read);
    auto profile = NewProfile();
    ASSERT_TRUE(ReadProfileFile({}, u"p", *profile, folder.Path()));
    EXPECT_EQ(profile->keys[0].byBtnFun, 384);
    EXPECT_EQ(FixedTextView(profile->keys[0].launch), launch);
    EXPECT_EQ(FixedTextView(profile->keys[0].MacroName), letters);
  }
  EXPECT_EQ(ReadFileBytes(path), original);
  EXPECT_FALSE(identity.Replaced());
}

INSTANTIATE_TEST_SUITE_P(Forms, ProfileFileForm, korvex::test::AllStoreFileForms(),
                         [](const auto& info) { return korvex::test::StoreFileFormName(info.param); });

// A read that changes the text (here: drops a NUL byte) writes the file back
// once; from then on reads find nothing to write.
TEST(ProfileFile, ReadingRewritesAFileItNormalises) {
  TempFolder folder;
  const auto path = folder.Path() / "p.profile";
  const std::string normal = EncodeText(
      StoreDocumentText(u"<ButtonSet><Button_0><byBtnFun>7</byBtnFun></Button_0></ButtonSet>", u"utf-8"),
      TextEncoding::Utf8);
  std::string withNul = normal;
  // A NUL byte just before <ButtonSet> is dropped by the reader, so the text it loads differs from
  // the bytes on disk.
  withNul.insert(withNul.find("<ButtonSet>"), 1, '\0');
  WriteFileBytes(path, withNul);
  auto profile = NewProfile();
  // A new FileIdentity each pass compares with the file as it stood at the start of that pass. The
  // first pass must replace it with the normalised bytes; the second must write nothing.
  for (bool rewritten : {true, false}) {
    SCOPED_TRACE(rewritten);
    const korvex::test::FileIdentity identity(path);
    ASSERT_TRUE(ReadProfileFile({}, u"p", *profile, folder.Path()));
    EXPECT_EQ(profile->keys[0].byBtnFun, 7);
    EXPECT_EQ(identity.Replaced(), rewritten);
    EXPECT_EQ(ReadFileBytes(path), normal);
  }
}

// The file starts as UTF-8 without a mark and holds only an empty root. After the write it still
// begins with single-byte "<?xml", so it stayed UTF-8, and every field reads back.
TEST(ProfileFile, WritingUpdatesAFileInItsEncoding) {
  TempFolder folder;
  const auto path = folder.Path() / "p.profile";
  WriteFileBytes(path, EncodeText(StoreDocumentText(u"", u"utf-8"), TextEncoding::Utf8));
  auto profile = VariedProfile(6);
  ASSERT_TRUE(WriteProfileFile({}, u"p", *profile, folder.Path()));
  const std::string bytes = ReadFileBytes(path);
  EXPECT_EQ(bytes.substr(0, 5), "<?xml");

  auto read = NewProfile();
  ASSERT_TRUE(ReadProfileFile({}, u"p", *read, folder.Path()));
  EXPECT_TRUE(SameRecord(*read, *profile));
}

// The four contents are an empty file, plain text, a Button_0 that is never closed, and two
// top-level elements. Each read fails and leaves both the record and the bytes untouched, and a
// later write replaces the content with a new document that reads back whole.
TEST(ProfileFile, UnreadableFilesLeaveTheRecordAndFileAlone) {
  const std::string contents[] = {
      "",
      "not xml at all",
      EncodeText(StoreDocumentText(u"<ButtonSet><Button_0><bySelFunc>1</bySelFunc></ButtonSet>"),
                 TextEncoding::Utf16LE),
      EncodeText(u"<root/><second/>", TextEncoding::Utf16LE),
  };
  for (const auto& bytes : contents) {
    // The trace shows the size rather than the bytes, which may hold a mark and NULs.
    SCOPED_TRACE(bytes.size());
    TempFolder folder;
    const auto path = folder.Path() / "p.profile";
    WriteFileBytes(path, bytes);
    auto profile = VariedProfile(7), before = VariedProfile(7);
    EXPECT_FALSE(ReadProfileFile({}, u"p", *profile, folder.Path()));
    EXPECT_TRUE(SameRecord(*profile, *before));
    EXPECT_EQ(ReadFileBytes(path), bytes);

    // Writing starts a new document in place of the broken one.
    ASSERT_TRUE(WriteProfileFile({}, u"p", *profile, folder.Path()));
    auto read = NewProfile();
    ASSERT_TRUE(ReadProfileFile({}, u"p", *read, folder.Path()));
    EXPECT_TRUE(SameRecord(*read, *profile));
  }
  TempFolder empty;
  auto profile = VariedProfile(8), before = VariedProfile(8);
  // The data folder exists but has no Profiles folder, so the read fails in the same way.
  EXPECT_FALSE(ReadProfileFile(empty.Path(), u"missing", *profile));
  EXPECT_TRUE(SameRecord(*profile, *before));
}

// The first write makes a file of known size; the second is made to fail after half that many
// bytes. The previous file must stay intact, with no other file left in Profiles.
TEST(ProfileFile, FailedWriteLeavesThePreviousFile) {
  TempFolder data;
  const auto profiles = data.Sub("Profiles");
  ASSERT_TRUE(WriteProfileFile(data.Path(), kName, *VariedProfile(9)));
  const std::string before = ReadFileBytes(DefaultProfilePath(data));
  {
    ScopedWriteFault fault(before.size() / 2);
    EXPECT_FALSE(WriteProfileFile(data.Path(), kName, *VariedProfile(10)));
  }
  EXPECT_EQ(ReadFileBytes(DefaultProfilePath(data)), before);
  EXPECT_EQ(korvex::test::FileNames(profiles), std::vector<std::string>{"Profile 1.profile"});
}

TEST(ProfileFile, LocationFollowsDataFolderNameAndFolder) {
  TempFolder data;
  data.Sub("Profiles");
  const auto exportFolder = data.Sub("export");
  auto profile = VariedProfile(11);

  // With a folder the file goes there; the data folder may be empty.
  ASSERT_TRUE(WriteProfileFile({}, u"Exported", *profile, exportFolder));
  EXPECT_TRUE(std::filesystem::exists(exportFolder / "Exported.profile"));
  // A trailing separator on the data folder is accepted.
  ASSERT_TRUE(WriteProfileFile(data.Path() / "", u"Trailing", *profile));
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "Profiles" / "Trailing.profile"));

  auto read = NewProfile();
  ASSERT_TRUE(ReadProfileFile(data.Path(), u"Exported", *read, exportFolder));
  EXPECT_TRUE(SameRecord(*read, *profile));
  // Without the folder argument the read looks under Profiles, where no Exported file exists.
  EXPECT_FALSE(ReadProfileFile(data.Path(), u"Exported", *read));
}

// With no data folder and no folder, there is nowhere to put the file. Names with a parent step, a
// slash, a drive prefix or an embedded NUL are refused both ways, and the last checks show nothing
// was created.
TEST(ProfileFile, RefusesUnnamedDataFolderAndNamesOutsideTheFolder) {
  TempFolder data;
  data.Sub("Profiles");
  auto profile = VariedProfile(12);
  EXPECT_FALSE(WriteProfileFile({}, kName, *profile));
  EXPECT_FALSE(ReadProfileFile({}, kName, *profile));
  const std::u16string_view names[] = {u"../escape", u"..\\escape", u"sub/name", u"C:name",
                                       std::u16string_view(u"a\0b", 3)};
  for (auto name : names) {
    // Narrows each char16_t to char for the trace; these names are ASCII plus one NUL.
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    EXPECT_FALSE(WriteProfileFile(data.Path(), name, *profile));
    EXPECT_FALSE(ReadProfileFile(data.Path(), name, *profile));
  }
  EXPECT_EQ(korvex::test::FileNames(data.Path()), (std::vector<std::string>{"Profiles"}));
  EXPECT_TRUE(std::filesystem::is_empty(data.Path() / "Profiles"));
}

}  // namespace

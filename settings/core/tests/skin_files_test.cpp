// The skin and string files of the library: which string file a language
// code loads, the UK layout's folders, the texts of the page's buttons and
// the data folder.

#include "settings/core/skin_files.h"

#include <gtest/gtest.h>

#include <set>

#include "settings/core/data_folder.h"
#include "settings/core/page_buttons.h"
#include "tests/support/temp_folder.h"

namespace {

using korvex::testing::TempFolder;
using korvex::testing::WriteFileBytes;

// The parent folders are created first because tests write into Skins/Languages/<code> folders
// that do not exist yet. The body is wrapped in an XML declaration and a ROOT element, so callers
// pass only the sections.
void WriteXml(const std::filesystem::path& path, const std::string& body) {
  std::filesystem::create_directories(path.parent_path());
  WriteFileBytes(path, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ROOT>" + body + "</ROOT>\n");
}

// Each test gets a fresh temporary folder and an unloaded CSkinFiles. temp_ is declared before
// module_, so it is already built when module_ takes its "module" subfolder from it.
class SkinFilesTest : public ::testing::Test {
 protected:
  TempFolder temp_;
  std::filesystem::path module_ = temp_.Sub("module");
  CSkinFiles skin_;
};

TEST_F(SkinFilesTest, LanguageCodesChooseTheirStringFiles) {
  const std::filesystem::path m = module_;
  const std::filesystem::path languages = m / "Skins" / "Languages";
  // Codes 102 to 107 pick the GE, FR, JP, KR, CS and CT language folders. Codes 101 and 108, and
  // codes outside that range such as 100 and 0, fall back to Strings.xml in the module folder
  // itself.
  const std::vector<std::pair<int, std::filesystem::path>> cases = {
      {101, m / "Strings.xml"},
      {102, languages / "GE" / "Strings.xml"},
      {103, languages / "FR" / "Strings.xml"},
      {104, languages / "JP" / "Strings.xml"},
      {105, languages / "KR" / "Strings.xml"},
      {106, languages / "CS" / "Strings.xml"},
      {107, languages / "CT" / "Strings.xml"},
      {108, m / "Strings.xml"},
      {100, m / "Strings.xml"},
      {0, m / "Strings.xml"},
  };
  for (const auto& [code, path] : cases) EXPECT_EQ(StringFilePath(m, code), path) << code;
}

// Load reads Skins.xml, Strings.xml and Buttons.xml, and LoadStringDocument then swaps only the
// strings. Code 106 finds the CS file, 103 finds no FR file and returns false, and 108 returns to
// the module's own Strings.xml.
TEST_F(SkinFilesTest, LoadReadsTheThreeDocumentsAndALanguageReplacesTheStrings) {
  WriteXml(module_ / "Skins.xml", "<MAIN><MAIN_MASK>mask.bmp</MAIN_MASK></MAIN>");
  WriteXml(module_ / "Strings.xml", "<MAIN><OK>OK</OK></MAIN>");
  WriteXml(module_ / "Buttons.xml", "<MAIN><BUTTON_OK>0,1,2,3,4,,FALSE</BUTTON_OK></MAIN>");
  WriteXml(module_ / "Skins" / "Languages" / "CS" / "Strings.xml", "<MAIN><OK>\u786e\u5b9a</OK></MAIN>");

  skin_.Load(module_);
  EXPECT_EQ(skin_.SkinValue(u"MAIN", u"MAIN_MASK"), u"mask.bmp");
  EXPECT_EQ(skin_.Text(u"MAIN", u"OK"), u"OK");
  EXPECT_EQ(skin_.ButtonValue(u"MAIN", u"BUTTON_OK"), u"0,1,2,3,4,,FALSE");

  EXPECT_TRUE(skin_.LoadStringDocument(106));
  EXPECT_EQ(skin_.Text(u"MAIN", u"OK"), u"\u786e\u5b9a");
  // A language without its file leaves every text empty.
  EXPECT_FALSE(skin_.LoadStringDocument(103));
  EXPECT_EQ(skin_.Text(u"MAIN", u"OK"), u"");
  EXPECT_TRUE(skin_.LoadStringDocument(108));
  EXPECT_EQ(skin_.Text(u"MAIN", u"OK"), u"OK");
}

TEST_F(SkinFilesTest, MissingFilesGiveEmptyValues) {
  WriteXml(module_ / "Skins.xml", "<MAIN><MAIN_MASK>mask.bmp</MAIN_MASK></MAIN>");
  skin_.Load(module_);
  // A second Load after Skins.xml is gone must drop the value read the first time rather than keep
  // it. Strings.xml and Buttons.xml were never written, so those lookups are empty too.
  std::filesystem::remove(module_ / "Skins.xml");
  skin_.Load(module_);  // read again at every start
  EXPECT_EQ(skin_.SkinValue(u"MAIN", u"MAIN_MASK"), u"");
  EXPECT_EQ(skin_.Text(u"MAIN", u"OK"), u"");
  EXPECT_EQ(skin_.ButtonValue(u"MAIN", u"BUTTON_OK"), u"");
}

// The UK layout takes the page's state pictures and the key rectangles from
// its own folder; the mask, the warning pictures and every other picture stay.
TEST_F(SkinFilesTest, UkLayoutMovesOnlyStatePicturesAndKeyRectangles) {
  const std::filesystem::path skins = module_ / "Skins";
  const std::filesystem::path uk = skins / "Languages" / "UK";
  // GLOBAL/LANG in Strings.xml decides the layout. The same skin_ is loaded twice, US then UK, so
  // a later Load must switch the folders.
  for (bool ukLayout : {false, true}) {
    SCOPED_TRACE(ukLayout);
    WriteXml(module_ / "Strings.xml", ukLayout ? "<GLOBAL><LANG>UK</LANG></GLOBAL>" : "<GLOBAL><LANG>US</LANG></GLOBAL>");
    skin_.Load(module_);
    EXPECT_EQ(skin_.UkLayout(), ukLayout);
    EXPECT_EQ(skin_.StatePicture(u"main.jpg"), (ukLayout ? uk : skins) / "main.jpg");
    // In the US layout the keyboard file comes from the module folder itself, not from Skins as
    // the state pictures do. In the UK layout both come from Skins/Languages/UK.
    EXPECT_EQ(skin_.KeyboardLayoutFile(), (ukLayout ? uk : module_) / "KeyboardButtons.xml");
    EXPECT_EQ(skin_.Picture(u"EnterMask.bmp"), skins / "EnterMask.bmp");
    EXPECT_EQ(skin_.WarningPicture(u"w.jpg"), skins / "Warn" / "w.jpg");
  }
}

// The string document is filled straight from text, with no files. Profile 0 takes the PCMODE
// caption, and other profiles join the PROFILE text to their number: 3 gives "Profile 3".
// Backlight finds no MAIN entry here, so its caption is empty.
TEST_F(SkinFilesTest, ButtonTextsFollowTheStringDocument) {
  CXmlDocument strings;
  strings.SetText(
      u"<S><MAIN><OK>Okay</OK><RESETPROFILE>Reset</RESETPROFILE><DEFAULT>Factory</DEFAULT><EXPORT>Export</EXPORT>"
      u"<PCMODE>PC</PCMODE><PROFILE>Profile </PROFILE><BUTTON_CLOSE>x</BUTTON_CLOSE></MAIN>"
      u"<TOOLTIP><BUTTON_EXPORT>Save to a file</BUTTON_EXPORT><BUTTON_PROFILE_2>Second</BUTTON_PROFILE_2></TOOLTIP>"
      u"<KEYBOARD><BUTTON_1>Esc</BUTTON_1></KEYBOARD></S>");

  EXPECT_EQ(PageButtonCaption(strings, SkinOf(PageButton::Ok)), u"Okay");
  EXPECT_EQ(PageButtonCaption(strings, SkinOf(PageButton::Close)), u"x");
  EXPECT_EQ(PageButtonCaption(strings, SkinOf(PageButton::Backlight)), u"");
  EXPECT_EQ(PageButtonCaption(strings, SkinOf(PageButton::Reset)), u"Reset");
  EXPECT_EQ(ProfileButtonCaption(strings, 0), u"PC");
  EXPECT_EQ(ProfileButtonCaption(strings, 3), u"Profile 3");
  EXPECT_EQ(KeyButtonCaption(strings, 0), u"Esc");
  // The number in the key is one above the index: 0 reads BUTTON_1 and 110 gives BUTTON_111.
  EXPECT_EQ(KeyButtonKey(110), u"BUTTON_111");

  // TOOLTIP first, then the MAIN text some buttons name, then the layout's.
  EXPECT_EQ(PageButtonToolTip(strings, SkinOf(PageButton::Export), u"layout"), u"Save to a file");
  // Reset has no TOOLTIP entry but names MAIN/DEFAULT, which gives "Factory". Import and Ok have
  // neither, so the layout text passed in comes back.
  EXPECT_EQ(PageButtonToolTip(strings, SkinOf(PageButton::Reset), u"layout"), u"Factory");
  EXPECT_EQ(PageButtonToolTip(strings, SkinOf(PageButton::Import), u"layout"), u"layout");
  EXPECT_EQ(PageButtonToolTip(strings, SkinOf(PageButton::Ok), u"layout"), u"layout");
  // Profile 2 has its own TOOLTIP entry. Profile 1 has none and falls back to the layout text.
  EXPECT_EQ(ProfileButtonToolTip(strings, 2, u"layout"), u"Second");
  EXPECT_EQ(ProfileButtonToolTip(strings, 1, u"layout"), u"layout");
}

// Lookups by button rely on each entry's position matching its enum value. The set also catches
// two entries sharing a layout key.
TEST(PageButtonsTable, EachEntrySitsAtItsButtonsIndex) {
  std::set<std::u16string_view> keys;
  for (std::size_t i = 0; i < kPageButtons.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(kPageButtons[i].button), i);
    EXPECT_TRUE(keys.insert(kPageButtons[i].layoutKey).second);
  }
}

// Hands SetUpSettingsDataFolder a fixed roaming folder, or none at all, in place of the user's
// real one.
class FolderLocator : public IAppDataLocator {
 public:
  explicit FolderLocator(std::optional<std::filesystem::path> folder) : folder_(std::move(folder)) {}
  std::optional<std::filesystem::path> RoamingAppData() override { return folder_; }

 private:
  std::optional<std::filesystem::path> folder_;
};

TEST(SettingsDataFolder, CreatesKorvexAndItsProfilesFolderAndNothingElse) {
  TempFolder temp;
  FolderLocator locator(temp.Path());
  const std::filesystem::path folder = SetUpSettingsDataFolder(locator);
  // Appending an empty element leaves a trailing separator on the expected path.
  EXPECT_EQ(folder, temp.Path() / "Korvex" / "");
  EXPECT_TRUE(std::filesystem::is_directory(temp / "Korvex" / "Profiles"));
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Path())) {
    (void)entry;
    ++entries;
  }
  // Two entries means only Korvex and Korvex/Profiles were created under the roaming folder.
  EXPECT_EQ(entries, 2u);

  FolderLocator none(std::nullopt);
  // With no roaming folder the result is an empty path and nothing is created.
  EXPECT_TRUE(SetUpSettingsDataFolder(none).empty());
}

}  // namespace

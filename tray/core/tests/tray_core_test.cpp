// The tray program's rules: which plug notices show a balloon, the menu's
// lines in the language and with the profile of config.ini, and what opening
// Korvex does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/ini_file.h"
#include "tests/support/temp_folder.h"
#include "tray/core/open_korvex.h"
#include "tray/core/tray_menu.h"
#include "tray/core/tray_plug_state.h"
#include "tray/core/tray_texts.h"

namespace {

using korvex::testing::TempFolder;
using korvex::testing::WriteFileBytes;

// ---- plug notices ----

struct PlugCase {
  // Becomes the test's name through the instantiation's name generator, so it must be unique among
  // the cases and hold only letters, digits and underscores.
  const char* name;
  // The state the constructor starts from, as ReadRecordedPlugState would give it from config.ini
  // at start.
  bool recordedPlugged;
  std::vector<uintptr_t> notices;  // wParam of each notice, in order
  // One expected balloon per notice; the whole vector is compared, so the position of each
  // kConnected or kDisconnected matters.
  std::vector<TrayBalloon> balloons;
  bool pluggedAfter;
};

class PlugNoticeTest : public ::testing::TestWithParam<PlugCase> {};

// Feeds every notice in order to one CTrayPlugState, so each balloon depends on the state the
// previous notices left, not on the notice alone.
TEST_P(PlugNoticeTest, OnlyAChangeOfStateShowsABalloon) {
  const PlugCase& c = GetParam();
  CTrayPlugState state(c.recordedPlugged);
  std::vector<TrayBalloon> balloons;
  for (uintptr_t notice : c.notices) balloons.push_back(state.OnDeviceChange(notice));
  EXPECT_EQ(balloons, c.balloons);
  EXPECT_EQ(state.Plugged(), c.pluggedAfter);
}

using B = TrayBalloon;
// Example: UnplugThenPlugAgain starts plugged; the first 0 changes the state (kDisconnected), the
// second 0 repeats it (kNone), and 1 changes it back (kConnected), ending plugged.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PlugNoticeTest,
    ::testing::Values(
        // A plug-in comes as one notice per interface: one balloon.
        PlugCase{"PlugInOfFiveInterfaces", false, {1, 1, 1, 1, 1},
                 {B::kConnected, B::kNone, B::kNone, B::kNone, B::kNone}, true},
        PlugCase{"UnplugThenPlugAgain", true, {0, 0, 1}, {B::kDisconnected, B::kNone, B::kConnected}, true},
        // Plugged at the last session and still there: no balloon at log-on.
        PlugCase{"RecordedStateRepeated", true, {1}, {B::kNone}, true},
        PlugCase{"NoKeyboardAndNoneComes", false, {0}, {B::kNone}, false},
        // Any non-zero wParam means present.
        PlugCase{"AnyNonZeroIsPresent", false, {5}, {B::kConnected}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes the Plug key between reads, so each result shows ReadRecordedPlugState looks at the
// file's current value; the first read shows a missing file gives false.
TEST(RecordedPlugStateTest, ComesFromConfigIni) {
  TempFolder data;
  EXPECT_FALSE(ReadRecordedPlugState(data.Path()));  // no config.ini yet
  CIniFile config(data / "config.ini");
  config.WriteIniInt(u"Setting", u"Plug", 1);
  EXPECT_TRUE(ReadRecordedPlugState(data.Path()));
  config.WriteIniInt(u"Setting", u"Plug", 0);
  EXPECT_FALSE(ReadRecordedPlugState(data.Path()));
}

// ---- texts and menu ----

class TrayTextsTest : public ::testing::Test {
 protected:
  // Wraps the sections in one root element of a UTF-8 XML file under the program folder, creating
  // subfolders such as Skins/Languages/GE first.
  void WriteStrings(const std::filesystem::path& relative, const std::string& sections) {
    const std::filesystem::path path = program_ / relative;
    std::filesystem::create_directories(path.parent_path());
    WriteFileBytes(path, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>" + sections + "</root>\n");
  }
  void SetSetting(std::u16string_view key, int value) {
    CIniFile(data_ / "config.ini").WriteIniInt(u"Setting", key, value);
  }
  // The section name takes one digit after MyXlistIconInfo, so this helper can only name sections
  // 0 to 9.
  void SetProfileName(int section, std::u16string_view name) {
    CIniFile(data_ / "config.ini")
        .WriteIniString(u"MyXlistIconInfo" + std::u16string(1, char16_t(u'0' + section)), u"ProfileName", name);
  }
  // The key is Mode_ followed by position plus one: position 2 writes Mode_3, with the section
  // number as its value.
  void SetModeSlot(int position, int section) {
    CIniFile(data_ / "config.ini")
        .WriteIniInt(u"ProfileData", u"Mode_" + std::u16string(1, char16_t(u'1' + position)), section);
  }
  // Each call reads the files again, so settings written between calls are seen.
  TrayTexts Read() { return ReadTrayTexts(program_, data_); }

  TempFolder temp_;
  std::filesystem::path program_ = temp_.Sub("program");
  std::filesystem::path data_ = temp_.Sub("data");
};

const std::string kEnglish =
    "<TRAY><OPEN>Open Korvex</OPEN><EXIT>Exit</EXIT><CURRENT_PROFILE>Profile: </CURRENT_PROFILE>"
    "<CONNECTED>Keyboard connected</CONNECTED><DISCONNECTED>Keyboard disconnected</DISCONNECTED></TRAY>"
    "<MAIN><PCMODE>PC mode</PCMODE></MAIN>";
const std::string kGerman =
    "<TRAY><OPEN>Korvex öffnen</OPEN><EXIT>Beenden</EXIT><CURRENT_PROFILE>Profil: </CURRENT_PROFILE>"
    "<CONNECTED>Tastatur angeschlossen</CONNECTED><DISCONNECTED>Tastatur getrennt</DISCONNECTED></TRAY>"
    "<MAIN><PCMODE>PC-Modus</PCMODE></MAIN>";

// Language 102 makes the read use Skins/Languages/GE/Strings.xml instead of the root file; profile
// position 0 joins CURRENT_PROFILE from TRAY with PCMODE from MAIN.
TEST_F(TrayTextsTest, TheLanguageOfConfigIniChoosesTheStringFile) {
  WriteStrings("Strings.xml", kEnglish);
  WriteStrings("Skins/Languages/GE/Strings.xml", kGerman);
  SetSetting(u"Language", 102);
  SetSetting(u"Profile", 0);
  const TrayTexts german = Read();
  EXPECT_EQ(german.open, u"Korvex öffnen");
  EXPECT_EQ(german.exit, u"Beenden");
  EXPECT_EQ(german.connected, u"Tastatur angeschlossen");
  EXPECT_EQ(german.disconnected, u"Tastatur getrennt");
  EXPECT_EQ(german.currentProfile, u"Profil: PC-Modus");

  // The next read follows a language changed meanwhile.
  SetSetting(u"Language", 101);
  // Only the Language key changed, and the root file's English text comes back, so nothing is kept
  // between reads.
  EXPECT_EQ(Read().open, u"Open Korvex");
}

TEST_F(TrayTextsTest, ProfileLineFollowsThePositionAndItsSlot) {
  WriteStrings("Strings.xml", kEnglish);
  SetProfileName(1, u"Gaming");
  SetProfileName(3, u"Office");
  struct Case {
    int position;
    int slot;  // -1: no Mode_ key
    std::u16string line;
  };
  // Section 2 never gets a ProfileName, so {2, 2} gives no line; 257 is 256 + 1, so its low byte 1
  // shows section 1, Gaming.
  const std::vector<Case> cases = {
      {0, -1, u"Profile: PC mode"},
      {1, -1, u"Profile: Gaming"},       // without a slot, position n shows section n
      {2, 3, u"Profile: Office"},        // the slot names the section
      {2, 2, u""},                        // a section without a name: no line
      {7, -1, u""},                       // out of range: no line
      {257, -1, u"Profile: Gaming"},      // the low byte counts, as for the service
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // The second position-2 case overwrites the Mode_3 key the first one wrote, so each case reads
    // its own slot value.
    SetSetting(u"Profile", c.position);
    if (c.slot != -1) SetModeSlot(c.position, c.slot);
    EXPECT_EQ(Read().currentProfile, c.line);
  }
}

TEST_F(TrayTextsTest, MissingFilesGiveEnglishAndNoProfileLine) {
  // No string file, no config.ini (the service has not run yet).
  const TrayTexts texts = Read();
  EXPECT_EQ(texts.open, u"Open Korvex");
  EXPECT_EQ(texts.exit, u"Exit");
  EXPECT_EQ(texts.connected, u"Keyboard connected");
  EXPECT_EQ(texts.currentProfile, u"");
  EXPECT_FALSE(std::filesystem::exists(data_ / "config.ini"));  // only read, never created
}

TEST_F(TrayTextsTest, ATextTheFileLacksFallsBackToEnglish) {
  // The file has only OPEN: that text is used as given, and EXIT falls back to the built-in
  // English.
  WriteStrings("Strings.xml", "<TRAY><OPEN>Öffnen</OPEN></TRAY>");
  const TrayTexts texts = Read();
  EXPECT_EQ(texts.open, u"Öffnen");
  EXPECT_EQ(texts.exit, u"Exit");
}

TEST(TrayMenuTest, LinesInOrderWithTheProfileInactive) {
  // Aggregate order is open, exit, currentProfile, connected, disconnected, following TrayTexts'
  // fields; the ampersand in the profile checks the doubling.
  TrayTexts texts{u"Open Korvex", u"Exit", u"Profile: R&D", u"", u""};
  const std::vector<TrayMenuLine> lines = BuildTrayMenu(texts);
  using K = TrayMenuLine::Kind;
  // Four lines: open, profile, separator, exit. Without a profile the inactive line is dropped and
  // the separator moves to index 1.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].kind, K::kCommand);
  EXPECT_EQ(lines[0].command, TrayCommand::kOpen);
  EXPECT_TRUE(lines[0].isDefault);
  EXPECT_EQ(lines[1].kind, K::kInactive);
  EXPECT_EQ(lines[1].text, u"Profile: R&&D");  // shown literally, not as an access key
  EXPECT_EQ(lines[2].kind, K::kSeparator);
  EXPECT_EQ(lines[3].command, TrayCommand::kExit);
  EXPECT_FALSE(lines[3].isDefault);

  texts.currentProfile.clear();
  const std::vector<TrayMenuLine> withoutProfile = BuildTrayMenu(texts);
  ASSERT_EQ(withoutProfile.size(), 3u);
  EXPECT_EQ(withoutProfile[1].kind, K::kSeparator);
}

TEST(TrayMenuTest, OnlyADoubleClickOpensKorvex) {
  // Only 0x0203 gives kOpen; every other mouse message gives kNone, since the menu is opened by
  // the window, not through this function.
  EXPECT_EQ(CommandForIconClick(0x0203), TrayCommand::kOpen);     // double click
  EXPECT_EQ(CommandForIconClick(0x0201), TrayCommand::kNone);     // button down
  EXPECT_EQ(CommandForIconClick(0x0202), TrayCommand::kNone);     // button up
  EXPECT_EQ(CommandForIconClick(0x0205), TrayCommand::kNone);     // secondary button up
}

// ---- opening Korvex ----

class FakeTrayDesktop : public ITrayDesktop {
 public:
  // Returns mainWindow only for the exact name, so the default 0 stands for Korvex not running.
  uintptr_t FindTopLevelWindow(std::u16string_view name) override { return name == mainName ? mainWindow : 0; }
  void BringForward(uintptr_t window) override { broughtForward.push_back(window); }
  bool OpenFile(const std::filesystem::path& file) override {
    opened.push_back(file);
    return true;
  }
  std::u16string mainName = u"Korvex";
  uintptr_t mainWindow = 0;
  std::vector<uintptr_t> broughtForward;
  std::vector<std::filesystem::path> opened;
};

// The first desktop has no window, so OpenKorvex opens folder/Korvex.exe; the second answers 0x42,
// which is brought forward while nothing is opened.
TEST(OpenKorvexTest, StartsTheProgramOrBringsItsWindowForward) {
  const std::filesystem::path folder = "C:/Program Files/Korvex";
  FakeTrayDesktop desktop;
  OpenKorvex(desktop, folder);
  EXPECT_EQ(desktop.opened, std::vector<std::filesystem::path>{folder / "Korvex.exe"});
  EXPECT_TRUE(desktop.broughtForward.empty());

  FakeTrayDesktop running;
  running.mainWindow = 0x42;
  OpenKorvex(running, folder);
  EXPECT_TRUE(running.opened.empty());
  EXPECT_EQ(running.broughtForward, std::vector<uintptr_t>{0x42});
}

}  // namespace

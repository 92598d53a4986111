// Window creation: registration, the tray program, and the data folder's
// first-run set-up.

#include <cctype>
#include <cstring>
#include <fstream>
#include <map>

#include "service/controller/tests/controller_fixture.h"

namespace {

class DataFolderSetUpTest : public ControllerTest {
 public:
  using ControllerTest::ConfigIni;
  using ControllerTest::DataFolder;
  using ControllerTest::ProfilesFolder;
};

// On an empty data folder, the first start creates Profiles, Macros and config.ini with the
// setting values checked here. It writes one profile file per position, each equal to a fresh
// ResetProfileData followed by SetProfileDefaults for that position. It also writes a link file
// whose CurrentProfileName is "Profile <position>".
TEST_F(DataFolderSetUpTest, FirstStartCreatesFoldersDefaultProfilesAndConfig) {
  Start();

  EXPECT_TRUE(std::filesystem::is_directory(ProfilesFolder()));
  EXPECT_TRUE(std::filesystem::is_directory(DataFolder() / "Macros"));
  EXPECT_TRUE(std::filesystem::is_regular_file(DataFolder() / "config.ini"));
  EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Profile", -1), 1);
  EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Language", -1), 101);
  EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"UI_Autorun", -1), 1);
  for (int position = 0; position < PROFILE_COUNT; ++position) {
    SCOPED_TRACE(position);
    ASSERT_TRUE(std::filesystem::is_regular_file(ProfilesFolder() / ("Profile " + std::to_string(position) + ".profile")));
    auto expected = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*expected);
    SetProfileDefaults(position, *expected, true);
    const auto written = ProfileFile(position);
    // The lighting block is compared byte for byte, keys through ProfileKeysDiffer, and the colour
    // sets only at one sample entry.
    EXPECT_EQ(std::memcmp(&written->lighting, &expected->lighting, sizeof expected->lighting), 0);
    EXPECT_FALSE(ProfileKeysDiffer(*written, *expected));
    EXPECT_EQ(written->colorSets[0].colors[5], expected->colorSets[0].colors[5]);
    // The link file marks the data folder as set up.
    EXPECT_EQ(LinkFile(position).ReadIniString(u"GROUP", u"CurrentProfileName", u""),
              u"Profile " + std::u16string(1, char16_t(u'0' + position)));
  }
  // Position 1 is current after the first start, matching the Profile value written to config.ini.
  EXPECT_EQ(controller->Config().Profile, 1);
}

// A second controller over the same folder must find it already set up, so the lighting effect 8
// edited into profile 2 survives the second start.
TEST_F(DataFolderSetUpTest, LaterStartKeepsTheUserProfiles) {
  Start();
  EditProfileFile(2, [](tagPROFILE_DATA& p) { p.lighting.byLightEffect = 8; });

  Start();

  EXPECT_EQ(ProfileFile(2)->lighting.byLightEffect, 8);
}

// Every file under Profiles, by name, with its bytes.
std::map<std::string, std::string> ProfilesFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  // Lists the folder's direct entries only. Comparing two of these maps catches a file added,
  // removed or rewritten with different bytes.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = korvex::testing::ReadFileBytes(entry.path());
  return files;
}

// config.ini with the section `section` (header and keys) taken out.
void RemoveConfigSection(const std::filesystem::path& config, std::u16string_view section) {
  const std::string bytes = korvex::testing::ReadFileBytes(config);
  std::u16string text;
  // Reads the bytes as UTF-16 low byte first, starting at 2 to skip the byte-order mark; an odd
  // trailing byte is dropped.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
  const size_t begin = text.find(u"[" + std::u16string(section) + u"]");
  ASSERT_NE(begin, std::u16string::npos);
  // Erases from the header up to the next '['. When the section is last, find gives npos, and the
  // oversized count makes erase run to the end of the text.
  text.erase(begin, text.find(u'[', begin + 1) - begin);
  // Writes the text back with the FF FE mark and each character low byte first, so '[' (0x5B)
  // becomes 5B 00.
  std::string out = "\xff\xfe";
  for (char16_t c : text) out += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  korvex::testing::WriteFileBytes(config, out);
}

struct DamagedSetUpCase {
  const char* what;
  std::function<void(DataFolderSetUpTest&)> damage;
  // True when the controller must fall back to position 1's factory state and say why in the debug
  // output.
  bool profileOneUnavailable;  // position 1 (current) has a name that cannot be a file name
};

// Lets gtest print a case by its description.
void PrintTo(const DamagedSetUpCase& c, std::ostream* os) { *os << c.what; }

class DamagedSetUpTest : public DataFolderSetUpTest, public ::testing::WithParamInterface<DamagedSetUpCase> {};

// A start after the user's set-up marker went missing, or the current
// profile's name cannot name a file, creates what is missing and never
// writes over a profile or link file.
TEST_P(DamagedSetUpTest, StartKeepsEveryFileOfTheUser) {
  // Each profile is edited and profile 2's link file gets a program, so any file rewritten from
  // defaults would differ from the snapshot taken next.
  Start();
  for (int position = 0; position < PROFILE_COUNT; ++position)
    EditProfileFile(position, [](tagPROFILE_DATA& p) {
      p.lighting.byLightEffect = 8;
      p.keys[3].bySelFunc = 1;
      p.keys[3].byBtnFun = 0x1E;
    });
  ASSERT_TRUE(LinkFile(2).WriteIniString(u"GROUP", u"LinkExe0", u"C:\\Games\\game.exe"));
  const auto before = ProfilesFiles(ProfilesFolder());
  GetParam().damage(*this);

  Start();

  EXPECT_EQ(ProfilesFiles(ProfilesFolder()), before);
  EXPECT_TRUE(std::filesystem::is_directory(DataFolder() / "Macros"));
  // In every damaged case the current position stays 1.
  EXPECT_EQ(controller->Config().Profile, 1);
  if (GetParam().profileOneUnavailable) {
    // It runs on its position's factory state, and the debug output says why.
    auto factory = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*factory);
    SetProfileDefaults(1, *factory, true);
    // The whole current profile must equal position 1's factory state, not just its lighting.
    EXPECT_EQ(std::memcmp(&controller->Config().current, factory.get(), sizeof *factory), 0);
    ASSERT_FALSE(traces.empty());
    // The first debug line must name the position and the reason.
    EXPECT_NE(traces[0].find(u"profile 1 cannot be a file name"), std::u16string::npos);
    // Its lighting changed on the keyboard is saved nowhere.
    controller->OnKeyEvent(3, 0xDF, 1);
    // The snapshot is compared again, so a new file or a rewrite would both show.
    EXPECT_EQ(ProfilesFiles(ProfilesFolder()), before);
  } else {
    // The intact case loads the user's edit and writes no debug line.
    EXPECT_EQ(controller->Config().current.lighting.byLightEffect, 8);
    EXPECT_TRUE(traces.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSetUpTest,
    ::testing::Values(
        DamagedSetUpCase{"current link file deleted",
                         [](DataFolderSetUpTest& t) { std::filesystem::remove(t.ProfilesFolder() / "Profile 1.ini"); },
                         false},
        DamagedSetUpCase{"current name holds a colon",
                         [](DataFolderSetUpTest& t) {
                           // The colon goes into position 1's list entry, so its profile name
                           // cannot become a file name.
                           ASSERT_TRUE(t.ConfigIni().WriteIniString(u"MyXlistIconInfo1", u"ProfileName", u"Game: FPS"));
                         },
                         true},
        DamagedSetUpCase{"current list section missing",
                         [](DataFolderSetUpTest& t) { RemoveConfigSection(t.DataFolder() / "config.ini", u"MyXlistIconInfo1"); },
                         true}),
    [](const ::testing::TestParamInfo<DamagedSetUpCase>& info) {
      // gtest names take only letters, digits and '_', so "current link file deleted" becomes
      // "current_link_file_deleted".
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// A profile cut in half and a config.ini that cannot be read give the configuration defaults. The
// current lighting equals the defaults captured before effect 8 was edited in, so nothing is taken
// from the cut file.
TEST_F(DataFolderSetUpTest, UnreadableConfigAndProfileFilesGiveDefaults) {
  Start();
  const auto defaults = std::make_unique<tagPROFILE_DATA>(controller->Config().current);
  EditProfileFile(1, [](tagPROFILE_DATA& p) { p.lighting.byLightEffect = 8; });
  // A profile file cut in the middle and a config.ini that is not text.
  std::filesystem::path profilePath = ProfilesFolder() / "Profile 1.profile";
  // Halving the file leaves a profile too short to read in full.
  std::filesystem::resize_file(profilePath, std::filesystem::file_size(profilePath) / 2);
  {
    std::ofstream config(DataFolder() / "config.ini", std::ios::binary | std::ios::trunc);
    config << "\xff\xfe\x00\xd8garbage";
  }

  Start();

  EXPECT_EQ(controller->Config().Profile, 1);
  EXPECT_EQ(controller->Config().Language, 101);
  EXPECT_EQ(std::memcmp(&controller->Config().current.lighting, &defaults->lighting, sizeof defaults->lighting), 0);
}

struct TrayCase {
  // Any nonzero answer counts as registered here.
  int32_t registration;  // what the HID library answers
  bool trayRunning;
  bool started;
};

class TrayProgramTest : public ControllerTest, public ::testing::WithParamInterface<TrayCase> {};

// Registration is tried once with the service window in every case. In these three cases
// Beaconet.exe is opened from the program folder only when registration answered nonzero and no
// "Korvex_Beaconet" window exists.
TEST_P(TrayProgramTest, StartsOnlyWhenRegisteredAndNotRunning) {
  hid.startResult = GetParam().registration;
  if (GetParam().trayRunning) desktop.AddTopLevel(u"Korvex_Beaconet", window::kTray);

  Start();

  // The transport always notifies the service window, whether or not registration succeeded.
  EXPECT_EQ(controller->Transport().NotifyWindow(), window::kService);
  ASSERT_EQ(hid.starts.size(), 1u);
  EXPECT_EQ(hid.starts[0].first, window::kService);
  const std::vector<std::u16string> expected =
      GetParam().started ? std::vector<std::u16string>{(ProgramFolder() / "Beaconet.exe").u16string()}
                         : std::vector<std::u16string>{};
  EXPECT_EQ(shell.opened, expected);
}

// The cases are registered with no tray window, registered with the tray already running, and not
// registered.
INSTANTIATE_TEST_SUITE_P(Cases, TrayProgramTest,
                         ::testing::Values(TrayCase{0x1234, false, true}, TrayCase{0x1234, true, false},
                                           TrayCase{0, false, false}));

}  // namespace

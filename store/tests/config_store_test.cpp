/*
 * Tests CConfigStore against a temporary data folder and a FakeRegistry. Each test starts from a
 * tagCONFIG_DATA filled by InitConfig, lets the store load or save, and then checks config.ini
 * either byte for byte against Utf16File text or by reading it back through CIniFile. The tests
 * cover the default list written on first load, the mapping from list positions to MyXlistIconInfo
 * sections through the Mode_n slots, the per-profile link files, the mirroring of values into the
 * registry, and a data folder that is empty or does not exist.
 */
#include "store/config_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "store/fixed_text.h"
#include "store/ini_file.h"
#include "store/tests/fake_registry.h"
#include "store/tests/store_test_files.h"
#include "tests/support/temp_folder.h"

namespace {

using korvex::test::Utf16File;
using korvex::testing::ReadFileBytes;
using korvex::testing::TempFolder;
using korvex::testing::WriteFileBytes;

// The exact file LoadConfig writes when none exists: a list count of 4, Mode_n set to n-1, and one
// MyXlistIconInfo section per position holding default names.
constexpr std::u16string_view kFreshConfig =
    u"[MyXlistNumber]\r\nTotalListNumber=4\r\n"
    u"[ProfileData]\r\nMode_1=0\r\nMode_2=1\r\nMode_3=2\r\nMode_4=3\r\n"
    u"[MyXlistIconInfo0]\r\nProfileID=0\r\nProfileName=Profile 0\r\nProfileIconName=\r\nProfileColor=0\r\n"
    u"[MyXlistIconInfo1]\r\nProfileID=1\r\nProfileName=Profile 1\r\nProfileIconName=\r\nProfileColor=0\r\n"
    u"[MyXlistIconInfo2]\r\nProfileID=2\r\nProfileName=Profile 2\r\nProfileIconName=\r\nProfileColor=0\r\n"
    u"[MyXlistIconInfo3]\r\nProfileID=3\r\nProfileName=Profile 3\r\nProfileIconName=\r\nProfileColor=0\r\n";

class ConfigStoreTest : public ::testing::Test {
 protected:
  // Each test starts from the InitConfig defaults, so any value checked later was either loaded or
  // left at its default.
  std::unique_ptr<tagCONFIG_DATA> FreshConfig() {
    auto config = std::make_unique<tagCONFIG_DATA>();
    InitConfig(*config);
    return config;
  }
  std::string ConfigBytes() { return ReadFileBytes(temp_ / "config.ini"); }
  void WriteConfig(std::u16string_view text) { WriteFileBytes(temp_ / "config.ini", Utf16File(text)); }

  TempFolder temp_;
  FakeRegistry registry_;
  // Members are built in declaration order, so temp_ and registry_ already exist when store_
  // receives their path and address.
  CConfigStore store_{temp_.Path(), &registry_};
};

// LoadConfig returns values as they are found; only ValidateConfig turns Language 0 into 101 and
// Profile 0 into 1.
TEST_F(ConfigStoreTest, LoadWithoutFileWritesTheDefaultList) {
  EXPECT_FALSE(store_.ConfigExists());
  auto config = FreshConfig();
  store_.LoadConfig(*config);
  EXPECT_TRUE(store_.ConfigExists());
  EXPECT_EQ(ConfigBytes(), Utf16File(kFreshConfig));
  EXPECT_EQ(config->Plug, 0);
  EXPECT_EQ(config->Profile, 0);
  EXPECT_EQ(config->Language, 0);
  EXPECT_EQ(config->UI_Autorun, 1);
  EXPECT_EQ(FixedTextView(config->profiles[3].ProfileName), u"Profile 3");
  ValidateConfig(*config);
  EXPECT_EQ(config->Language, 101);
  EXPECT_EQ(config->Profile, 1);
  // A second load finds everything in place and changes nothing.
  store_.LoadConfig(*config);
  EXPECT_EQ(ConfigBytes(), Utf16File(kFreshConfig));
}

TEST_F(ConfigStoreTest, LoadWritesLinkFilesWhenProfilesFolderExists) {
  std::filesystem::create_directory(temp_ / "Profiles");
  auto config = FreshConfig();
  store_.LoadConfig(*config);
  for (int i = 0; i < PROFILE_COUNT; ++i) {
    // The name is built by adding i to '0', which gives "Profile 0" to "Profile 9". This holds
    // only while PROFILE_COUNT is at most 10.
    std::u16string name = u"Profile " + std::u16string(1, char16_t(u'0' + i));
    EXPECT_EQ(ReadFileBytes(temp_ / "Profiles" / (name + u".ini")),
              Utf16File(u"[GROUP]\r\nCurrentProfileName=" + name + u"\r\n"));
  }
}

// A list entry the file holds without its mode slot is the user's profile:
// the slot is written, the entry is read and stays as it was.
TEST_F(ConfigStoreTest, MissingModeSlotKeepsTheEntryOfItsPosition) {
  const std::u16string gaming =
      u"[MyXlistIconInfo2]\r\nProfileID=2\r\nProfileName=Gaming\r\nProfileIconName=pad.png\r\nProfileColor=255\r\n";
  WriteConfig(gaming);
  std::filesystem::create_directory(temp_ / "Profiles");
  auto config = FreshConfig();
  store_.LoadConfig(*config);
  EXPECT_EQ(FixedTextView(config->profiles[2].ProfileName), u"Gaming");
  EXPECT_EQ(FixedTextView(config->profiles[2].ProfileIconName), u"pad.png");
  EXPECT_EQ(config->profiles[2].ProfileColor, 255u);
  // The missing Mode_3 slot is written as the position itself, 2.
  EXPECT_EQ(store_.ReadModeSlot(2), 2);
  // The first two bytes are the mark Utf16File puts at the start of a file; without them the
  // section can be searched for anywhere inside config.ini.
  EXPECT_NE(ConfigBytes().find(Utf16File(gaming).substr(2)), std::string::npos);
  // The kept entry gets no link file, even though the Profiles folder exists.
  EXPECT_FALSE(std::filesystem::exists(temp_ / "Profiles" / "Profile 2.ini"));
  // The positions without an entry get theirs as before.
  EXPECT_EQ(FixedTextView(config->profiles[3].ProfileName), u"Profile 3");
  // The default entry is written to config.ini as well as loaded into memory.
  EXPECT_EQ(CIniFile(temp_ / "config.ini").ReadIniString(u"MyXlistIconInfo3", u"ProfileName", u""), u"Profile 3");
}

// Profile=258 loads as 2, its low byte (258 = 256 + 2), while the other settings load as stored.
TEST_F(ConfigStoreTest, LoadReadsSettingsKeepingLowBits) {
  WriteConfig(u"[Setting]\r\nPlug=1\r\nProfile=258\r\nLanguage=105\r\nUI_Autorun=0\r\n"
              u"[MyXlistNumber]\r\nTotalListNumber=4\r\n[ProfileData]\r\nMode_1=0\r\nMode_2=1\r\nMode_3=2\r\nMode_4=3\r\n");
  auto config = FreshConfig();
  store_.LoadConfig(*config);
  EXPECT_EQ(config->Plug, 1);
  EXPECT_EQ(config->Profile, 2);
  EXPECT_EQ(config->Language, 105);
  EXPECT_EQ(config->UI_Autorun, 0);
}

// The stored position survives validation only when config.ini holds 0
// itself; every other out-of-range or missing value still becomes 1.
TEST_F(ConfigStoreTest, LoadValidConfigKeepsAStoredPcMode) {
  struct Case {
    std::u16string_view stored;  // [Setting] Profile, or none
    int expected;
  };
  // "256", whose low byte is 0, still ends as 1, so only a literal stored 0 is kept. "7" and "-1"
  // are out of range, and "" writes an empty file with no [Setting] at all.
  for (const Case& c : {Case{u"0", 0}, Case{u"2", 2}, Case{u"256", 1}, Case{u"7", 1}, Case{u"-1", 1},
                        Case{u"", 1}}) {
    SCOPED_TRACE(std::string(c.stored.begin(), c.stored.end()));
    WriteConfig(c.stored.empty() ? std::u16string() : u"[Setting]\r\nProfile=" + std::u16string(c.stored) + u"\r\n");
    auto config = FreshConfig();
    // This shows that LoadValidConfig runs the same repairs as ValidateConfig, not only the
    // profile check.
    config->current.lighting.byLightEffect = 200;  // out of range: validation repairs it
    store_.LoadValidConfig(*config);
    EXPECT_EQ(config->Profile, c.expected);
    EXPECT_EQ(config->Language, 101);
    EXPECT_LT(config->current.lighting.byLightEffect, 200);
  }
}

// Mode_2=7 sends list position 1 to section MyXlistIconInfo7, and ProfileColor 16711680 is
// 0xFF0000. Position 0 maps to section 0, which is absent.
TEST_F(ConfigStoreTest, ModeSlotChoosesTheListSection) {
  WriteConfig(u"[MyXlistNumber]\r\nTotalListNumber=8\r\n[ProfileData]\r\nMode_1=0\r\nMode_2=7\r\nMode_3=2\r\nMode_4=3\r\n"
              u"[MyXlistIconInfo7]\r\nProfileID=7\r\nProfileName=Racing\r\nProfileIconName=car.png\r\n"
              u"ProfileColor=16711680\r\n");
  auto config = FreshConfig();
  store_.LoadConfig(*config);
  const tagPROFILE_ICONINFO& entry = config->profiles[1];
  EXPECT_EQ(entry.ProfileID, 7);
  EXPECT_EQ(FixedTextView(entry.ProfileName), u"Racing");
  EXPECT_EQ(FixedTextView(entry.ProfileIconName), u"car.png");
  EXPECT_EQ(entry.ProfileColor, 0xFF0000u);
  // Sections that do not exist give empty entries.
  EXPECT_EQ(config->profiles[0].ProfileID, 0);
  EXPECT_EQ(FixedTextView(config->profiles[0].ProfileName), u"");
  // Writing position 1 goes to section 1, not 7.
  store_.WriteListEntry(1, entry);
  CIniFile ini(temp_ / "config.ini");
  EXPECT_EQ(ini.ReadIniString(u"MyXlistIconInfo1", u"ProfileName", u""), u"Racing");
  // The written entry takes its position as ProfileID, so section 7 and the Mode_2 slot stay as
  // they were.
  EXPECT_EQ(ini.ReadIniInt(u"MyXlistIconInfo1", u"ProfileID", -1), 1);
  EXPECT_EQ(ini.ReadIniInt(u"MyXlistIconInfo7", u"ProfileID", -1), 7);
  EXPECT_EQ(store_.ReadModeSlot(1), 7);
}

// Counts below 4 (3, -1 or no section at all) are rewritten as 4, while 6 is kept.
TEST_F(ConfigStoreTest, ListCountBelowFourIsRewritten) {
  const struct { const char16_t* count; int32_t after; } cases[] = {
      {u"6", 6}, {u"4", 4}, {u"3", 4}, {u"-1", 4}, {nullptr, 4}};
  for (const auto& c : cases) {
    std::u16string text = u"[ProfileData]\r\nMode_1=0\r\nMode_2=1\r\nMode_3=2\r\nMode_4=3\r\n";
    if (c.count) text += u"[MyXlistNumber]\r\nTotalListNumber=" + std::u16string(c.count) + u"\r\n";
    WriteConfig(text);
    auto config = FreshConfig();
    store_.LoadConfig(*config);
    EXPECT_EQ(CIniFile(temp_ / "config.ini").ReadIniInt(u"MyXlistNumber", u"TotalListNumber", -9), c.after);
  }
}

// Plug is set to 1 but missing from the expected bytes: SaveConfig writes only these three keys,
// in this order.
TEST_F(ConfigStoreTest, SaveConfigWritesProfileLanguageAutorunInOrder) {
  auto config = FreshConfig();
  config->Plug = 1;
  config->Profile = 3;
  config->Language = 104;
  config->UI_Autorun = 0;
  store_.SaveConfig(*config);
  EXPECT_EQ(ConfigBytes(), Utf16File(u"[Setting]\r\nProfile=3\r\nLanguage=104\r\nUI_Autorun=0\r\n"));
}

// The page and the service both write config.ini; each setting written on
// its own leaves every key the other program wrote as it stands.
TEST_F(ConfigStoreTest, EachSettingIsWrittenAloneKeepingTheOtherKeys) {
  struct Case {
    // A pointer to one of the store's const single-setting savers, called on store_ and on a store
    // with no data folder.
    bool (CConfigStore::*save)(int) const;
    int value;
    std::u16string_view after;
  };
  const Case cases[] = {
      {&CConfigStore::SaveProfilePosition, 2, u"[Setting]\r\nProfile=2\r\nLanguage=104\r\nUI_Autorun=0\r\nPlug=1\r\n"},
      {&CConfigStore::SaveLanguage, 107, u"[Setting]\r\nProfile=3\r\nLanguage=107\r\nUI_Autorun=0\r\nPlug=1\r\n"},
      {&CConfigStore::SaveAutorun, 1, u"[Setting]\r\nProfile=3\r\nLanguage=104\r\nUI_Autorun=1\r\nPlug=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    WriteConfig(u"[Setting]\r\nProfile=3\r\nLanguage=104\r\nUI_Autorun=0\r\nPlug=1\r\n");
    EXPECT_TRUE((store_.*c.save)(c.value));
    // Only the targeted value changes; Plug=1 and the order of the keys survive.
    EXPECT_EQ(ConfigBytes(), Utf16File(c.after));
    // Without a data folder nothing is written, and the caller hears of it.
    EXPECT_FALSE((CConfigStore({}, &registry_).*c.save)(c.value));
  }
}

TEST_F(ConfigStoreTest, ModeSlotsAndListCount) {
  // A missing slot reads as -1. Position 2 is stored as Mode_3, because the slot keys count from
  // 1.
  EXPECT_EQ(store_.ReadModeSlot(2), -1);
  store_.WriteModeSlot(2, 9);
  store_.WriteListCount();
  EXPECT_EQ(store_.ReadModeSlot(2), 9);
  // The sections appear in the order they were first written.
  EXPECT_EQ(ConfigBytes(), Utf16File(u"[ProfileData]\r\nMode_3=9\r\n[MyXlistNumber]\r\nTotalListNumber=4\r\n"));
}

// A 300-character name comes back as 259 characters followed by a zero at index 259. The memset to
// 0x77 makes any byte the read failed to set show up.
TEST_F(ConfigStoreTest, ListEntryRoundTripCutsLongNames) {
  tagPROFILE_ICONINFO entry{};
  CopyFixedText(entry.ProfileName, std::u16string(300, u'n'));
  CopyFixedText(entry.ProfileIconName, u"icon.bmp");
  entry.ProfileColor = 0xFFFFFF;
  store_.WriteListEntry(2, entry);
  tagPROFILE_ICONINFO back;
  std::memset(&back, 0x77, sizeof(back));
  store_.ReadListEntry(2, back);
  // The entry was written with ID 0 and reads back as 2, its position.
  EXPECT_EQ(back.ProfileID, 2);
  EXPECT_EQ(FixedTextView(back.ProfileName), std::u16string(259, u'n'));
  EXPECT_EQ(FixedTextView(back.ProfileIconName), u"icon.bmp");
  EXPECT_EQ(back.ProfileColor, 0xFFFFFFu);
  EXPECT_EQ(back.ProfileName[259], 0);
  EXPECT_EQ(back.ProfileIconName[259], 0);
}

// Names containing either kind of separator write no link file, yet the list entry still stores
// the last name exactly as given.
TEST_F(ConfigStoreTest, LinkFileIsNotWrittenOutsideProfilesFolder) {
  std::filesystem::create_directory(temp_ / "Profiles");
  tagPROFILE_ICONINFO entry{};
  CopyFixedText(entry.ProfileName, u"..\\..\\evil");
  store_.WriteListEntry(0, entry);
  CopyFixedText(entry.ProfileName, u"../evil");
  store_.WriteListEntry(0, entry);
  EXPECT_FALSE(std::filesystem::exists(temp_ / "evil.ini"));
  EXPECT_TRUE(std::filesystem::is_empty(temp_ / "Profiles"));
  EXPECT_EQ(CIniFile(temp_ / "config.ini").ReadIniString(u"MyXlistIconInfo0", u"ProfileName", u""), u"../evil");
}

// Each value goes to both places: Plug in [Setting] and DevicePlug as a 32-bit number in the
// per-user key, and FWVersion as a string in both.
TEST_F(ConfigStoreTest, PlugStateAndFirmwareVersionGoToFileAndRegistry) {
  store_.SavePlugState(1);
  store_.SaveFirmwareVersion(u"V1.07");
  EXPECT_EQ(ConfigBytes(), Utf16File(u"[Setting]\r\nPlug=1\r\nFWVersion=V1.07\r\n"));
  EXPECT_EQ(registry_.UserDword(u"DevicePlug"), 1u);
  EXPECT_EQ(registry_.UserString(u"FWVersion"), u"V1.07");
}

TEST_F(ConfigStoreTest, MissingRegistryKeyOrRegistryStillWritesTheFile) {
  // Without the per-user key the registry write fails, because keys are opened and never created.
  // The file write must not depend on it.
  registry_.Remove(RegistryHive::CurrentUser, KORVEX_REGISTRY_ROOT);
  store_.SavePlugState(0);
  EXPECT_FALSE(registry_.CanOpen(RegistryHive::CurrentUser, KORVEX_REGISTRY_ROOT));
  CConfigStore noRegistry(temp_.Path(), nullptr);
  noRegistry.SaveFirmwareVersion(u"V2");
  // Both stores wrote the file: one whose registry key is gone and one with no registry at all.
  EXPECT_EQ(ConfigBytes(), Utf16File(u"[Setting]\r\nPlug=0\r\nFWVersion=V2\r\n"));
}

TEST_F(ConfigStoreTest, EmptyDataFolderReadsDefaultsAndWritesNothing) {
  // Run from inside the temporary folder so that a stray relative write
  // ("config.ini" in the current folder) would be seen.
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(temp_.Path());
  CConfigStore store({}, &registry_);
  auto config = FreshConfig();
  config->Plug = 9;
  store.LoadConfig(*config);
  store.SaveConfig(*config);
  store.WriteModeSlot(0, 1);
  store.WriteListCount();
  store.WriteListEntry(0, config->profiles[0]);
  store.SavePlugState(1);
  store.SaveFirmwareVersion(u"V");
  bool exists = store.ConfigExists();
  int32_t slot = store.ReadModeSlot(0);
  std::filesystem::current_path(previous);
  EXPECT_FALSE(exists);
  EXPECT_EQ(slot, -1);
  // Plug 9 became 0: with no file, loading still applies the defaults.
  EXPECT_EQ(config->Plug, 0);
  EXPECT_EQ(config->UI_Autorun, 1);
  EXPECT_EQ(FixedTextView(config->profiles[2].ProfileName), u"Profile 2");
  // Nothing reached the current folder either, so an empty data folder did not turn into relative
  // paths.
  EXPECT_TRUE(std::filesystem::is_empty(temp_.Path()));
  EXPECT_EQ(registry_.UserDword(u"DevicePlug"), 1u);  // the registry does not depend on the folder
}

// A data folder that does not exist is never created, and loading still leaves the defaults in the
// config.
TEST_F(ConfigStoreTest, FailedWritesAreIgnored) {
  CConfigStore store(temp_ / "missing", &registry_);
  auto config = FreshConfig();
  store.LoadConfig(*config);
  store.SaveConfig(*config);
  EXPECT_FALSE(std::filesystem::exists(temp_ / "missing"));
  EXPECT_EQ(FixedTextView(config->profiles[1].ProfileName), u"Profile 1");
}

}  // namespace

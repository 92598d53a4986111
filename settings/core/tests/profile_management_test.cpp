// Profile management on the page: selection by click and by the keyboard,
// saving or dropping changes, reset with rename, import and export.

#include "settings/core/tests/page_fixture.h"

#include "settings/core/warning_kinds.h"

namespace page_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::StartsWith;
using korvex::testing::ReadFileBytes;
using korvex::testing::WriteFileBytes;

class ProfileTest : public PageTest {
 protected:
  // Names position 2 "Gaming" in config.ini, with its own link and profile
  // files, and makes it current.
  void MakeGaming() {
    ASSERT_TRUE(ConfigIni().WriteIniString(u"MyXlistIconInfo2", u"ProfileName", u"Gaming"));
    StorePosition(2);
    ASSERT_TRUE(CIniFile(LinkPath(u"Gaming")).WriteIniString(u"GROUP", u"LinkExe0", u"game.exe"));
    EditProfileFile(u"Gaming", [](tagPROFILE_DATA& p) {
      p.keys[10].bySelFunc = 87;  // play/pause
      p.keys[10].byBtnFun = 452;
      p.lighting.byLightColor = 0x123456;
    });
  }

  // A copy of profile 1's file changed by `edit`, saved on the desktop as
  // name + ".profile" (the name may be empty: ".profile").
  std::filesystem::path DesktopProfile(std::u16string_view name, const std::function<void(tagPROFILE_DATA&)>& edit) {
    auto profile = std::make_unique<tagPROFILE_DATA>(ReadProfile(u"Profile 1"));
    edit(*profile);
    const std::filesystem::path folder = temp_.Sub("desktop");
    EXPECT_TRUE(WriteProfileFile(data_, name, *profile, folder));
    return folder / (std::u16string(name) + u".profile");
  }
};

// ---- Selection ----

TEST_F(ProfileTest, ClickOnTheCurrentPositionReloadsItsFileWithoutAsking) {
  Start();
  EditProfileFile(u"Profile 1", [](tagPROFILE_DATA& p) { p.lighting.byLightSpeed = 4; });

  page->OnProfileButton(1);

  EXPECT_EQ(page->Working().current.lighting.byLightSpeed, 4);
  EXPECT_THAT(log, ElementsAre("profile 1", "icon", "profile 1", "enable BUTTON_LAUNCH 0",
                               "post Korvex_Hid 0x658 1 0"));
}

TEST_F(ProfileTest, PcModeDisablesTheKeysAndAnotherPositionEnablesThem) {
  Start();
  page->OnKeyButton(8);
  log.clear();

  page->OnProfileButton(0);
  EXPECT_EQ(TakeLog().at(1), "keys off");
  EXPECT_EQ(view.lastSelectedKey, 8);
  EXPECT_EQ(page->CurrentPosition(), 0);

  page->OnProfileButton(2);
  EXPECT_THAT(TakeLog(), ElementsAre("profile 2", "keys on", "icon", "profile 2", "enable BUTTON_LAUNCH 0",
                                     "post Korvex_Hid 0x658 2 0"));
}

TEST_F(ProfileTest, SelectionLoadsTheFileAndRepairsItsLighting) {
  EditProfileFile(u"Profile 3", [](tagPROFILE_DATA& p) {
    p.keys[0].bySelFunc = 0x51;
    p.lighting.byLightEffect = 77;       // out of range
    p.lighting.byLightColor = 0x1000000;  // out of range
  });
  Start();
  page->OnProfileButton(3);
  const tagPROFILE_DATA& current = page->Working().current;
  EXPECT_EQ(current.keys[0].bySelFunc, 0x51);
  EXPECT_EQ(current.lighting.byLightEffect, 6);      // position 3's effect
  EXPECT_EQ(current.lighting.byLightColor, 0x00FF00u);  // position 3's colour
  EXPECT_EQ(FixedTextView(current.colorSets[0].name), u"DEFAULT");
  EXPECT_EQ(FixedTextView(current.colorSets[4].name), u"NEW");
  EXPECT_THAT(log, ::testing::Contains("mark 0 0"));
}

TEST_F(ProfileTest, MissingProfileFileGivesTheFactoryLightingOfThePosition) {
  std::filesystem::remove(ProfilePath(u"Profile 2"));
  Start();
  page->Working().current.keys[1].bySelFunc = 2;
  questions.warningAnswers = {WARNING_REFUSED};
  page->OnProfileButton(2);
  EXPECT_EQ(page->Working().current.keys[1].bySelFunc, 0);
  EXPECT_EQ(page->Working().current.lighting.byLightColor, 0xFF0000u);
}

// The keyboard switched profile: the page follows without posting.
TEST_F(ProfileTest, ServiceProfileIndexSelectsOtherPositionsOnly) {
  Start();
  page->Working().current.lighting.byLightSpeed = 0;  // not compared: lighting edits alone do not ask

  page->OnServiceProfileIndex(1);  // already current: not even reloaded
  EXPECT_EQ(page->Working().current.lighting.byLightSpeed, 0);
  page->OnServiceProfileIndex(4);
  page->OnServiceProfileIndex(-1);
  EXPECT_THAT(TakeLog(), ElementsAre());

  page->OnServiceProfileIndex(0);

  EXPECT_EQ(page->CurrentPosition(), 0);
  EXPECT_THAT(log, ElementsAre("keys off", "icon", "profile 0", "enable BUTTON_LAUNCH 0"));
}

// Edits belong to the profile they were made on: a switch on the keyboard
// asks about them first. A "yes" writes them to that profile's file only
// (config.ini keeps the keyboard's position, nothing is downloaded onto the
// keyboard's new profile); a "no" drops them. Either way the page follows.
TEST_F(ProfileTest, KeyboardSwitchAsksAboutEditsThenFollows) {
  struct Case {
    int answer;
    int savedAssignment;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {WARNING_CONFIRMED, 2,
       {"ask 1", "setting Language 101", "setting UI_Autorun 1", "write Profile 1", "keys on", "icon", "profile 3",
        "enable BUTTON_LAUNCH 0"}},
      {WARNING_REFUSED, 0, {"ask 1", "keys on", "icon", "profile 3", "enable BUTTON_LAUNCH 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EditProfileFile(u"Profile 1", [](tagPROFILE_DATA& p) { p.keys[5].bySelFunc = 0; });
    StorePosition(1);
    Start();
    page->Working().current.keys[5].bySelFunc = 2;
    StorePosition(3);  // the service stores the keyboard's position before it tells the page
    questions.warningAnswers = {c.answer};

    page->OnServiceProfileIndex(3);

    EXPECT_EQ(TakeLog(), c.log);
    EXPECT_EQ(ReadProfile(u"Profile 1").keys[5].bySelFunc, c.savedAssignment);
    EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Profile", -1), 3);
    EXPECT_EQ(page->CurrentPosition(), 3);
    EXPECT_EQ(page->Working().current.keys[5].bySelFunc, 0);
  }
}

// ---- Saving or dropping changes ----

TEST_F(ProfileTest, DecliningDropsTheEditsBeforeTheNewPositionLoads) {
  Start();
  page->Working().current.keys[5].bySelFunc = 2;
  page->Working().UI_Autorun = 0;
  const std::string before = ReadFileBytes(ProfilePath(u"Profile 1"));
  questions.warningAnswers = {WARNING_REFUSED};

  page->ConfirmDiscardChanges();

  EXPECT_EQ(page->Working().current.keys[5].bySelFunc, 0);
  EXPECT_EQ(page->Working().UI_Autorun, 1);
  EXPECT_THAT(TakeLog(), ElementsAre("ask 1"));

  page->Working().current.keys[5].bySelFunc = 2;
  questions.warningAnswers = {WARNING_REFUSED};
  page->OnProfileButton(2);
  EXPECT_EQ(ReadFileBytes(ProfilePath(u"Profile 1")), before);
  EXPECT_THAT(log, ElementsAre("profile 2", "ask 1", "keys on", "icon", "profile 2", "enable BUTTON_LAUNCH 0",
                               "post Korvex_Hid 0x658 2 0"));
}

TEST_F(ProfileTest, ConfirmingSavesTheOldProfileBeforeTheNewPositionIsSelected) {
  Start();
  page->Working().current.keys[5].bySelFunc = 2;
  questions.warningAnswers = {WARNING_CONFIRMED};
  std::vector<std::string> positions;
  desktop.onPost = [&](uint32_t message) {
    positions.push_back(Hex(message) + " at " + std::to_string(page->CurrentPosition()));
  };

  page->OnProfileButton(3);

  EXPECT_THAT(log, ElementsAre("profile 3", "ask 1", "setting Profile 1", "setting Language 101",
                               "setting UI_Autorun 1", "write Profile 1", "post Korvex_Hid 0x670 0 0",
                               "post Korvex_Hid 0x650 1 0", "keys on", "icon", "profile 3", "enable BUTTON_LAUNCH 0",
                               "post Korvex_Hid 0x658 3 0"));
  EXPECT_THAT(positions, ElementsAre("0x670 at 1", "0x650 at 1", "0x658 at 3"));
  EXPECT_EQ(ReadProfile(u"Profile 1").keys[5].bySelFunc, 2);
  EXPECT_EQ(page->Working().current.keys[5].bySelFunc, 0);
}

TEST_F(ProfileTest, LightingEditsAloneDoNotAsk) {
  Start();
  page->Working().current.lighting.byLightSpeed = 0;
  page->ConfirmDiscardChanges();
  EXPECT_THAT(log, ElementsAre());
}

TEST_F(ProfileTest, ARenamedProfileAlwaysAsks) {
  Start();
  CopyFixedText(page->Working().profiles[1].ProfileName, u"Renamed");
  questions.warningAnswers = {WARNING_REFUSED};
  page->ConfirmDiscardChanges();
  EXPECT_THAT(log, ElementsAre("ask 1"));
  EXPECT_EQ(FixedTextView(page->Working().profiles[1].ProfileName), u"Profile 1");
}

// ---- Reset and rename ----

TEST_F(ProfileTest, ResetOfANamedProfileRenamesItsLinkAndWritesTheDefaultFile) {
  MakeGaming();
  Start();
  const std::string gamingFile = ReadFileBytes(ProfilePath(u"Gaming"));
  ASSERT_EQ(page->Working().current.keys[10].bySelFunc, 87);
  questions.warningAnswers = {WARNING_CONFIRMED};

  page->OnButton(PageButton::Reset);

  EXPECT_THAT(log, ElementsAre("ask 5", "copy Gaming.ini Profile 2.ini", "list 2 Profile 2", "remove Gaming.ini",
                               "enable BUTTON_LAUNCH 0", "lighting refresh", "mark 10 2", "setting Profile 2",
                               "setting Language 101", "setting UI_Autorun 1", "write Profile 2",
                               "post Korvex_Hid 0x670 0 0", "post Korvex_Hid 0x650 1 1"));
  EXPECT_EQ(ConfigIni().ReadIniString(u"MyXlistIconInfo2", u"ProfileName", u""), u"Profile 2");
  EXPECT_EQ(FixedTextView(page->Working().profiles[2].ProfileName), u"Profile 2");
  EXPECT_EQ(FixedTextView(page->Saved().profiles[2].ProfileName), u"Profile 2");
  EXPECT_FALSE(std::filesystem::exists(LinkPath(u"Gaming")));
  CIniFile link(LinkPath(u"Profile 2"));
  EXPECT_EQ(link.ReadIniString(u"GROUP", u"LinkExe0", u""), u"game.exe");
  EXPECT_EQ(link.ReadIniString(u"GROUP", u"CurrentProfileName", u""), u"Profile 2");
  const tagPROFILE_DATA written = ReadProfile(u"Profile 2");
  EXPECT_EQ(written.keys[10].bySelFunc, 0);
  EXPECT_EQ(written.lighting.byLightColor, 0xFF0000u);  // blue, position 2's colour
  EXPECT_EQ(written.lighting.byLightEffect, 6);
  EXPECT_EQ(ReadFileBytes(ProfilePath(u"Gaming")), gamingFile);
  EXPECT_EQ(page->CurrentPosition(), 2);
  // Nothing is left to save.
  log.clear();
  page->ConfirmDiscardChanges();
  EXPECT_THAT(log, ElementsAre());
}

TEST_F(ProfileTest, DeclinedResetChangesNothing) {
  MakeGaming();
  Start();
  const std::string config = ReadFileBytes(data_ / "config.ini");
  questions.warningAnswers = {WARNING_REFUSED};
  page->OnButton(PageButton::Reset);
  EXPECT_THAT(log, ElementsAre("ask 5"));
  EXPECT_EQ(ReadFileBytes(data_ / "config.ini"), config);
  EXPECT_EQ(page->Working().current.keys[10].bySelFunc, 87);
}

// config.ini still names position 1 when the service did not store the
// page's selection; the rename that comes with a reset must not take that
// over, or the reset would land in position 1's file.
TEST_F(ProfileTest, ResetWithoutTheServiceStaysOnThePositionShown) {
  MakeGaming();
  StorePosition(1);
  Start();
  desktop.windows.clear();
  page->OnProfileButton(2);
  ASSERT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Profile", -1), 1);
  EditProfileFile(u"Profile 1", [](tagPROFILE_DATA& p) { p.keys[0].bySelFunc = 2; });
  questions.warningAnswers = {WARNING_CONFIRMED};

  page->OnButton(PageButton::Reset);

  EXPECT_EQ(page->CurrentPosition(), 2);
  EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Profile", -1), 2);
  EXPECT_EQ(ReadProfile(u"Profile 1").keys[0].bySelFunc, 2);
  EXPECT_EQ(ReadProfile(u"Profile 2").lighting.byLightColor, 0xFF0000u);
}

// A list position may read another section than its own number (Mode_3=7):
// the reset renames the section the list reads, so the new name stays and
// nothing of the old name is overwritten.
TEST_F(ProfileTest, ResetOfAPositionReadingAnotherSectionRenamesThatSection) {
  MakeGaming();
  ASSERT_TRUE(ConfigIni().WriteIniString(u"ProfileData", u"Mode_3", u"7"));
  ASSERT_TRUE(ConfigIni().WriteIniString(u"MyXlistIconInfo7", u"ProfileName", u"Gaming"));
  ASSERT_TRUE(ConfigIni().WriteIniString(u"MyXlistIconInfo2", u"ProfileName", u"Profile 2"));
  Start();
  ASSERT_EQ(FixedTextView(page->Working().profiles[2].ProfileName), u"Gaming");
  const std::string gamingFile = ReadFileBytes(ProfilePath(u"Gaming"));
  questions.warningAnswers = {WARNING_CONFIRMED};

  page->OnButton(PageButton::Reset);

  EXPECT_EQ(ConfigIni().ReadIniString(u"MyXlistIconInfo7", u"ProfileName", u""), u"Profile 2");
  EXPECT_EQ(FixedTextView(page->Working().profiles[2].ProfileName), u"Profile 2");
  EXPECT_EQ(ReadFileBytes(ProfilePath(u"Gaming")), gamingFile);
  EXPECT_EQ(ReadProfile(u"Profile 2").keys[10].bySelFunc, 0);
  EXPECT_EQ(CIniFile(LinkPath(u"Profile 2")).ReadIniString(u"GROUP", u"LinkExe0", u""), u"game.exe");
  EXPECT_FALSE(std::filesystem::exists(LinkPath(u"Gaming")));
}

// The old link file holds the user's linked programs: it goes only after
// its copy and the list's new name are on disk, and stays while another
// position still shows the old name.
TEST_F(ProfileTest, RenameKeepsTheOldLinkFileUntilNothingNeedsIt) {
  struct Case {
    const char* name;
    std::vector<std::string> failing;
    bool otherPositionNamedGaming;
    std::u16string listName;
  };
  const std::vector<Case> cases = {
      {"copy fails", {"copy"}, false, u"Gaming"},
      {"list write fails", {"list"}, false, u"Gaming"},
      {"position 3 is Gaming too", {}, true, u"Profile 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeGaming();
    ASSERT_TRUE(ConfigIni().WriteIniString(u"MyXlistIconInfo3", u"ProfileName",
                                           c.otherPositionNamedGaming ? u"Gaming" : u"Profile 3"));
    Start();
    files.failing = c.failing;
    questions.warningAnswers = {WARNING_CONFIRMED};

    EXPECT_EQ(page->RenameCurrentProfile(u"Profile 2"), c.failing.empty());

    EXPECT_EQ(ConfigIni().ReadIniString(u"MyXlistIconInfo2", u"ProfileName", u""), c.listName);
    EXPECT_EQ(CIniFile(LinkPath(u"Gaming")).ReadIniString(u"GROUP", u"LinkExe0", u""), u"game.exe");
    EXPECT_EQ(std::count(log.begin(), log.end(), "ask " + std::to_string(WARNING_WRITE_FAILED)),
              c.failing.empty() ? 0 : 1);
    EXPECT_THAT(log, Not(Contains(StartsWith("remove"))));
    log.clear();
    questions.warningAnswers.clear();
  }
}

// A reset whose rename fails resets nothing: the page keeps showing what
// the files hold, and nothing is written or posted.
TEST_F(ProfileTest, ResetWhoseRenameFailsChangesNothing) {
  MakeGaming();
  Start();
  files.failing = {"copy"};
  questions.warningAnswers = {WARNING_CONFIRMED, WARNING_CONFIRMED};

  page->OnButton(PageButton::Reset);

  EXPECT_THAT(log, ElementsAre("ask 5", "copy Gaming.ini Profile 2.ini failed", "ask 20"));
  EXPECT_EQ(page->Working().current.keys[10].bySelFunc, 87);
}

TEST_F(ProfileTest, RenameToTheSameOrAnEmptyNameDoesNothing) {
  Start();
  const std::string config = ReadFileBytes(data_ / "config.ini");
  page->RenameCurrentProfile(u"");
  page->RenameCurrentProfile(u"Profile 1");
  EXPECT_EQ(ReadFileBytes(data_ / "config.ini"), config);
  EXPECT_TRUE(std::filesystem::exists(LinkPath(u"Profile 1")));
  page->RenameCurrentProfile(u"profile 1");  // names compare exactly
  EXPECT_EQ(ConfigIni().ReadIniString(u"MyXlistIconInfo1", u"ProfileName", u""), u"profile 1");
}

// ---- Export and import ----

TEST_F(ProfileTest, ExportCopiesTheAppliedFileOfTheCurrentPosition) {
  StorePosition(3);
  Start();
  page->Working().current.keys[2].bySelFunc = 2;  // not applied
  const std::filesystem::path target = temp_.Sub("desktop") / "mine.profile";
  WriteFileBytes(target, "old");
  questions.exportFile = target;

  page->OnButton(PageButton::Export);

  EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(ProfilePath(u"Profile 3")));
  EXPECT_THAT(log, ElementsAre("choose export", "copy Profile 3.profile mine.profile"));
}

TEST_F(ProfileTest, ExportOfANamedProfileCopiesTheFileApplyWrites) {
  MakeGaming();
  Start();
  const std::filesystem::path target = temp_ / "out.profile";
  questions.exportFile = target;
  page->OnMenuChoice(10002);
  EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(ProfilePath(u"Gaming")));
}

TEST_F(ProfileTest, CancelledFileDialogsDoNothing) {
  Start();
  const auto before = DataFiles();
  page->OnButton(PageButton::Export);
  page->OnButton(PageButton::Import);
  EXPECT_THAT(log, ElementsAre("choose export", "choose import"));
  EXPECT_EQ(DataFiles(), before);
}

TEST_F(ProfileTest, ImportReplacesTheWorkingProfileAndWritesNothing) {
  Start();
  questions.importFile = DesktopProfile(u"shared", [](tagPROFILE_DATA& p) {
    p.keys[9].bySelFunc = 0x51;
    p.lighting.byLightBright = 9;  // out of range
  });
  const std::string profile1 = ReadFileBytes(ProfilePath(u"Profile 1"));

  page->OnMenuChoice(10001);

  EXPECT_EQ(page->Working().current.keys[9].bySelFunc, 0x51);
  EXPECT_EQ(page->Working().current.lighting.byLightBright, 2);  // the repaired value
  EXPECT_THAT(log, ElementsAre("choose import", "mark 9 0"));
  EXPECT_EQ(ReadFileBytes(ProfilePath(u"Profile 1")), profile1);
  EXPECT_EQ(page->CurrentPosition(), 1);
}

// A chosen file that is not a profile file is not read, and neither is a
// profile file of the same name beside it.
TEST_F(ProfileTest, ImportOfAFileWithoutTheProfileExtensionReadsNothing) {
  Start();
  const std::filesystem::path folder = DesktopProfile(u"shared", [](tagPROFILE_DATA& p) { p.keys[9].bySelFunc = 2; })
                                           .parent_path();
  WriteFileBytes(folder / "shared.txt", ReadFileBytes(folder / "shared.profile"));
  WriteFileBytes(folder / "plain", ReadFileBytes(folder / "shared.profile"));

  for (const char* name : {"shared.txt", "plain"}) {
    questions.importFile = folder / name;
    page->OnButton(PageButton::Import);
    EXPECT_EQ(page->Working().current.keys[9].bySelFunc, 0) << name;
  }

  questions.importFile = folder / "shared.PROFILE";
  page->OnButton(PageButton::Import);
  EXPECT_EQ(page->Working().current.keys[9].bySelFunc, 2);
}

// Export proposes the name ".profile"; a file saved under it imports again.
TEST_F(ProfileTest, TheNameExportProposesImportsAgain) {
  Start();
  questions.importFile = DesktopProfile(u"", [](tagPROFILE_DATA& p) { p.keys[9].bySelFunc = 2; });
  ASSERT_EQ(questions.importFile->filename(), ".profile");

  page->OnButton(PageButton::Import);

  EXPECT_EQ(page->Working().current.keys[9].bySelFunc, 2);
}

// ---- A question answers for the profile it was asked about ----

// The keyboard switches to profile 3 while the page asks about profile 1
// (the question's modal loop dispatches the service's message). The answer
// applies to profile 1's files; nothing is downloaded onto the keyboard's
// profile 3; then the page follows the keyboard and tells the service.
class HeldSwitchTest : public ProfileTest {
 protected:
  void SetUp() override {
    EditProfileFile(u"Profile 1", [](tagPROFILE_DATA& p) { p.keys[5].bySelFunc = 2; });
    profile3_ = ReadFileBytes(ProfilePath(u"Profile 3"));
    Start();
    questions.whileOpen = [this] {
      StorePosition(3);  // the service stores the keyboard's position before it tells the page
      page->OnServiceProfileIndex(3);
    };
  }
  void ExpectProfile3UntouchedAndFollowed() {
    EXPECT_EQ(ReadFileBytes(ProfilePath(u"Profile 3")), profile3_);
    EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Profile", -1), 3);
    EXPECT_EQ(page->CurrentPosition(), 3);
    EXPECT_THAT(log, Not(Contains(StartsWith("post Korvex_Hid 0x650"))));
    EXPECT_EQ(log.back(), "post Korvex_Hid 0x658 3 0");
  }

  std::string profile3_;
};

TEST_F(HeldSwitchTest, ResetResetsTheProfileItAskedAbout) {
  questions.warningAnswers = {WARNING_CONFIRMED};
  page->OnButton(PageButton::Reset);
  EXPECT_EQ(ReadProfile(u"Profile 1").keys[5].bySelFunc, 0);
  ExpectProfile3UntouchedAndFollowed();
}

TEST_F(HeldSwitchTest, SaveChangesSavesIntoTheProfileItAskedAbout) {
  page->Working().current.keys[6].bySelFunc = 2;
  questions.warningAnswers = {WARNING_CONFIRMED};
  page->OnProfileButton(2);
  EXPECT_EQ(ReadProfile(u"Profile 1").keys[6].bySelFunc, 2);
  EXPECT_EQ(ReadProfile(u"Profile 2").keys[6].bySelFunc, 0);
  ExpectProfile3UntouchedAndFollowed();
}

// A lighting apply that was waiting before the switch writes profile 1's
// file only: the service would make position 1 current to download it.
TEST_F(HeldSwitchTest, LightingApplyHeldBeforeTheSwitchWritesTheFileOnly) {
  page->Working().current.lighting.byLightSpeed = 4;
  questions.whileOpen = [this] {
    page->OnLightingApply();
    StorePosition(3);
    page->OnServiceProfileIndex(3);
  };
  questions.warningAnswers = {WARNING_REFUSED};
  page->OnButton(PageButton::Reset);
  EXPECT_EQ(ReadProfile(u"Profile 1").lighting.byLightSpeed, 4);
  EXPECT_THAT(log, Not(Contains(StartsWith("post Korvex_Hid 0x668"))));
  ExpectProfile3UntouchedAndFollowed();
}

// The imported data belongs to profile 1: before following the keyboard the
// page asks about it, and "yes" saves it there.
TEST_F(HeldSwitchTest, ImportGoesToTheProfileItWasChosenFor) {
  questions.importFile = DesktopProfile(u"shared", [](tagPROFILE_DATA& p) { p.keys[9].bySelFunc = 0x51; });
  questions.warningAnswers = {WARNING_CONFIRMED};

  page->OnButton(PageButton::Import);

  EXPECT_EQ(ReadProfile(u"Profile 1").keys[9].bySelFunc, 0x51);
  EXPECT_EQ(page->Working().current.keys[9].bySelFunc, 0);
  EXPECT_THAT(log, Contains("ask 1"));
  ExpectProfile3UntouchedAndFollowed();
}

// ---- Language ----

// A language chosen from the menu is saved at once and is part of the saved
// settings: dropping other edits later does not bring the old code back.
TEST_F(ProfileTest, ALanguageChoiceSurvivesADeclinedSave) {
  Start();
  page->Working().current.keys[9].bySelFunc = 0x51;  // an edit, as an import makes
  page->OnMenuChoice(10103);                         // Deutsch
  questions.warningAnswers = {WARNING_REFUSED};
  page->OnProfileButton(2);
  page->OnButton(PageButton::Apply);
  EXPECT_EQ(page->Working().Language, 102);
  EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Language", 0), 102);
}

// ---- Failed writes ----

// A write that fails is never reported as done: nothing is posted to the
// service (it would download what is not on disk), the page stays unsaved
// (and stays where it is) and the user is told.
TEST_F(ProfileTest, AFailedWritePostsNothingAndLeavesThePageUnsaved) {
  struct Case {
    const char* name;
    std::string failing;
    std::function<void(CPageController&)> act;
  };
  const std::vector<Case> cases = {
      {"apply: profile file", "write", [](CPageController& p) { p.OnButton(PageButton::Apply); }},
      {"apply: config.ini", "setting Profile", [](CPageController& p) { p.OnButton(PageButton::Apply); }},
      {"ok", "write", [](CPageController& p) { p.OnButton(PageButton::Ok); }},
      {"lighting apply", "write", [](CPageController& p) { p.OnLightingApply(); }},
      {"language", "setting Language", [](CPageController& p) { p.OnMenuChoice(10104); }},
      {"reset: list", "list", [](CPageController& p) { p.OnButton(PageButton::Reset); }},
      {"reset: profile file", "write", [](CPageController& p) { p.OnButton(PageButton::Reset); }},
      {"save before leaving", "write", [](CPageController& p) { p.OnProfileButton(3); }},
      {"close", "write", [](CPageController& p) { p.OnButton(PageButton::Close); }},
      {"export", "copy", [](CPageController& p) { p.OnButton(PageButton::Export); }},
  };
  const std::filesystem::path exportFile = temp_.Sub("desktop") / "mine.profile";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeGaming();
    EditProfileFile(u"Profile 2", [](tagPROFILE_DATA& p) { p.keys[3].bySelFunc = 2; });
    Start();
    page->Working().current.keys[7].bySelFunc = 2;
    files.failing = {c.failing};
    questions.warningAnswers = {WARNING_CONFIRMED, WARNING_CONFIRMED};
    questions.exportFile = exportFile;

    c.act(*page);

    EXPECT_THAT(log, Contains("ask " + std::to_string(WARNING_WRITE_FAILED)));
    EXPECT_THAT(log, Not(Contains(StartsWith("post"))));
    EXPECT_THAT(log, Not(Contains("host close")));
    EXPECT_EQ(page->CurrentPosition(), 2);
    EXPECT_EQ(ReadProfile(u"Gaming").keys[7].bySelFunc, 0);
    // Still unsaved: leaving asks again.
    log.clear();
    files.failing.clear();
    questions.warningAnswers = {WARNING_REFUSED};
    page->ConfirmDiscardChanges();
    EXPECT_THAT(log, ElementsAre("ask 1")) << "the page must stay unsaved";
    EXPECT_FALSE(std::filesystem::exists(exportFile));
    log.clear();
  }
}

// ---- Names ----

// A name that cannot name the profile's files is refused before anything
// is written.
TEST_F(ProfileTest, ANameThatCannotNameAFileIsRefusedBeforeAnyWrite) {
  Start();
  const auto before = DataFiles();
  for (std::u16string_view name : {u"Game: FPS", u"a/b", u"a\\b", u"CON", u"com1.txt", u"what?"}) {
    SCOPED_TRACE(Narrow(name));
    questions.warningAnswers = {WARNING_CONFIRMED};
    EXPECT_FALSE(page->RenameCurrentProfile(name));
    EXPECT_THAT(TakeLog(), ElementsAre("ask 20"));
    EXPECT_EQ(FixedTextView(page->Working().profiles[1].ProfileName), u"Profile 1");
  }
  EXPECT_EQ(DataFiles(), before);
}

}  // namespace
}  // namespace page_test

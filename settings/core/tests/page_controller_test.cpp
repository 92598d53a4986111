// The settings page's rules: start-up, the command buttons and their guards,
// apply, the key marks, the editors' messages and the language.

#include "settings/core/tests/page_fixture.h"

#include "settings/core/function_catalogue.h"
#include "settings/core/page_messages.h"
#include "settings/core/settings_menu.h"

namespace page_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::StartsWith;

// ---- Start ----

TEST_F(PageTest, StartBuildsTheSkinThenSelectsTheStoredPositionAndCreatesTheEditors) {
  StorePosition(2);
  desktop.windows.erase(std::u16string(TRAY_WINDOW_NAME));
  page = std::make_unique<CPageController>(Seams(), skin, data_);
  skin.Load(module_);

  page->Initialise();

  const std::string tray = "open " + (module_ / "Beaconet.exe").string();
  EXPECT_THAT(log, ElementsAre("skin", "icon", "profile 2", "enable BUTTON_LAUNCH 0", "editors",
                               "enable BUTTON_APPLY 1", tray));
  EXPECT_EQ(page->CurrentPosition(), 2);
  EXPECT_EQ(std::memcmp(&page->Working(), &page->Saved(), sizeof(tagCONFIG_DATA)), 0);
  EXPECT_EQ(page->SelectedKey(), -1);
}

TEST_F(PageTest, StartLeavesARunningTrayProgramAlone) {
  Start();
  EXPECT_EQ(startLog.back(), "enable BUTTON_APPLY 1");
  EXPECT_THAT(startLog, ::testing::Not(::testing::Contains(::testing::StartsWith("open"))));
}

// The page keeps a stored PC mode as the service does; any other value that
// is out of range means position 1.
TEST_F(PageTest, StoredPcModeSurvivesARestartAndDisablesTheKeys) {
  struct Case {
    std::u16string_view stored;
    int position;
  };
  for (const Case& c : {Case{u"0", 0}, Case{u"3", 3}, Case{u"9", 1}, Case{u"", 1}}) {
    SCOPED_TRACE(Narrow(c.stored));
    ASSERT_TRUE(ConfigIni().WriteIniString(u"Setting", u"Profile", c.stored));
    page = std::make_unique<CPageController>(Seams(), skin, data_);
    skin.Load(module_);
    log.clear();

    page->Initialise();

    EXPECT_EQ(page->CurrentPosition(), c.position);
    EXPECT_EQ(page->Saved().Profile, c.position);
    EXPECT_EQ(std::count(log.begin(), log.end(), "keys off"), c.position == 0 ? 1 : 0);
    EXPECT_EQ(log.back(), c.position == 0 ? "keys off" : "enable BUTTON_APPLY 1");
  }
}

TEST_F(PageTest, StartLoadsTheConfiguredLanguage) {
  ASSERT_TRUE(ConfigIni().WriteIniInt(u"Setting", u"Language", 106));
  std::filesystem::create_directories(module_ / "Skins" / "Languages" / "CS");
  korvex::testing::WriteFileBytes(module_ / "Skins" / "Languages" / "CS" / "Strings.xml", StringFileText("CS"));
  Start();
  EXPECT_EQ(skin.Text(u"MAIN", u"OK"), u"OK (CS)");
}

// ---- Key marks ----

// A key is marked by what it does on the keyboard: a key left at a single
// key without a key (reset in the dialog, then reopened) does nothing and
// keeps its normal look.
TEST_F(PageTest, KeyMarksFollowTheAssignmentsAndRepaintOnlyChangedKeys) {
  EditProfileFile(u"Profile 1", [](tagPROFILE_DATA& p) {
    p.keys[4].bySelFunc = KEY_CATEGORY_DISABLED;
    p.keys[70].bySelFunc = KEY_CATEGORY_MEDIA;
    p.keys[70].byBtnFun = 452;  // play/pause
    p.keys[71].bySelFunc = KEY_CATEGORY_KEYBOARD;
  });
  page = std::make_unique<CPageController>(Seams(), skin, data_);
  skin.Load(module_);
  page->Initialise();
  EXPECT_THAT(log, IsSupersetOf({"mark 4 0", "mark 70 1"}));
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("mark", 0) == 0; }), 2);
  log.clear();

  page->Working().current.keys[4].bySelFunc = 0;
  for (tagKEY_ASSIGN* single : {&page->Working().current.keys[5], &page->Working().current.keys[6]}) {
    single->bySelFunc = KEY_CATEGORY_KEYBOARD;
    single->byBtnFun = 465;
  }
  page->Working().current.keys[5].byKeyNumber = 20;  // Q; key 6 sends no key
  page->RefreshKeyMarks();
  EXPECT_THAT(TakeLog(), ElementsAre("mark 4 2", "mark 5 1"));

  page->RefreshKeyMarks();
  EXPECT_THAT(log, ElementsAre());
}

TEST_F(PageTest, KeyAssignedRefreshesOnlyTheSelectedKeyAndOnlyFor465) {
  Start();
  page->OnKeyButton(12);
  log.clear();
  page->Working().current.keys[12].bySelFunc = KEY_CATEGORY_DISABLED;
  page->Working().current.keys[13].bySelFunc = 3;

  page->OnKeyAssigned(464);
  EXPECT_THAT(TakeLog(), ElementsAre());
  page->OnKeyAssigned(KEY_ASSIGNED_DONE);
  EXPECT_THAT(TakeLog(), ElementsAre("mark 12 0"));
}

// ---- Command buttons ----

// The service downloads what is on disk: both posts come after every write.
TEST_F(PageTest, ApplyWritesThenPostsShowProgressAndApply) {
  Start();
  page->Working().current.keys[7].bySelFunc = 2;
  page->Working().Language = 103;
  std::vector<std::string> seen;
  desktop.onPost = [&](uint32_t message) {
    seen.push_back(Hex(message) + " language " + std::to_string(ConfigIni().ReadIniInt(u"Setting", u"Language", 0)) +
                   " key " + std::to_string(ReadProfile(u"Profile 1").keys[7].bySelFunc));
  };

  page->OnButton(PageButton::Apply);

  EXPECT_THAT(seen, ElementsAre("0x670 language 103 key 2", "0x650 language 103 key 2"));
  EXPECT_THAT(log, ElementsAre("setting Profile 1", "setting Language 103", "setting UI_Autorun 1", "write Profile 1",
                               "post Korvex_Hid 0x670 0 0", "post Korvex_Hid 0x650 1 0"));
}

TEST_F(PageTest, ApplyWithoutTheServiceWritesTheFilesAndPostsNothing) {
  Start();
  desktop.windows.clear();
  page->Working().current.keys[7].bySelFunc = 2;

  page->OnButton(PageButton::Apply);

  EXPECT_EQ(ReadProfile(u"Profile 1").keys[7].bySelFunc, 2);
  EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Profile", -1), 1);
  EXPECT_THAT(log, Not(Contains(StartsWith("post"))));
}

TEST_F(PageTest, WindowButtons) {
  struct Case {
    PageButton button;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {PageButton::Ok,
       {"setting Profile 1", "setting Language 101", "setting UI_Autorun 1", "write Profile 1",
        "post Korvex_Hid 0x670 0 0", "post Korvex_Hid 0x650 1 0", "host close"}},
      {PageButton::Cancel, {"host close"}},
      {PageButton::Close, {"host close"}},  // nothing changed: no question
      {PageButton::Minimise, {"host minimise"}},
      {PageButton::Launch, {}},
      {PageButton::FunctionLabel, {}},
      {PageButton::Setting, {"menu open"}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(SkinOf(c.button).layoutKey));
    page->OnButton(c.button);
    EXPECT_EQ(TakeLog(), c.log);
    if (page->MenuOpen()) page->OnPageMouseDown();
    log.clear();
  }
}

TEST_F(PageTest, CancelWritesNothing) {
  Start();
  page->Working().current.keys[7].bySelFunc = 2;
  const std::string before = korvex::testing::ReadFileBytes(ProfilePath(u"Profile 1"));
  page->OnButton(PageButton::Cancel);
  EXPECT_EQ(korvex::testing::ReadFileBytes(ProfilePath(u"Profile 1")), before);
}

TEST_F(PageTest, CloseAsksToSaveChangesFirst) {
  Start();
  page->Working().current.keys[7].bySelFunc = 2;
  questions.warningAnswers = {WARNING_CONFIRMED};

  page->OnButton(PageButton::Close);

  EXPECT_THAT(log, ElementsAre("ask 1", "setting Profile 1", "setting Language 101", "setting UI_Autorun 1",
                               "write Profile 1", "post Korvex_Hid 0x670 0 0", "post Korvex_Hid 0x650 1 0",
                               "host close"));
  EXPECT_EQ(ReadProfile(u"Profile 1").keys[7].bySelFunc, 2);
}

// While the settings menu is open, any click only closes it; while an
// editor is open, clicks do nothing. Buttons that flipped their own state
// are set back.
TEST_F(PageTest, OpenMenuOrEditorSwallowsClicks) {
  struct Case {
    const char* name;
    std::function<void(CPageController&)> click;
    std::vector<std::string> afterMenu;
    std::vector<std::string> whileEditing;
  };
  const std::vector<Case> cases = {
      {"apply", [](CPageController& p) { p.OnButton(PageButton::Apply); }, {"menu closed"}, {}},
      {"reset", [](CPageController& p) { p.OnButton(PageButton::Reset); }, {"menu closed"}, {}},
      {"settings", [](CPageController& p) { p.OnButton(PageButton::Setting); }, {"menu closed"}, {}},
      {"backlight", [](CPageController& p) { p.OnButton(PageButton::Backlight); }, {"menu closed", "backlight 0"},
       {"backlight 0"}},
      {"profile", [](CPageController& p) { p.OnProfileButton(3); }, {"menu closed", "profile 1"}, {"profile 1"}},
      {"key", [](CPageController& p) { p.OnKeyButton(5); }, {"menu closed"}, {}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page->OnButton(PageButton::Setting);
    log.clear();
    c.click(*page);
    EXPECT_EQ(TakeLog(), c.afterMenu);
    EXPECT_FALSE(page->MenuOpen());

    page->SetDialogOpen(true);
    c.click(*page);
    EXPECT_EQ(TakeLog(), c.whileEditing);
    EXPECT_FALSE(page->OnPageMouseDown());
    page->SetDialogOpen(false);
  }
  EXPECT_EQ(page->CurrentPosition(), 1);
  EXPECT_EQ(page->SelectedKey(), -1);
  EXPECT_TRUE(page->OnPageMouseDown());
}

TEST_F(PageTest, KeyClickWhileTheMacroEditorIsOpenWaitsForItToClose) {
  editors.available = true;
  Start();
  page->OnButton(PageButton::Macro);
  EXPECT_TRUE(page->DialogOpen());
  page->OnKeyButton(20);
  EXPECT_THAT(TakeLog(), ElementsAre("macro"));

  page->SetDialogOpen(false);  // the macro editor closed
  page->OnKeyButton(20);

  EXPECT_THAT(TakeLog(), ElementsAre("key 20 usage 0x21"));  // the "4" key
  EXPECT_EQ(editors.openedAssignment, &page->Working().current.keys[20]);
  EXPECT_TRUE(page->DialogOpen());
  EXPECT_EQ(page->SelectedKey(), 20);
}

// Without editors a key click only selects the key, the macro button does
// nothing and the backlight button keeps the key view: nothing is left
// waiting for an editor that never closes.
TEST_F(PageTest, WithoutEditorsClicksLeaveThePageUsable) {
  Start();
  page->OnKeyButton(30);
  page->OnButton(PageButton::Macro);
  page->OnButton(PageButton::Backlight);
  EXPECT_THAT(TakeLog(), ElementsAre("key 30 usage 0x49", "macro", "lighting 1", "backlight 0"));  // Insert
  EXPECT_EQ(page->SelectedKey(), 30);
  EXPECT_FALSE(page->DialogOpen());
  EXPECT_FALSE(page->LightingView());

  page->OnButton(PageButton::Apply);
  EXPECT_THAT(TakeLog(), Contains("post Korvex_Hid 0x650 1 0"));
}

TEST_F(PageTest, BacklightSwitchesBetweenKeyAndLightingViews) {
  editors.available = true;
  Start();
  const tagLIGHT_SETTING applied = page->Working().current.lighting;
  page->Working().current.lighting.byLightEffect = 9;  // not applied

  page->OnButton(PageButton::Backlight);
  EXPECT_THAT(TakeLog(), ElementsAre("lighting 1", "lighting refresh", "keys hidden", "backlight 1"));
  EXPECT_TRUE(page->LightingView());
  EXPECT_EQ(std::memcmp(&page->Working().current.lighting, &applied, sizeof applied), 0);

  page->Working().current.keys[3].bySelFunc = 87;
  page->Working().current.keys[3].byBtnFun = 452;  // play/pause
  page->RefreshKeyMarks();
  EXPECT_THAT(TakeLog(), ElementsAre("mark 3 1", "lighting refresh"));

  // A change made on the keyboard: the dialog keeps its own edits and its
  // Cancel keeps the keyboard's change.
  page->OnKeyboardLighting(WM_HID_LIGHT_BRIGHTNESS, 1, 2);
  EXPECT_THAT(TakeLog(), ElementsAre("lighting follows the keyboard"));

  page->OnButton(PageButton::Backlight);
  EXPECT_THAT(TakeLog(), ElementsAre("lighting 0", "keys shown", "backlight 0"));
  EXPECT_FALSE(page->LightingView());
}

// ---- Editors' messages ----

TEST_F(PageTest, RecordingStateSwitchesMinimiseCloseAndApply) {
  Start();
  page->OnRecordingState(0);
  EXPECT_THAT(TakeLog(), ElementsAre("enable BUTTON_MIN 0", "enable BUTTON_CLOSE 0", "enable BUTTON_APPLY 0"));
  page->OnRecordingState(1);
  EXPECT_THAT(TakeLog(), ElementsAre("enable BUTTON_MIN 1", "enable BUTTON_CLOSE 1", "enable BUTTON_APPLY 1"));
}

TEST_F(PageTest, LightingApplySavesThenPostsThePositionAndKeepsASnapshot) {
  StorePosition(3);
  Start();
  page->Working().current.lighting.byLightSpeed = 4;
  desktop.onPost = [&](uint32_t) { EXPECT_EQ(ReadProfile(u"Profile 3").lighting.byLightSpeed, 4); };

  page->OnLightingApply();

  EXPECT_THAT(log, ElementsAre("setting Profile 3", "setting Language 101", "setting UI_Autorun 1", "write Profile 3",
                               "post Korvex_Hid 0x668 3 0"));
  EXPECT_EQ(page->LightingSnapshot().byLightSpeed, 4);
}

// ---- Service messages ----

// The keyboard changed its lighting and the service wrote it to the file:
// the page takes it, so an Apply without edits keeps the keyboard's
// lighting instead of sending the old one back, and opening the lighting
// view does not drop it either.
TEST_F(PageTest, KeyboardLightingReachesTheWorkingCopyAndTheSnapshot) {
  editors.available = true;
  Start();
  const tagLIGHT_SETTING before = page->Working().current.lighting;
  ASSERT_NE(before.byLightEffect, 3);
  ASSERT_NE(before.byLightBright, 4);
  page->OnKeyboardLighting(WM_HID_LIGHT_EFFECT, 1, 3);
  page->OnKeyboardLighting(WM_HID_LIGHT_DIRECTION, 1, 1);
  page->OnKeyboardLighting(WM_HID_LIGHT_BRIGHTNESS, 1, 4);
  // Another position's lighting, and values out of range, are left alone.
  page->OnKeyboardLighting(WM_HID_LIGHT_BRIGHTNESS, 2, 0);
  page->OnKeyboardLighting(WM_HID_LIGHT_EFFECT, 1, 21);
  page->OnKeyboardLighting(WM_HID_LIGHT_DIRECTION, 1, 3);

  page->OnButton(PageButton::Backlight);  // puts the snapshot back
  page->OnButton(PageButton::Apply);

  const tagLIGHT_SETTING written = ReadProfile(u"Profile 1").lighting;
  EXPECT_EQ(written.byLightEffect, 3);
  EXPECT_EQ(written.byLightEffectDirect, 1);
  EXPECT_EQ(written.byLightBright, 4);
  EXPECT_EQ(written.byLightSpeed, before.byLightSpeed);
}

// An open editor edits the current profile in place: a switch on the
// keyboard waits until it has closed, then asks about the edits and follows.
TEST_F(PageTest, KeyboardSwitchWaitsForTheOpenEditor) {
  editors.available = true;
  Start();
  page->OnKeyButton(20);
  editors.openedAssignment->bySelFunc = 2;  // the editor's edit
  log.clear();

  page->OnServiceProfileIndex(3);
  EXPECT_THAT(TakeLog(), ElementsAre());
  EXPECT_EQ(page->CurrentPosition(), 1);

  questions.warningAnswers = {WARNING_REFUSED};
  page->SetDialogOpen(false);  // the editor closed
  EXPECT_THAT(log, ElementsAre("ask 1", "keys on", "icon", "profile 3", "enable BUTTON_LAUNCH 0"));
  EXPECT_EQ(page->CurrentPosition(), 3);
}

// ---- Language ----

TEST_F(PageTest, EveryLanguageItemLoadsItsStringFileAndSavesTheCode) {
  struct Item {
    int identifier;
    std::string folder;
    int code;
  };
  const std::vector<Item> items = {{10102, "CS", 106}, {10103, "GE", 102}, {10104, "FR", 103}, {10105, "JP", 104},
                                   {10106, "KR", 105}, {10107, "CT", 107}, {10101, "EN", 101}};
  for (const auto& [identifier, folder, code] : items) {
    if (folder == "EN") continue;
    std::filesystem::create_directories(module_ / "Skins" / "Languages" / folder);
    korvex::testing::WriteFileBytes(module_ / "Skins" / "Languages" / folder / "Strings.xml", StringFileText(folder));
  }
  Start();
  for (const auto& [identifier, folder, code] : items) {
    SCOPED_TRACE(identifier);
    page->OnButton(PageButton::Setting);
    log.clear();

    page->OnMenuChoice(identifier);

    EXPECT_EQ(page->Working().Language, code);
    EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Language", 0), code);
    EXPECT_EQ(Narrow(skin.Text(u"MAIN", u"OK")), "OK (" + folder + ")");
    EXPECT_THAT(TakeLog(), ElementsAre("menu closed", "setting Language " + std::to_string(code), "texts", "captions"));
  }
}

TEST_F(PageTest, ChineseItemSets106) {
  Start();
  page->OnMenuChoice(10102);
  EXPECT_EQ(page->Working().Language, 106);
  // No Chinese file in this skin: every text is empty, nothing else breaks.
  EXPECT_EQ(skin.Text(u"MAIN", u"OK"), u"");
}

TEST_F(PageTest, NeighbourDevicesAreKept) {
  Start();
  page->SetNeighbourDevices(u"Left", u"");
  EXPECT_EQ(page->PreviousDevice(), u"Left");
  EXPECT_EQ(page->NextDevice(), u"");
}

}  // namespace
}  // namespace page_test

// Keyboard events: lighting changed on the keyboard, profile switches, and
// presses of keys the host handles.

#include <cstring>

#include "keyboard/keyboard_layout.h"
#include "service/controller/tests/controller_fixture.h"

namespace {

constexpr uint8_t kLaunchKey = 15;          // row 0, column 18
constexpr uint8_t kLaunchKeyPosition = 18;  // its matrix position

// AssignKey gives key `key` the function `function` in the current profile, then forgets the posts
// the edit caused. Launches returns the new posts to the service window and fails the test if any
// of them is not WM_HID_LAUNCH.
class KeyEventTest : public ControllerTest {
 protected:
  void SetUp() override {
    AddAllWindows();
    Start();
  }
  void AssignKey(int key, int32_t function) {
    EditCurrentProfile([&](tagPROFILE_DATA& p) {
      p.keys[key].bySelFunc = 1;
      p.keys[key].byBtnFun = function;
    });
    ForgetPosts();
  }
  std::vector<PostedMessage> Launches() {
    std::vector<PostedMessage> result = NewPostsTo(window::kService);
    for (const auto& post : result) EXPECT_EQ(post.message, WM_HID_LAUNCH);
    return result;
  }
};

// One keyboard lighting event: eventClass, the reported value, the message expected at the
// settings page, and the lighting field that must end up holding the value.
struct LightingCase {
  uint8_t eventClass;
  uint8_t code;
  uint32_t message;
  uint8_t tagLIGHT_SETTING::*field;
};

class LightingEventTest : public KeyEventTest, public ::testing::WithParamInterface<LightingCase> {};

TEST_P(LightingEventTest, StoresTheReportedValueAndTellsThePage) {
  const LightingCase& c = GetParam();

  // The case's code goes in as the first argument of OnKeyEvent and its eventClass as the second.
  controller->OnKeyEvent(c.code, c.eventClass, 1);

  // The page gets wParam 1 and the value as lParam. The value is stored in memory and in profile
  // 1's file, and nothing is sent back to the keyboard.
  EXPECT_EQ(NewPosts(), (std::vector<PostedMessage>{{window::kPage, c.message, 1, c.code}}));
  EXPECT_EQ(controller->Config().current.lighting.*c.field, c.code);
  EXPECT_EQ(ProfileFile(1)->lighting.*c.field, c.code);
  EXPECT_TRUE(NewReportKinds().empty());
}

// Brightness is stored as the keyboard reports it (0 to 4), not shifted.
INSTANTIATE_TEST_SUITE_P(Cases, LightingEventTest,
                         ::testing::Values(LightingCase{0xDF, 5, WM_HID_LIGHT_EFFECT, &tagLIGHT_SETTING::byLightEffect},
                                           LightingCase{0xDF, 0, WM_HID_LIGHT_EFFECT, &tagLIGHT_SETTING::byLightEffect},
                                           LightingCase{0xDB, 1, WM_HID_LIGHT_DIRECTION,
                                                        &tagLIGHT_SETTING::byLightEffectDirect},
                                           LightingCase{0xDC, 4, WM_HID_LIGHT_BRIGHTNESS,
                                                        &tagLIGHT_SETTING::byLightBright},
                                           LightingCase{0xDC, 0, WM_HID_LIGHT_BRIGHTNESS,
                                                        &tagLIGHT_SETTING::byLightBright}));

TEST_F(KeyEventTest, LightingValuesAboveTheRangeAreIgnored) {
  const auto before = ProfileFile(1);
  const tagLIGHT_SETTING held = controller->Config().current.lighting;
  // Effect 10, direction 2 and brightness 5 lie above the values the cases above accept (5, 1 and
  // 4).
  for (auto [eventClass, code] : {std::pair<uint8_t, uint8_t>{0xDF, 10}, {0xDB, 2}, {0xDC, 5}})
    controller->OnKeyEvent(code, eventClass, 1);

  EXPECT_TRUE(NewPosts().empty());
  // Both the file and the in-memory lighting are compared byte for byte, so any single changed
  // field fails the test.
  EXPECT_EQ(std::memcmp(&ProfileFile(1)->lighting, &before->lighting, sizeof before->lighting), 0);
  EXPECT_EQ(std::memcmp(&controller->Config().current.lighting, &held, sizeof held), 0);
}

// The code and eventClass go into OnKeyEvent in the same order as in the lighting test, with
// `flag` as the third argument.
struct SwitchCase {
  uint8_t eventClass;
  uint8_t code;
  uint8_t flag;
  int expected;  // -1: no switch
};

class ProfileSwitchEventTest : public KeyEventTest, public ::testing::WithParamInterface<SwitchCase> {};

// The switch writes the position alone: the settings page changed the
// language and autorun meanwhile, and the service's older copies of them must
// not come back.
TEST_P(ProfileSwitchEventTest, SwitchesToTheReportedPosition) {
  const SwitchCase& c = GetParam();
  // The profile that should be selected gets byLightSpeed 1 on disk, so reading it back in
  // Config() proves that it was reloaded.
  EditProfileFile(c.expected < 0 ? 0 : c.expected, [](tagPROFILE_DATA& p) { p.lighting.byLightSpeed = 1; });
  // The settings page writes these two values behind the controller's back. They must survive the
  // switch.
  ASSERT_TRUE(ConfigIni().WriteIniInt(u"Setting", u"Language", 102));
  ASSERT_TRUE(ConfigIni().WriteIniInt(u"Setting", u"UI_Autorun", 0));

  controller->OnKeyEvent(c.code, c.eventClass, c.flag);

  EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Language", -1), 102);
  EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"UI_Autorun", -1), 0);

  if (c.expected < 0) {
    // The fixture starts on profile 1, which is left unchanged in memory and in the file.
    EXPECT_EQ(controller->Config().Profile, 1);
    EXPECT_TRUE(NewPosts().empty());
    EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Profile", -1), 1);
  } else {
    EXPECT_EQ(controller->Config().Profile, c.expected);
    EXPECT_EQ(controller->Config().current.lighting.byLightSpeed, 1);
    // The page learns the new position as lParam.
    EXPECT_EQ(NewPosts(), (std::vector<PostedMessage>{{window::kPage, WM_HID_PROFILE_INDEX, 0, c.expected}}));
    EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Profile", -1), c.expected);
  }
  EXPECT_TRUE(NewReportKinds().empty());
}

// With 0xFA-class cases aside, 0xDA maps code 6 and code 0 to position 0 and code 3 to position 3.
// With 0xFE and flag 4, each listed code selects one less (3 selects 2), so code 2 lands on the
// current profile 1 and posts nothing. Codes 0 and 5, and flag 1, are ignored.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileSwitchEventTest,
                         ::testing::Values(SwitchCase{0xDA, 6, 1, 0}, SwitchCase{0xDA, 0, 1, 0},
                                           SwitchCase{0xDA, 3, 1, 3}, SwitchCase{0xDA, 1, 1, -1},
                                           SwitchCase{0xDA, 4, 1, -1}, SwitchCase{0xFE, 1, 4, 0},
                                           SwitchCase{0xFE, 3, 4, 2}, SwitchCase{0xFE, 4, 4, 3},
                                           SwitchCase{0xFE, 2, 4, -1}, SwitchCase{0xFE, 5, 4, -1},
                                           SwitchCase{0xFE, 0, 4, -1}, SwitchCase{0xFE, 3, 1, -1}));

TEST_F(KeyEventTest, LaunchKeyStartsOncePerBusyTime) {
  // Function 0x180 makes the key launch, gated by a busy time.
  AssignKey(kLaunchKey, 0x180);

  controller->OnKeyEvent(0xFE, kLaunchKeyPosition, 1);
  controller->OnKeyEvent(0xFE, kLaunchKeyPosition, 1);  // within the busy time
  EXPECT_TRUE(controller->LaunchBusy());
  EXPECT_TRUE(timers.IsRunning(LAUNCH_BUSY_TIMER_ID, 500));
  // Only the first press launches. lParam carries the key index 15, not its matrix position 18.
  EXPECT_EQ(Launches(), (std::vector<PostedMessage>{{window::kService, WM_HID_LAUNCH, 0, kLaunchKey}}));

  // The busy timer clears the flag and stops itself, so it fires once per launch.
  EXPECT_TRUE(controller->OnTimer(LAUNCH_BUSY_TIMER_ID));
  EXPECT_FALSE(controller->LaunchBusy());
  EXPECT_FALSE(timers.IsRunning(LAUNCH_BUSY_TIMER_ID, 500));

  // After the release, the next press launches again.
  controller->OnKeyEvent(0xFE, kLaunchKeyPosition, 0);  // release
  controller->OnKeyEvent(0xFE, kLaunchKeyPosition, 1);
  EXPECT_EQ(Launches().size(), 2u);
}

TEST_F(KeyEventTest, KeyWithFunctionDFLaunchesOnEveryPress) {
  AssignKey(kLaunchKey, 0xDF);

  // With function 0xDF every press launches, no busy time is set, and a release launches nothing.
  controller->OnKeyEvent(0x04, kLaunchKeyPosition, 1);
  controller->OnKeyEvent(0x04, kLaunchKeyPosition, 1);
  controller->OnKeyEvent(0x04, kLaunchKeyPosition, 0);

  EXPECT_EQ(Launches().size(), 2u);
  EXPECT_FALSE(controller->LaunchBusy());
}

TEST_F(KeyEventTest, CodesTheKeyboardPerformsItselfAreNotHandled) {
  AssignKey(kLaunchKey, 0x180);

  controller->OnKeyEvent(0xA7, kLaunchKeyPosition, 1);  // play/pause
  // Neither an unused matrix position nor 0xFE in the position argument reaches the assigned key.
  controller->OnKeyEvent(0xFE, 14, 1);                  // matrix position 14 has no key
  controller->OnKeyEvent(0xFE, 0xFE, 1);                // 0xFE without the selection flag

  EXPECT_TRUE(NewPosts().empty());
  EXPECT_FALSE(controller->LaunchBusy());
}

// A mode-switch function code and the profile position it must select.
struct ModeSwitchCase {
  int32_t function;
  int expected;
};

class ModeSwitchKeyTest : public KeyEventTest, public ::testing::WithParamInterface<ModeSwitchCase> {};

TEST_P(ModeSwitchKeyTest, SelectsItsPositionAfterRegistering) {
  AssignKey(kLaunchKey, GetParam().function);
  hid.startResult = 0;
  // Re-registering with start result 0 leaves the transport unregistered. The next start then
  // returns 0x55.
  controller->OnReregister();  // registering again fails: the transport is unregistered
  const size_t starts = hid.starts.size();
  hid.startResult = 0x55;

  controller->OnKeyEvent(0x04, kLaunchKeyPosition, 1);

  // The key press first registers again (one new start) and then switches.
  EXPECT_EQ(hid.starts.size(), starts + 1);
  EXPECT_EQ(controller->Config().Profile, GetParam().expected);
  // Position 1 is already current, so it posts nothing.
  if (GetParam().expected != 1) {
    EXPECT_EQ(NewPostsTo(window::kPage),
              (std::vector<PostedMessage>{{window::kPage, WM_HID_PROFILE_INDEX, 0, GetParam().expected}}));
  } else {
    EXPECT_TRUE(NewPosts().empty());
  }
}

// Functions 0x101 to 0x103 select positions 1 to 3.
INSTANTIATE_TEST_SUITE_P(Cases, ModeSwitchKeyTest,
                         ::testing::Values(ModeSwitchCase{0x101, 1}, ModeSwitchCase{0x102, 2},
                                           ModeSwitchCase{0x103, 3}));

}  // namespace

// Download requests from the settings page: the progress window, the
// loading window's notification, and a keyboard pulled out on the way.

#include "service/controller/tests/controller_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// LoadingNotifications returns only the new posts sent to the loading window.
class DownloadRequestTest : public ControllerTest {
 protected:
  void SetUp() override {
    AddAllWindows();
    Start();
  }
  std::vector<PostedMessage> LoadingNotifications() { return NewPostsTo(window::kLoading); }
};

TEST_F(DownloadRequestTest, PcModeReloadsButSendsNothing) {
  // Position 0 is written to the ini file before the apply. The byLightSpeed 1 on disk shows that
  // the profile was reloaded from its file.
  ASSERT_TRUE(ConfigIni().WriteIniInt(u"Setting", u"Profile", 0));
  EditProfileFile(0, [](tagPROFILE_DATA& p) { p.lighting.byLightSpeed = 1; });

  controller->OnShowProgress();
  controller->OnApplyProfile(0, 0);

  EXPECT_EQ(controller->Config().Profile, 0);
  EXPECT_EQ(controller->Config().current.lighting.byLightSpeed, 1);
  // Nothing is sent, yet the progress window still goes through every step, and the loading window
  // gets WM_HID_APPLY_PROFILE with 0, 0.
  EXPECT_TRUE(NewReportKinds().empty());
  EXPECT_EQ(progress.calls, (Calls{"show", "pos:0", "pos:20", "pos:60", "pos:90", "pos:100", "close"}));
  EXPECT_EQ(LoadingNotifications(), (std::vector<PostedMessage>{{window::kLoading, WM_HID_APPLY_PROFILE, 0, 0}}));
}

TEST_F(DownloadRequestTest, FullApplySendsResetKeyMapAndLighting) {
  controller->OnShowProgress();
  // With arguments 1, 1 the apply sends the reset, the key map header and the lighting once each.
  controller->OnApplyProfile(1, 1);

  EXPECT_EQ(CountReports(0x0A, 0x0F), 1u);  // reset
  EXPECT_EQ(CountReports(0x0A, 0x04), 1u);  // key map header
  EXPECT_EQ(CountReports(0x0A, 0x0A), 1u);  // lighting
  EXPECT_EQ(progress.calls.back(), "close");
  // The last two progress calls are the final position and then the close.
  EXPECT_EQ(progress.calls[progress.calls.size() - 2], "pos:100");
  EXPECT_EQ(LoadingNotifications().size(), 1u);
}

TEST_F(DownloadRequestTest, ApplyWithoutAProgressWindowShowsNone) {
  // Without OnShowProgress no progress window is used. With arguments 0, 0 the key map is sent but
  // no lighting, unlike 1, 1 above.
  controller->OnApplyProfile(0, 0);

  EXPECT_TRUE(progress.calls.empty());
  EXPECT_EQ(CountReports(0x0A, 0x04), 1u);
  EXPECT_EQ(CountReports(0x0A, 0x0A), 0u);
  EXPECT_EQ(LoadingNotifications().size(), 1u);
}

TEST_F(DownloadRequestTest, LightingRequestShowsItsOwnProgress) {
  controller->OnApplyLighting(2);

  // The lighting request runs its own progress steps: 0, 20, 50, 80 and 100.
  EXPECT_EQ(progress.calls, (Calls{"show", "pos:0", "pos:20", "pos:50", "pos:80", "pos:100", "close"}));
  EXPECT_EQ(CountReports(0x0A, 0x0A), 1u);
  EXPECT_EQ(CountReports(0x0A, 0x04), 0u);
  EXPECT_EQ(LoadingNotifications().size(), 1u);
}

TEST_F(DownloadRequestTest, LightingRequestForAPositionOutsideTheListIsIgnored) {
  // Positions 4, 0xFF and 0x1FF are each dropped with no progress, report or notification. 0x1FF
  // shows that high bits do not make an out-of-range low byte valid.
  for (uintptr_t position : {uintptr_t{4}, uintptr_t{0xFF}, uintptr_t{0x1FF}}) {
    controller->OnApplyLighting(position);
    EXPECT_TRUE(progress.calls.empty()) << position;
    EXPECT_TRUE(NewReportKinds().empty()) << position;
    EXPECT_TRUE(LoadingNotifications().empty()) << position;
  }
  controller->OnApplyLighting(0x103);  // low byte 3: the last position of the list is served
  EXPECT_EQ(CountReports(0x0A, 0x0A), 1u);
}

TEST_F(DownloadRequestTest, SecondShowRequestClosesTheFirstWindow) {
  controller->OnShowProgress();
  controller->OnShowProgress();

  // The first window is closed before the second is shown.
  EXPECT_EQ(progress.calls, (Calls{"show", "pos:0", "close", "show", "pos:0"}));
}

TEST_F(DownloadRequestTest, UnpluggedKeyboardEndsTheDownloadWithoutRetries) {
  controller->OnShowProgress();
  controller->OnApplyProfile(1, 1);
  // The write count of a full, successful apply, kept so the failing run below can be compared
  // with it.
  const size_t fullWrites = hid.writes.size() - writesBefore;
  progress.calls.clear();
  ForgetPosts();
  // The keyboard goes after the first few reports: every later write fails.
  clock.hookAtSleep = clock.sleeps.size() + 3;
  clock.hook = [this] { hid.writeResult = false; };

  controller->OnShowProgress();
  controller->OnApplyProfile(1, 1);

  // The failing run is measured against the first run's count, so any retries would show up as
  // extra writes. The download still closes its progress window and notifies the loading window
  // once.
  EXPECT_EQ(hid.writes.size() - writesBefore, fullWrites);
  EXPECT_EQ(progress.calls.back(), "close");
  EXPECT_EQ(LoadingNotifications().size(), 1u);
}

}  // namespace

// The keyboard coming and going, and registering again.

#include "service/controller/tests/controller_fixture.h"

namespace {

// Every window the controller notifies is added before Start(), so each expected post has a real
// target.
class DeviceChangeTest : public ControllerTest {
 protected:
  void SetUp() override {
    AddAllWindows();
    Start();
  }

  // The posts from one device change, in this order: the main window and the tray get
  // WM_HID_DEVICE_CHANGE with `present` as wParam, and the four editor windows get kWmClose.
  // `present` is 1 for plugged in and 0 for gone.
  std::vector<PostedMessage> ExpectedNotifications(uintptr_t present) const {
    return {{window::kMain, WM_HID_DEVICE_CHANGE, present, 0},
            {window::kLaunchProgram, kWmClose, 0, 0},
            {window::kTamselMacro, kWmClose, 0, 0},
            {window::kSingleKey, kWmClose, 0, 0},
            {window::kManageProfile, kWmClose, 0, 0},
            {window::kTray, WM_HID_DEVICE_CHANGE, present, 0}};
  }
};

TEST_F(DeviceChangeTest, PresentQueriesVersionReloadsNotifiesAndStartsTheWatch) {
  hid.readReply = {0, 0, 1, 12, 0, 0, 0, 0};
  // The profile file is edited on disk after Start(), so the effect 8 can only reach Config() if
  // the device change reloads the file.
  EditProfileFile(1, [](tagPROFILE_DATA& p) { p.lighting.byLightEffect = 8; });

  controller->OnDeviceChange(true);

  // A single new report, the version query. ASSERT stops the test here because the stored-version
  // checks below depend on it.
  ASSERT_EQ(NewReportKinds(), (std::vector<std::pair<uint8_t, uint8_t>>{{0x07, 0x80}}));
  EXPECT_EQ(controller->Config().current.lighting.byLightEffect, 8);  // profile reloaded
  EXPECT_EQ(NewPosts(), ExpectedNotifications(1));
  // The linked-program watch runs on a 2000 ms timer.
  EXPECT_TRUE(timers.IsRunning(LINKED_PROGRAM_TIMER_ID, 2000));
  // The test expects the reply above to be stored as the version "112", in the ini file and in the
  // registry alike.
  EXPECT_EQ(ConfigIni().ReadIniString(u"Setting", u"FWVersion", u""), u"112");
  EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Plug", -1), 1);
  EXPECT_EQ(registry.UserString(u"FWVersion"), u"112");
  EXPECT_EQ(registry.UserDword(u"DevicePlug"), 1u);
}

TEST_F(DeviceChangeTest, GoneStopsTheWatchNotifiesAndStoresNoVersion) {
  // The keyboard is plugged in first, so there is a running watch and a stored version to undo.
  // ForgetPosts drops the plug-in posts so only the unplug's posts are compared.
  controller->OnDeviceChange(true);
  ForgetPosts();

  controller->OnDeviceChange(false);

  // Nothing is sent to a keyboard that is gone.
  EXPECT_TRUE(NewReportKinds().empty());
  EXPECT_EQ(NewPosts(), ExpectedNotifications(0));
  EXPECT_TRUE(timers.running.empty());
  EXPECT_EQ(ConfigIni().ReadIniString(u"Setting", u"FWVersion", u"absent"), u"");  // written, blank
  // The ini value reads back empty, but the registry holds a single space.
  EXPECT_EQ(registry.UserString(u"FWVersion"), u" ");
  EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Plug", -1), 0);
  EXPECT_EQ(registry.UserDword(u"DevicePlug"), 0u);
}

TEST_F(DeviceChangeTest, FailedVersionQueryStoresASpace) {
  // The reply buffer holds non-zero bytes, yet a failed read still stores the same blank version
  // as an unplug. Plug stays 1 because the device is present.
  hid.readResult = false;
  hid.readReply = {0, 0, 1, 5, 0, 0, 0, 0};

  controller->OnDeviceChange(true);

  EXPECT_EQ(ConfigIni().ReadIniString(u"Setting", u"FWVersion", u"absent"), u"");  // written, blank
  EXPECT_EQ(registry.UserString(u"FWVersion"), u" ");
  EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Plug", -1), 1);
}

TEST_F(DeviceChangeTest, MissingWindowsOnlySkipTheirPosts) {
  // The controller is rebuilt over a desktop with no windows, so no name lookup finds a target.
  FakeDesktop empty;
  controller = std::make_unique<CHidController>(
      HidControllerSeams{hid, empty, clock, timers, shell, progress, &registry}, ProgramFolder(), DataFolder());
  controller->OnCreate(window::kService);

  // Both post helpers return false when their window is missing. The device change still goes on
  // and starts the watch timer.
  EXPECT_FALSE(controller->NotifyMainWindow(true));
  EXPECT_FALSE(controller->PostToSettingsPage(WM_HID_PROFILE_INDEX, 0, 1));
  controller->OnDeviceChange(true);

  EXPECT_TRUE(empty.Posts().empty());
  EXPECT_TRUE(timers.IsRunning(LINKED_PROGRAM_TIMER_ID, 2000));
}

TEST_F(DeviceChangeTest, DestroyStopsTheWatchAndReregisterStartsMonitoringAgain) {
  // One plug-in runs first, so the re-registration is tested on a live transport.
  controller->OnDeviceChange(true);
  const size_t starts = hid.starts.size();

  controller->OnReregister();
  // Re-registering starts the library's monitoring exactly once more, and the transport keeps the
  // handle that start returns.
  EXPECT_EQ(hid.starts.size(), starts + 1);
  EXPECT_EQ(controller->Transport().MonitorHandle(), hid.startResult);

  controller->OnDestroy();
  // Destroy stops every timer, and an unknown timer id is then reported as unhandled.
  EXPECT_TRUE(timers.running.empty());
  EXPECT_FALSE(controller->OnTimer(0x4242));
}

// The keyboard's five interfaces reach the transport as the library delivers
// them; the device changes the transport posts reach the controller as the
// service window's queue would hand them over.
class ReregisterDuringUnplugTest : public ControllerTest {
 protected:
  // Builds five interfaces with usages 1 to 5. For example, usage 3 gives {1, 0x103, 0x30000,
  // 0xFF00}, and its `closed` twin differs only in the first field, which is 0. The monitor hook
  // hands each library event straight to the transport.
  ReregisterDuringUnplugTest() {
    for (uint32_t usage = 1; usage <= 5; ++usage) {
      hid.present.push_back({1, 0x100 + usage, usage << 16, 0xFF00});
      closed.push_back({0, 0x100 + usage, usage << 16, 0xFF00});
    }
    hid.monitor = [this](const usbwarden::DeviceState& event) { controller->Transport().OnMonitorEvent(event); };
  }

  // Fetches desktop.Posts() again on each pass because OnDeviceChange can post more messages.
  // `handled` survives between calls, so each post is dispatched once. Only device changes sent to
  // the service window count, and a non-zero lParam means present.
  void DispatchDeviceChanges() {
    for (auto posts = desktop.Posts(); handled < posts.size(); posts = desktop.Posts()) {
      const PostedMessage post = posts[handled++];
      if (post.window == window::kService && post.message == WM_HID_DEVICE_CHANGE)
        controller->OnDeviceChange(post.lParam != 0);
    }
  }

  // The close events of the five interfaces, queued when the keyboard is pulled out.
  std::vector<usbwarden::DeviceState> closed;
  // The index of the first desktop post not yet dispatched.
  size_t handled = 0;
};

TEST_F(ReregisterDuringUnplugTest, TheServiceEndsWithTheKeyboardsRealState) {
  // The plug-in must have been processed (Plug 1, watch running) before the unplug, or the end
  // state would prove nothing.
  Start();
  DispatchDeviceChanges();
  ASSERT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Plug", -1), 1);
  ASSERT_TRUE(timers.IsRunning(LINKED_PROGRAM_TIMER_ID, 2000));

  // The keyboard is pulled out; before its close events reach the transport
  // window, a re-registration stops the library's delivery.
  hid.queued.assign(closed.begin(), closed.end());
  // With no interfaces present, the re-registration finds no keyboard, while the queued close
  // events are still on their way.
  hid.present.clear();
  controller->OnReregister();
  DispatchDeviceChanges();

  // Despite the interrupted delivery, the transport ends empty, the plug state is 0 in both
  // stores, and the watch is stopped.
  EXPECT_TRUE(controller->Transport().Devices().empty());
  EXPECT_EQ(ConfigIni().ReadIniInt(u"Setting", u"Plug", -1), 0);
  EXPECT_EQ(registry.UserDword(u"DevicePlug"), 0u);
  EXPECT_TRUE(timers.running.empty());
}

}  // namespace

// The library reports plug events to the transport's own window when the
// service has one, and to the service window otherwise.
TEST_F(DeviceChangeTest, PlugEventsGoToTheTransportWindowWhenThereIsOne) {
  const WindowHandle kTransportWindow = 0x7777;
  // Runs once without a transport window (0) and once with one. A fresh library each pass means
  // `starts` counts only this OnCreate.
  for (WindowHandle monitor : {WindowHandle{0}, kTransportWindow}) {
    FakeHidLibrary library(&clock);
    controller = std::make_unique<CHidController>(
        HidControllerSeams{library, desktop, clock, timers, shell, progress, &registry}, ProgramFolder(),
        DataFolder());
    controller->OnCreate(window::kService, monitor);
    ASSERT_EQ(library.starts.size(), 1u);
    // With monitor 0 the library reports to the service window instead.
    EXPECT_EQ(library.starts[0].first, monitor != 0 ? monitor : window::kService);
  }
}

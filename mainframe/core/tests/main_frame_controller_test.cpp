/*
 * Tests CMainFrameController against recording fakes. DeviceWorld supplies the registry and the
 * app-data folder, RecordingModule stands in for a device's settings module, and RecordingWindow
 * for the main window. Each test adds devices, then calls Start, which enumerates a CSwitchDevice
 * list and builds the controller over it. The test then drives the controller through routed
 * messages, own-loop messages, modal-loop ends and direct switches. Finally it compares the
 * recorded module calls and window events, in order, with what is expected. The parameterised
 * suites cover switch requests held during modal loops, and the device-change notice.
 */
#include "mainframe/core/main_frame_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainframe/core/main_frame_messages.h"
#include "mainframe/core/tests/device_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Cuts each char16_t down to a char. This serves only the ASCII text of the call records.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// A settings module that writes down every call it gets, with the folder it
// was loaded from; its exports can be taken away one by one.
class RecordingModule final : public ISettingModule {
 public:
  // One entry per call: "Load <folder>", "Unload", or an export's name with its arguments,
  // compared in order by the tests.
  std::vector<std::string> calls;
  // When false, Load still records itself but leaves the module unloaded, so every later export
  // call returns false and records nothing.
  bool loadable = true;
  // Clearing this or the next flag takes the export away: the call returns false or nullopt and is
  // not recorded.
  bool hasInitialPageInfo = true;
  bool hasProcessFunction = true;
  // What ProcessFunction returns when the module is loaded and the export is bound. The
  // device-change cases use it as the module's answer to the notice.
  int processFunctionAnswer = 0;

  // Also writes down each load, when set, for tests that follow the order of
  // loads and window events.
  std::vector<std::string>* trace = nullptr;

  // The load is recorded before loaded_ changes, so a failed load still appears in calls.
  void Load(std::u16string_view folder) override {
    calls.push_back("Load " + Narrow(folder));
    if (trace) trace->push_back(calls.back());
    loaded_ = loadable;
  }
  // Recorded even when nothing is loaded, which is why Start's sequence opens with "Unload".
  void Unload() override {
    calls.push_back("Unload");
    loaded_ = false;
  }
  bool InitialPageInfo() override { return Call(hasInitialPageInfo, "InitialPageInfo"); }
  bool SetPreAndNextDev(std::u16string_view previous, std::u16string_view next) override {
    return Call(true, "SetPreAndNextDev " + Narrow(previous) + "|" + Narrow(next));
  }
  // Gives nullopt when the module is unloaded or the export is missing. This lets the controller
  // tell "no export" apart from an answer of 0.
  std::optional<int> ProcessFunction(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    if (!Call(hasProcessFunction, "ProcessFunction " + std::to_string(message) + " " + std::to_string(wParam) +
                                      " " + std::to_string(lParam)))
      return std::nullopt;
    return processFunctionAnswer;
  }
  // Only the message number is recorded. The range test checks wParam and lParam only for
  // ProcessFunction.
  bool ProcessParentDef(uint32_t message, uintptr_t, intptr_t) override {
    return Call(true, "ProcessParentDef " + std::to_string(message));
  }

 private:
  // The gate shared by every export: a call is recorded and answers true only while a module is
  // loaded and the export is bound.
  bool Call(bool bound, std::string call) {
    if (!loaded_ || !bound) return false;
    calls.push_back(std::move(call));
    return true;
  }
  bool loaded_ = false;
};

// Records "warning", "close" and "wake-up" in the order the controller asks for them. Closing only
// records, so the controller keeps running after a "close".
class RecordingWindow final : public IMainFrameWindow {
 public:
  std::vector<std::string> events;
  std::vector<std::string>* trace = nullptr;
  // What the controller sees as a modal loop running over the main window. The held-switch steps
  // "open" and "end" set and clear it.
  bool modalLoopOpen = false;
  void ShowNoDeviceWarning() override { Event("warning"); }
  void PostClose() override { Event("close"); }
  bool ModalLoopOpen() override { return modalLoopOpen; }
  void PostWakeUp() override { Event("wake-up"); }

 private:
  // events gets a copy so that trace can take the moved string.
  void Event(std::string event) {
    events.push_back(event);
    if (trace) trace->push_back(std::move(event));
  }
};

// The program's own folder. The debug start loads its module from here, and ModuleFolder still
// returns it when no device's module was loaded.
constexpr char16_t kProgramFolder[] = u"C:\\Korvex\\";

class MainFrameControllerTest : public ::testing::Test {
 protected:
  DeviceWorld world;
  RecordingModule module;
  RecordingWindow window;
  // Optional so that Start can build them after the test has set up the world. devices is declared
  // before controller, so it is built first and destroyed after it.
  std::optional<CSwitchDevice> devices;
  std::optional<CMainFrameController> controller;

  // Enumeration reads the world as it stands, so devices must be added before Start. By default
  // the debug start is off.
  void Start(FrameDebugSettings debug = {}) {
    devices.emplace(world.registry, world.appData);
    devices->EnumerateDevices();
    controller.emplace(*devices, module, window, kProgramFolder);
    controller->Start(debug);
  }
  void Route(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    controller->RouteUnhandledMessage(message, wParam, lParam);
  }
  // A switch request as the main window gets it, then the program's own
  // loop taking its next message.
  void RequestSwitch(intptr_t lParam) {
    // Routing alone only asks for a wake-up. The switch is carried out when the program's own loop
    // takes its next message.
    Route(MSG_SWITCH_DEVICE, 0, lParam);
    controller->OnOwnLoopMessage();
  }
};

// A and B are both plugged and A is remembered, so Start shows A (index 0). Each request moves by
// its lParam: +1 goes to B and -1 back to A, and each posts one wake-up.
TEST_F(MainFrameControllerTest, SwitchRequestsUnloadTheOldModuleBeforeLoadingTheNext) {
  world.AddDevice(u"A", 1, u"C:\\A");
  world.AddDevice(u"B", 1, u"C:\\B");
  world.RememberDevice(u"A");
  Start();
  // Folders gain a trailing backslash. SetPreAndNextDev gets the previous and next plugged names,
  // with an empty side where there is none.
  EXPECT_THAT(module.calls, ElementsAre("Unload", "Load C:\\A\\", "InitialPageInfo", "SetPreAndNextDev |B"));

  module.calls.clear();
  RequestSwitch(1);
  EXPECT_THAT(module.calls, ElementsAre("Unload", "Load C:\\B\\", "InitialPageInfo", "SetPreAndNextDev A|"));
  EXPECT_EQ(controller->ModuleFolder(), u"C:\\B\\");
  EXPECT_EQ(devices->CurrentDevice(), 1);

  module.calls.clear();
  RequestSwitch(-1);
  EXPECT_THAT(module.calls, ElementsAre("Unload", "Load C:\\A\\", "InitialPageInfo", "SetPreAndNextDev |B"));
  EXPECT_THAT(window.events, ElementsAre("wake-up", "wake-up"));
}

// The settings page's questions, file dialogs and editors run modal loops
// that dispatch the main window's messages too; a switch carried out there
// would free the module under its own code. Steps: "+1"/"-1" a switch
// request reaches the window procedure, "open"/"end" a modal loop over the
// main window opens/ends, "own" the program's own loop takes a message,
// "drop" the window goes.
struct HeldSwitchCase {
  // Names the case in the failure message.
  const char* what;
  // Steps from the list above, taken in order.
  std::vector<std::string> steps;
  std::vector<std::string> expectedTrace;  // the steps, with wake-ups and loads between them
};

class HeldSwitchTest : public MainFrameControllerTest, public ::testing::WithParamInterface<HeldSwitchCase> {};

// Three plugged devices with A remembered, so A is current after Start. The trace is attached only
// after Start, so Start's own load stays out of it. Each step is written before it is carried out,
// so a wake-up or load that follows a step in the trace came from that step.
TEST_P(HeldSwitchTest, RequestsWaitUntilNothingOfTheModuleIsOnTheStack) {
  const HeldSwitchCase& c = GetParam();
  world.AddDevice(u"A", 1, u"C:\\A");
  world.AddDevice(u"B", 1, u"C:\\B");
  world.AddDevice(u"C", 1, u"C:\\C");
  world.RememberDevice(u"A");
  Start();
  std::vector<std::string> trace;
  module.trace = &trace;
  window.trace = &trace;
  for (const std::string& step : c.steps) {
    trace.push_back(step);
    // The lParam is the direction from the current device: +1 next, -1 previous.
    if (step == "+1" || step == "-1") Route(MSG_SWITCH_DEVICE, 0, step == "+1" ? 1 : -1);
    if (step == "open") window.modalLoopOpen = true;
    if (step == "end") {
      window.modalLoopOpen = false;
      // The flag is cleared first, so the controller sees no loop open when it is told the loop
      // ended.
      controller->OnModalLoopEnded();
    }
    if (step == "own") controller->OnOwnLoopMessage();
    if (step == "drop") controller->DropHeldRequests();
  }
  EXPECT_EQ(trace, c.expectedTrace) << c.what;
}

// Worked case "several requests", with A current: +1 moves to B, +1 to C, and -1 back to B. They
// are all held while the loop is open. The loop's end posts one wake-up, and the own loop then
// loads B, C and B in that order. In "no device", -1 from A (index 0) has nothing before it, so
// the warning and close end everything and the later +1 is never carried out.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeldSwitchTest,
    ::testing::Values(
        HeldSwitchCase{"no loop open: carried out when the own loop takes the wake-up",
                       {"+1", "own"},
                       {"+1", "wake-up", "own", "Load C:\\B\\"}},
        HeldSwitchCase{"a question open: held past its loop's messages until it has ended",
                       {"open", "+1", "own", "end", "own"},
                       {"open", "+1", "own", "end", "wake-up", "own", "Load C:\\B\\"}},
        HeldSwitchCase{"two questions in a row: the wake-up taken by the second loop is not enough",
                       {"open", "+1", "end", "open", "own", "end", "own"},
                       {"open", "+1", "end", "wake-up", "open", "own", "end", "wake-up", "own", "Load C:\\B\\"}},
        HeldSwitchCase{"several requests: carried out in the order they came",
                       {"open", "+1", "+1", "-1", "end", "own"},
                       {"open", "+1", "+1", "-1", "end", "wake-up", "own", "Load C:\\B\\", "Load C:\\C\\",
                        "Load C:\\B\\"}},
        HeldSwitchCase{"no device to switch to: the warning, the close, and nothing after them",
                       {"open", "-1", "+1", "end", "own"},
                       {"open", "-1", "+1", "end", "wake-up", "own", "warning", "close"}},
        HeldSwitchCase{"a loop that ends with nothing held asks for nothing", {"open", "end", "own"}, {"open", "end", "own"}},
        HeldSwitchCase{"the window goes: held requests go with it",
                       {"open", "-1", "+1", "drop", "end", "own"},
                       {"open", "-1", "+1", "drop", "end", "own"}}));

// A is plugged and B is not. Nothing is remembered, so Start takes A. -1 finds no plugged device
// before A, and +1 finds none after it. Each request gives a wake-up, a warning and a close, and
// the module is neither unloaded nor replaced.
TEST_F(MainFrameControllerTest, SwitchWithoutAPluggedNeighbourWarnsAndCloses) {
  world.AddDevice(u"A", 1);
  world.AddDevice(u"B", 0);
  Start();
  module.calls.clear();
  RequestSwitch(-1);
  EXPECT_THAT(window.events, ElementsAre("wake-up", "warning", "close"));
  EXPECT_THAT(module.calls, IsEmpty()) << "the shown module stays until the window goes";
  RequestSwitch(1);
  EXPECT_THAT(window.events, ElementsAre("wake-up", "warning", "close", "wake-up", "warning", "close"));
}

// The only device is unplugged, so Start warns and closes at once. There is no wake-up because no
// request was routed, and not even the opening "Unload" reaches the module.
TEST_F(MainFrameControllerTest, NoUsableDeviceAtStartWarnsAndCloses) {
  world.AddDevice(u"A", 0);
  Start();
  EXPECT_THAT(window.events, ElementsAre("warning", "close"));
  EXPECT_THAT(module.calls, IsEmpty());
}

// In debug mode the device named in the settings becomes current (Keyboard, index 1), even though
// it is unplugged and Other is remembered. Its module comes from the program folder with no unload
// before it. After switching to Other, the next neighbour is empty because Keyboard is unplugged.
// Switching back to index 1 loads the program folder again.
TEST_F(MainFrameControllerTest, DebugStartTakesTheModuleOfTheProgramsFolder) {
  world.AddDevice(u"Other", 1, u"C:\\Other");
  world.AddDevice(u"Keyboard", 0, u"C:\\Keyboard");
  world.RememberDevice(u"Other");
  Start({true, u"Keyboard"});
  // No unload first, no look at the plug state or the remembered device.
  EXPECT_THAT(module.calls, ElementsAre("Load C:\\Korvex\\", "InitialPageInfo", "SetPreAndNextDev Other|"));
  EXPECT_EQ(devices->CurrentDevice(), 1);

  module.calls.clear();
  controller->SwitchToDevice(0);
  EXPECT_THAT(module.calls, ElementsAre("Unload", "Load C:\\Other\\", "InitialPageInfo", "SetPreAndNextDev |"));
  module.calls.clear();
  controller->SwitchToDevice(1);
  EXPECT_THAT(module.calls, ElementsAre("Unload", "Load C:\\Korvex\\", "InitialPageInfo", "SetPreAndNextDev Other|"));
}

// The fake records SetPreAndNextDev whenever a module is loaded. Its absence therefore shows that
// the controller stops once InitialPageInfo fails.
TEST_F(MainFrameControllerTest, ModuleWithoutInitialPageInfoLeavesTheWindowEmpty) {
  world.AddDevice(u"A", 1, u"C:\\A");
  module.hasInitialPageInfo = false;
  Start();
  EXPECT_THAT(module.calls, ElementsAre("Unload", "Load C:\\A\\"));
}

// An empty folder would load "\\Setting.dll" from the root of the current
// drive: such a device shows nothing, even when asked for by index.
TEST_F(MainFrameControllerTest, DeviceWithoutAFolderLoadsNoModule) {
  world.AddDevice(u"A", 1);
  // Removing the Path value leaves A plugged but without a folder.
  world.registry.At(RegistryHive::LocalMachine, DeviceRegistryKey(u"A")).values.erase(u"Path");
  Start();
  EXPECT_THAT(window.events, ElementsAre("warning", "close"));
  controller->SwitchToDevice(0);
  // A direct switch to that index warns and closes just as the start did.
  EXPECT_THAT(window.events, ElementsAre("warning", "close", "warning", "close"));
  EXPECT_THAT(module.calls, IsEmpty());
  EXPECT_EQ(controller->ModuleFolder(), kProgramFolder);
}

// 0x03FF, below MAIN_FRAME_WM_USER, goes to ProcessParentDef. MAIN_FRAME_WM_USER itself reaches
// neither export. 0x0401 and 0x5402 go to ProcessFunction with their arguments, and the records
// show the numbers in decimal (1023, 1025, 21506).
TEST_F(MainFrameControllerTest, MessagesGoToTheExportOfTheirRange) {
  world.AddDevice(u"A", 1);
  Start();
  module.calls.clear();
  Route(0x03FF, 1, 2);
  Route(MAIN_FRAME_WM_USER, 1, 2);
  Route(0x0401, 3, 4);
  Route(0x5402, 5, 6);
  EXPECT_THAT(module.calls, ElementsAre("ProcessParentDef 1023", "ProcessFunction 1025 3 4",
                                        "ProcessFunction 21506 5 6"));
}

// The connect notice of the device service: the list is rebuilt, the module
// hears the neighbours and the notice with the current device's plug state,
// and the window closes when the device is gone and the module left it open.
struct DeviceChangeCase {
  // Names the case in the failure message.
  const char* what;
  // Becomes module.loadable.
  bool moduleLoaded;
  // Written as A's DevicePlug under the current user's key before the notice; nullopt leaves the
  // value absent.
  std::optional<uint32_t> devicePlug;
  // ProcessFunction's answer to the notice; 0 is read as the module having closed the page.
  int answer;
  std::vector<std::string> expectedCalls;
  bool closes;
};

class DeviceChangeTest : public MainFrameControllerTest, public ::testing::WithParamInterface<DeviceChangeCase> {};

// Only A exists at Start. B is added afterwards, so only a rebuild of the list can make B A's next
// neighbour. The notice carries wParam 1. The module receives it through ProcessFunction, with A's
// plug state as the last number.
TEST_P(DeviceChangeTest, ForwardsThePlugStateAndClosesOnlyWhenTheModuleLeftItOpen) {
  const DeviceChangeCase& c = GetParam();
  world.AddDevice(u"A", 1);
  module.loadable = c.moduleLoaded;
  module.processFunctionAnswer = c.answer;
  Start();
  if (c.devicePlug)
    world.registry.At(RegistryHive::CurrentUser, DeviceRegistryKey(u"A")).values[u"DevicePlug"] = *c.devicePlug;
  world.AddDevice(u"B", 1);
  module.calls.clear();
  Route(WM_HID_DEVICE_CHANGE, 1, 0);
  EXPECT_EQ(module.calls, c.expectedCalls) << c.what;
  EXPECT_EQ(window.events, c.closes ? std::vector<std::string>{"close"} : std::vector<std::string>{}) << c.what;
  // Proves the notice re-enumerated the devices, even when no module was loaded.
  EXPECT_EQ(devices->NextPluggedDevice(), u"B") << "the list was rebuilt";
}

// The window closes only when the plug state is 0 (or absent) and the module answered nonzero.
// With no module loaded, no export records anything and nothing closes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceChangeTest,
    ::testing::Values(
        DeviceChangeCase{"plugged", true, 1, 1, {"SetPreAndNextDev |B", "ProcessFunction 21505 1 1"}, false},
        DeviceChangeCase{"gone, module closed the page", true, 0, 0, {"SetPreAndNextDev |B", "ProcessFunction 21505 1 0"}, false},
        DeviceChangeCase{"gone, module left it", true, 0, 1, {"SetPreAndNextDev |B", "ProcessFunction 21505 1 0"}, true},
        DeviceChangeCase{"no value at all counts as gone", true, std::nullopt, 1,
                         {"SetPreAndNextDev |B", "ProcessFunction 21505 1 0"}, true},
        DeviceChangeCase{"no module: nothing to close", false, 0, 1, {}, false}));

}  // namespace

// Usbwarden.dll as a client sees it: loaded by path from the product folder,
// bound by ordinal, reporting into a window of ours; its virtual keyboard
// driven from outside by KorvexVkb.exe.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hid/usbwarden_abi.h"
#include "tests/support/program_folder.h"

namespace {

using nlohmann::json;
using Bytes = std::vector<uint8_t>;
// The message number handed to the library at start; TestWindowProc treats a message as a monitor
// record only when it carries this value, so the two must stay equal.
constexpr UINT kMonitorMessage = 0x502;

std::wstring DistFolder() { return korvex::test::FromProgramFolder(KORVEX_DIST_FROM_TESTS); }

// What the library reported to us: monitor messages on our window, input
// reports through our callback.
struct Reported {
  // Guards every field below, because the input callback runs on a library thread while the window
  // procedure and the asserts run on the test thread.
  std::mutex mutex;
  // Each entry holds the message's wParam and a copy of the record, so the asserts can read it
  // after the message has been handled.
  std::vector<std::pair<WPARAM, usbwarden::DeviceState>> monitor;
  // What the library said of each monitor record, and of an address of ours.
  std::vector<std::pair<int32_t, int32_t>> ownership;
  // Set only by the ownership test, before start; while it is null the window procedure skips the
  // ownership check, and SetUp puts it back to null.
  usbwarden::IsMonitorRecordFn isMonitorRecord = nullptr;
  // The bytes are copied during the call, since the library keeps them valid only for its
  // duration.
  std::vector<std::pair<uint32_t, Bytes>> inputs;
  // Overwritten on every callback, so it holds the thread of the latest one.
  DWORD callbackThread = 0;
};
// A global, because the window procedure and the callback are plain function pointers with no
// context argument; SetUp clears it so no test sees an earlier one's reports.
Reported reported;

// Any other message goes to DefWindowProcW; for a monitor message it records the pair and, when a
// check function is set, asks about the record just received and about a local record, expecting 1
// and 0.
LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMonitorMessage) {
    std::lock_guard lock(reported.mutex);
    // lParam carries the library's record by address; it is read here, while the message is being
    // handled, and copied at once.
    const auto* record = reinterpret_cast<const usbwarden::DeviceState*>(lParam);
    reported.monitor.emplace_back(wParam, *record);
    if (reported.isMonitorRecord) {
      // A zeroed record on this stack, an address the library cannot have sent.
      const usbwarden::DeviceState ours{};
      reported.ownership.emplace_back(reported.isMonitorRecord(record, 0), reported.isMonitorRecord(&ours, 0));
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Declared __stdcall to match USBWARDEN_CALLBACK, the convention the library calls through.
void __stdcall TestCallback(uint32_t deviceId, const uint8_t* bytes, uint32_t length) {
  std::lock_guard lock(reported.mutex);
  reported.inputs.emplace_back(deviceId, Bytes(bytes, bytes + length));
  reported.callbackThread = GetCurrentThreadId();
}

// MonitorCount and InputCount read sizes under the lock, so they can serve as PumpUntil conditions
// while reports keep arriving.
std::size_t MonitorCount() {
  std::lock_guard lock(reported.mutex);
  return reported.monitor.size();
}
std::size_t InputCount() {
  std::lock_guard lock(reported.mutex);
  return reported.inputs.size();
}

// Handles this thread's messages until `condition` holds or the deadline passes.
bool PumpUntil(const std::function<bool()>& condition, DWORD deadlineMs = 10000) {
  // GetTickCount64 does not wrap, so `end` stays above `now` for the whole wait.
  const ULONGLONG end = GetTickCount64() + deadlineMs;
  while (!condition()) {
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return false;
    // Sleeps until a message arrives or at most 20 ms pass, so a condition changed by another
    // thread without any message (an input callback) is still rechecked every 20 ms; a 300 ms
    // deadline is about 15 such waits.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(end - now, 20)),
                              QS_ALLINPUT);
    // Dispatching here is where TestWindowProc runs for the library's monitor messages; only this
    // thread's window is served.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // The condition is tested before any wait, so a condition already true returns at once without
  // pumping.
  return true;
}

// What one run of the tool left behind: its exit code and everything it wrote to stdout and
// stderr.
struct ToolRun {
  DWORD exitCode = 0;
  std::string out, err;
};

// Stops when ReadFile fails or reads nothing, which on a pipe happens once every write end is
// closed, i.e. after the child exited and our copies were closed.
std::string ReadAll(HANDLE pipe) {
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(pipe, buffer, sizeof(buffer), &read, nullptr) && read > 0) text.append(buffer, read);
  return text;
}

// Runs KorvexVkb from the product folder with `arguments`, keeping our
// window's messages flowing meanwhile unless `pump` is off.
ToolRun RunTool(const std::wstring& arguments, bool pump = true) {
  // Inheritable, so the child receives the pipes' write ends as its stdout and stderr.
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  // The pipes are read only after the tool exits, so its output has to fit in them meanwhile; 1
  // MiB is asked for stdout, 64 KiB for stderr.
  CreatePipe(&outRead, &outWrite, &inherit, 1 << 20);
  CreatePipe(&errRead, &errWrite, &inherit, 1 << 16);
  // Our read ends are kept out of the child, which would otherwise hold a read end of its own
  // pipe.
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  // STARTF_USESTDHANDLES takes all three handles, so stdin is passed on from ours.
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  // The program path is quoted because the folder may contain spaces; `arguments` is appended as
  // given.
  std::wstring commandLine = L"\"" + DistFolder() + L"\\KorvexVkb.exe\" " + arguments;
  PROCESS_INFORMATION process{};
  ToolRun run;
  // bInheritHandles must be TRUE for the write ends to reach the child, and the null environment
  // hands it this process's KORVEX_* variables set in SetUp.
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    // A failed start shows as a nonzero exit code with a message in err, so the callers' exit-code
    // asserts print why.
    run.exitCode = 0xDEAD;
    run.err = "cannot start KorvexVkb";
  } else {
    // Our copies of the write ends are closed right after the start so ReadAll reaches end of file
    // once the child exits; nulling them keeps the final loop from closing them twice.
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    outWrite = errWrite = nullptr;
    // The tool talks to the library, which reports to our window; pumping lets those monitor
    // messages be handled while we wait, and with `pump` off they stay queued.
    if (pump)
      PumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 30000);
    else
      WaitForSingleObject(process.hProcess, 30000);
    // After a 30 s timeout the process may still run, and the exit code is then STILL_ACTIVE,
    // which no caller accepts.
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    run.out = ReadAll(outRead);
    run.err = ReadAll(errRead);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  // Closes whatever is still open; after a failed start the write ends are still set here.
  for (HANDLE h : {outRead, outWrite, errRead, errWrite})
    if (h) CloseHandle(h);
  return run;
}

// PairCount 5 with usages 1 to 5 on page 0xFF00; the other five of the ten Pairs stay zero from
// `{}`. The five interfaces the virtual keyboard opens carry these usages, interface k having
// usage k+1.
usbwarden::DeviceFilter KeyboardFilter() {
  usbwarden::DeviceFilter filter{0x258A, 0x0090, 5, {}};
  for (uint32_t k = 0; k < 5; ++k) filter.Pairs[k] = {k + 1, 0xFF00};
  return filter;
}

class UsbwardenDllTest : public ::testing::Test {
 protected:
  // The results are global, so each test starts by clearing what an earlier test left.
  void SetUp() override {
    {
      std::lock_guard lock(reported.mutex);
      reported.monitor.clear();
      reported.inputs.clear();
      reported.ownership.clear();
      reported.isMonitorRecord = nullptr;
    }
    // A folder and a pipe of this test's own, so a suite running beside us is
    // not disturbed.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // Process id and tick count, for example "4120_98765432", name this test's state folder and
    // pipe.
    const std::wstring unique = std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(GetTickCount64());
    stateFolder_ = std::wstring(temp) + L"korvex-usbwarden-test-" + unique;
    // Set in this process before the library is loaded and before any tool run, so the library and
    // every KorvexVkb child find the same folder, pipe and backend; a test may change
    // KORVEX_KEYBOARD again before it starts the library.
    SetEnvironmentVariableW(L"KORVEX_VKB_STATE_DIR", stateFolder_.c_str());
    SetEnvironmentVariableW(L"KORVEX_VKB_PIPE", (L"Korvex_VirtualKeyboard_test_" + unique).c_str());
    SetEnvironmentVariableW(L"KORVEX_KEYBOARD", L"virtual");

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = TestWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"UsbwardenTestWindow";
    // Called again by every SetUp; the class stays registered from the first call, and
    // CreateWindowExW still finds it.
    RegisterClassW(&windowClass);
    // A message-only window created on the test thread, so its messages are dispatched only where
    // this thread pumps or waits.
    window_ = CreateWindowExW(0, L"UsbwardenTestWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);

    // Loaded anew for each test and freed in TearDown, so each test meets the library freshly
    // initialised once its load count returns to zero.
    library_ = LoadLibraryW((DistFolder() + L"\\Usbwarden.dll").c_str());
    ASSERT_NE(library_, nullptr) << "Usbwarden.dll in the product folder";
    // Every operation is bound by ordinal, the only way the library exports them.
    Bind(start_, usbwarden::kStartMonitoring);
    Bind(stop_, usbwarden::kStopMonitoring);
    Bind(setFilter_, usbwarden::kSetDeviceFilter);
    Bind(setCallback_, usbwarden::kSetInputCallback);
    Bind(write_, usbwarden::kWriteReport);
    Bind(read_, usbwarden::kReadReport);
    Bind(isMonitorRecord_, usbwarden::kIsMonitorRecord);
    // A fatal assert here skips the test body but TearDown still runs, which is why TearDown
    // checks each handle before using it.
    ASSERT_TRUE(start_ && stop_ && setFilter_ && setCallback_ && write_ && read_ && isMonitorRecord_);
  }

  void TearDown() override {
    if (library_) {
      // The session is stopped before the module is released, so no monitoring outlives the test.
      if (stop_) stop_(0);
      FreeLibrary(library_);
    }
    if (window_) DestroyWindow(window_);
    // Deletes state.json and log.json and then the folder; RemoveDirectoryW fails if any other
    // file is left in it.
    RemoveStateFolder(stateFolder_);
  }

  template <typename Function>
  void Bind(Function& function, usbwarden::Ordinal ordinal) {
    // MAKEINTRESOURCEA puts the ordinal in the low word of the name pointer, which makes
    // GetProcAddress look it up by ordinal.
    const FARPROC address = GetProcAddress(library_, MAKEINTRESOURCEA(static_cast<WORD>(ordinal)));
    // Converting through a plain function-pointer type moves between function pointer types; an
    // ordinal not exported leaves `function` null, which SetUp asserts against.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
  }

  static void RemoveStateFolder(const std::wstring& folder) {
    for (const wchar_t* name : {L"\\state.json", L"\\log.json"}) DeleteFileW((folder + name).c_str());
    RemoveDirectoryW(folder.c_str());
  }

  // The filter and callback are handed over before start; the result is start's, nonzero on
  // success.
  int32_t StartVirtualKeyboard() {
    const usbwarden::DeviceFilter filter = KeyboardFilter();
    setFilter_(&filter, 0);
    setCallback_(&TestCallback, 0);
    return start_(reinterpret_cast<usbwarden::WindowHandle>(window_), kMonitorMessage, 0);
  }

  // Monitor and Inputs return copies taken under the lock, so the asserts read a fixed snapshot
  // while the library may still add to the lists.
  std::vector<std::pair<WPARAM, usbwarden::DeviceState>> Monitor() {
    std::lock_guard lock(reported.mutex);
    return reported.monitor;
  }
  std::vector<std::pair<uint32_t, Bytes>> Inputs() {
    std::lock_guard lock(reported.mutex);
    return reported.inputs;
  }

  std::wstring stateFolder_;
  HWND window_ = nullptr;
  HMODULE library_ = nullptr;
  usbwarden::StartMonitoringFn start_ = nullptr;
  usbwarden::StopMonitoringFn stop_ = nullptr;
  usbwarden::SetDeviceFilterFn setFilter_ = nullptr;
  usbwarden::SetInputCallbackFn setCallback_ = nullptr;
  usbwarden::WriteReportFn write_ = nullptr;
  usbwarden::ReadReportFn read_ = nullptr;
  usbwarden::IsMonitorRecordFn isMonitorRecord_ = nullptr;
};

// Lookup by name fails, and ordinals 1 and 6, skipped by the Ordinal enum, are not exported
// either.
TEST_F(UsbwardenDllTest, ExportsTheOperationsByOrdinalOnly) {
  EXPECT_EQ(GetProcAddress(library_, "UsbwardenStartMonitoring"), nullptr);
  EXPECT_EQ(GetProcAddress(library_, MAKEINTRESOURCEA(1)), nullptr);
  EXPECT_EQ(GetProcAddress(library_, MAKEINTRESOURCEA(6)), nullptr);
}

TEST_F(UsbwardenDllTest, VirtualKeyboardServesTheClientAndKorvexVkb) {
  ASSERT_NE(StartVirtualKeyboard(), 0);
  // One open record per filter pair, so five records mean every interface is open.
  ASSERT_TRUE(PumpUntil([] { return MonitorCount() >= 5; })) << "five interfaces open";
  auto monitor = Monitor();
  for (uint32_t k = 0; k < 5; ++k) {
    // wParam 1 is kMonitorEventWParam; usage sits in bits 16..31 of UsageWord and the page in bits
    // 0..15 of UsagePage.
    EXPECT_EQ(monitor[k].first, 1u);
    EXPECT_EQ(monitor[k].second.State, 1u);
    EXPECT_EQ(monitor[k].second.UsageWord >> 16, k + 1);
    EXPECT_EQ(monitor[k].second.UsagePage & 0xFFFF, 0xFF00u);
  }
  // The interface with usage 2 takes commands; the low 16 bits of its DeviceID address it in
  // writes and reads.
  const uint32_t commandInterface = monitor[1].second.DeviceID & 0xFFFF;

  // The version query and its reply.
  Bytes report = {0x07, 0x80, 0, 0, 0, 0, 0, 0};
  // The reply to a written report is read back from the same interface into the same buffer.
  ASSERT_NE(write_(commandInterface, report.data(), 8, 0), 0);
  ASSERT_NE(read_(commandInterface, report.data(), 8, 0), 0);
  EXPECT_EQ(report, (Bytes{0x07, 0x80, 0x01, 0x00, 0, 0, 0, 0}));

  // A lighting report is kept.
  const Bytes lighting = {0x0A, 0x0A, 0x03, 0x04, 0x01, 0x02, 0, 0};
  ASSERT_NE(write_(commandInterface, lighting.data(), 8, 0), 0);
  // 0x7777 was never reported, so the write returns 0.
  EXPECT_EQ(write_(0x7777, lighting.data(), 8, 0), 0) << "unknown identifier";
  ToolRun state = RunTool(L"state");
  ASSERT_EQ(state.exitCode, 0u) << state.err;
  // Effect 3 and brightness 4 are the third and fourth bytes of the lighting report written above.
  const json parsed = json::parse(state.out);
  EXPECT_EQ(parsed["lighting"]["effect"], 3);
  EXPECT_EQ(parsed["lighting"]["brightness"], 4);
  EXPECT_EQ(parsed["plugged"], true);

  // Reports the keyboard sends arrive through the callback, on a thread of the library.
  ToolRun input = RunTool(L"input AB CD EF");
  ASSERT_EQ(input.exitCode, 0u) << input.err;
  ASSERT_TRUE(PumpUntil([] { return InputCount() >= 1; }));
  // Choosing profile 2 makes the keyboard send an eight-byte report on the command interface, the
  // second callback.
  ToolRun profile = RunTool(L"profile 2");
  ASSERT_EQ(profile.exitCode, 0u) << profile.err;
  ASSERT_TRUE(PumpUntil([] { return InputCount() >= 2; }));
  const auto inputs = Inputs();
  EXPECT_EQ(inputs[0], (std::pair<uint32_t, Bytes>{commandInterface, {0xAB, 0xCD, 0xEF}}));
  EXPECT_EQ(inputs[1], (std::pair<uint32_t, Bytes>{commandInterface, {0x0D, 0x03, 0x02, 0, 0, 0, 0, 0}}));
  {
    std::lock_guard lock(reported.mutex);
    // The callback ran on a thread other than the test thread.
    EXPECT_NE(reported.callbackThread, GetCurrentThreadId());
  }

  // Unplugging and plugging close and open the five interfaces.
  ToolRun unplug = RunTool(L"unplug");
  ASSERT_EQ(unplug.exitCode, 0u) << unplug.err;
  // Unplugging brings five close records (10 in all), plugging five open records (15); records
  // 5..9 must read State 0 and 10..14 State 1.
  ASSERT_TRUE(PumpUntil([] { return MonitorCount() >= 10; }));
  // The write is refused while the keyboard is unplugged.
  EXPECT_EQ(write_(commandInterface, lighting.data(), 8, 0), 0) << "unplugged";
  ToolRun plug = RunTool(L"plug");
  ASSERT_EQ(plug.exitCode, 0u) << plug.err;
  ASSERT_TRUE(PumpUntil([] { return MonitorCount() >= 15; }));
  monitor = Monitor();
  for (std::size_t k = 5; k < 10; ++k) EXPECT_EQ(monitor[k].second.State, 0u);
  for (std::size_t k = 10; k < 15; ++k) EXPECT_EQ(monitor[k].second.State, 1u);

  // The log lists what was written, in order.
  ToolRun log = RunTool(L"log");
  ASSERT_EQ(log.exitCode, 0u) << log.err;
  const json entries = json::parse(log.out);
  // Exactly two entries, the version query and the lighting report: the refused write to 0x7777
  // and the write made while unplugged are not logged.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["bytes"], json(Bytes{0x07, 0x80, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(entries[1]["usage"], 2);
  EXPECT_EQ(entries[1]["bytes"], json(lighting));

  ToolRun bad = RunTool(L"profile 7");
  // An out-of-range profile exits with 2 and writes nothing to stdout; the only newline in stderr
  // is its last character, so the message is one line.
  EXPECT_EQ(bad.exitCode, 2u);
  EXPECT_TRUE(bad.out.empty());
  EXPECT_EQ(bad.err.find('\n'), bad.err.size() - 1) << "one line: " << bad.err;

  // Stopped: the tool works on the stored keyboard.
  stop_(0);
  ToolRun stored = RunTool(L"state");
  ASSERT_EQ(stored.exitCode, 0u) << stored.err;
  EXPECT_EQ(json::parse(stored.out)["lighting"]["effect"], 3);
  EXPECT_EQ(json::parse(stored.out)["profile"], 2);
  ToolRun storedLog = RunTool(L"log");
  ASSERT_EQ(storedLog.exitCode, 0u) << storedLog.err;
  EXPECT_EQ(json::parse(storedLog.out).size(), 2u);
  ToolRun press = RunTool(L"press 37");
  EXPECT_EQ(press.exitCode, 1u);
  EXPECT_NE(press.err.find("no virtual keyboard is running"), std::string::npos) << press.err;
}

// Nothing is pumped here, so all five records were delivered to the window during the start call
// itself.
TEST_F(UsbwardenDllTest, StartReturnsWithTheInterfacesPresentReported) {
  ASSERT_NE(StartVirtualKeyboard(), 0);
  // Not one message handled by us outside the start itself.
  EXPECT_EQ(MonitorCount(), 5u);
}

// With the tool run unpumped, the five close records stay queued, and stop must hand them to the
// window before it returns: the count goes from 5 to 10.
TEST_F(UsbwardenDllTest, StopHandsOutTheEventsStillQueued) {
  ASSERT_NE(StartVirtualKeyboard(), 0);
  // The keyboard goes while our thread handles nothing: its five close
  // events wait in the library's queue.
  ToolRun unplug = RunTool(L"unplug", /*pump=*/false);
  ASSERT_EQ(unplug.exitCode, 0u) << unplug.err;
  ASSERT_EQ(MonitorCount(), 5u);

  stop_(0);

  const auto monitor = Monitor();
  ASSERT_EQ(monitor.size(), 10u) << "the close events reached the window before stop returned";
  for (std::size_t k = 5; k < 10; ++k) EXPECT_EQ(monitor[k].second.State, 0u);
}

// The check function is set before start so each of the five records handled during start is also
// checked; the lock stays held to the end, since no more messages are handled.
TEST_F(UsbwardenDllTest, VouchesOnlyForTheRecordItIsSending) {
  reported.isMonitorRecord = isMonitorRecord_;
  ASSERT_NE(StartVirtualKeyboard(), 0);
  std::lock_guard lock(reported.mutex);
  ASSERT_EQ(reported.ownership.size(), 5u);
  for (const auto& [record, other] : reported.ownership) {
    EXPECT_EQ(record, 1) << "the record of the message being handled";
    EXPECT_EQ(other, 0) << "an address the library never sent";
  }
  // A null record is never one being sent.
  EXPECT_EQ(isMonitorRecord_(nullptr, 0), 0);
}

// With KORVEX_KEYBOARD removed, start still succeeds, yet no interface is reported within 300 ms
// and a write to 0x0102 fails.
TEST_F(UsbwardenDllTest, WithoutAChoiceTheUsbBackendRunsAndFindsNoKeyboardUnderWine) {
  SetEnvironmentVariableW(L"KORVEX_KEYBOARD", nullptr);
  ASSERT_NE(StartVirtualKeyboard(), 0);
  EXPECT_FALSE(PumpUntil([] { return MonitorCount() > 0; }, 300));
  const Bytes query = {0x07, 0x80, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(write_(0x0102, query.data(), 8, 0), 0);
}

// A backend name the library does not know makes start return 0.
TEST_F(UsbwardenDllTest, AnUnknownBackendNameFailsTheStart) {
  SetEnvironmentVariableW(L"KORVEX_KEYBOARD", L"bluetooth");
  EXPECT_EQ(StartVirtualKeyboard(), 0);
}

}  // namespace

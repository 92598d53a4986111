// Which WM_HID_MONITOR messages reach the transport: only records sent by
// another thread of this process, still waiting, that the library owns (or
// that can be read, when the library cannot tell); and the service window
// hands them on when it stands in for the transport's window.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "service/hid_messages.h"
#include "service/win/hid_wnd.h"
#include "service/win/monitor_message_gate.h"
#include "tests/support/temp_folder.h"

namespace {

using usbwarden::DeviceState;

// Handles this thread's messages until `done` holds (at most 10 s).
template <typename Done>
bool PumpUntil(Done done) {
  const ULONGLONG deadline = GetTickCount64() + 10000;
  while (!done()) {
    if (GetTickCount64() >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  return true;
}

// Sends the monitor message from a thread of its own, as the HID library
// does, while this thread handles sent messages only (what the window posts
// meanwhile stays in the queue).
void SendFromAnotherThread(HWND window, WPARAM wParam, LPARAM lParam) {
  std::atomic<bool> sent{false};
  std::thread sender([&] {
    SendMessageW(window, WM_HID_MONITOR, wParam, lParam);
    sent = true;
  });
  const ULONGLONG deadline = GetTickCount64() + 10000;
  while (!sent && GetTickCount64() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_SENDMESSAGE);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  sender.join();
}

// A window that asks the gate about every WM_HID_MONITOR it receives.
class GateWindow final : public korvex::CWindow {
 public:
  explicit GateWindow(const CMonitorMessageGate& gate) : gate_(gate) {}
  std::vector<std::optional<DeviceState>> admitted;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_HID_MONITOR) admitted.push_back(gate_.Admit(wParam, lParam));
    return CWindow::WindowProc(message, wParam, lParam);
  }

 private:
  const CMonitorMessageGate& gate_;
};

const DeviceState kRecord{1, 0x0102, 2u << 16, 0xFF00};
// An address no process maps: reading it would crash.
const LPARAM kGarbage = 0x10;

struct GateCase {
  const char* name;
  std::optional<bool> libraryOwnsRecord;  // none: the library cannot tell
  bool fromAnotherThread;
  WPARAM wParam;
  bool garbagePointer;
  bool admitted;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

const GateCase kGateCases[] = {
    {"SentRecordTheLibraryOwns", true, true, 1, false, true},
    {"SentRecordTheLibraryDoesNotOwn", false, true, 1, false, false},
    {"SentGarbageTheLibraryDoesNotOwn", false, true, 1, true, false},
    {"SentReadableRecordLibraryCannotTell", std::nullopt, true, 1, false, true},
    {"SentGarbageLibraryCannotTell", std::nullopt, true, 1, true, false},
    {"SentFromTheWindowsOwnThread", true, false, 1, false, false},
    {"SentWithAnotherWParam", true, true, 0, false, false},
};

class MonitorGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(MonitorGateTest, AdmitsOnlyRecordsSentByTheLibrary) {
  const GateCase& c = GetParam();
  DeviceState record = kRecord;
  const LPARAM lParam = c.garbagePointer ? kGarbage : reinterpret_cast<LPARAM>(&record);
  CMonitorMessageGate gate([&](const void*) { return c.libraryOwnsRecord; });
  GateWindow window(gate);
  ASSERT_TRUE(window.Create(korvex::WindowClassParams{}, 0, L"", WS_POPUP, RECT{1, 1, 2, 2}, nullptr));

  if (c.fromAnotherThread)
    SendFromAnotherThread(window.Handle(), c.wParam, lParam);
  else
    SendMessageW(window.Handle(), WM_HID_MONITOR, c.wParam, lParam);

  ASSERT_EQ(window.admitted.size(), 1u);
  ASSERT_EQ(window.admitted[0].has_value(), c.admitted);
  if (c.admitted) {
    EXPECT_EQ(window.admitted[0]->DeviceID, kRecord.DeviceID);
    EXPECT_EQ(window.admitted[0]->UsageWord, kRecord.UsageWord);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MonitorGateTest, ::testing::ValuesIn(kGateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MonitorGatePostTest, APostedRecordIsNeverRead) {
  CMonitorMessageGate gate([](const void*) { return std::optional<bool>(true); });
  GateWindow window(gate);
  ASSERT_TRUE(window.Create(korvex::WindowClassParams{}, 0, L"", WS_POPUP, RECT{1, 1, 2, 2}, nullptr));
  ASSERT_TRUE(PostMessageW(window.Handle(), WM_HID_MONITOR, 1, kGarbage));
  ASSERT_TRUE(PumpUntil([&] { return !window.admitted.empty(); }));
  EXPECT_FALSE(window.admitted[0].has_value());
}

// When the transport's own window is missing, the library reports to the
// service window; it must hand the record on like the transport's window.
TEST(ServiceWindowMonitorTest, HandsTheLibrarysRecordsToTheTransport) {
  korvex::testing::TempFolder temp;
  std::filesystem::create_directories(temp.Path() / "data");
  // No HID library in the program folder: it cannot vouch for records, and
  // the checked copy is used.
  CHidWnd service(temp.Path() / "program\\", temp.Path() / "data\\");
  ASSERT_TRUE(service.CreateServiceWindow());
  MSG stale;
  while (PeekMessageW(&stale, service.Handle(), WM_HID_DEVICE_CHANGE, WM_HID_DEVICE_CHANGE, PM_REMOVE)) {
  }

  DeviceState record = kRecord;
  SendFromAnotherThread(service.Handle(), 1, reinterpret_cast<LPARAM>(&record));

  MSG change{};
  ASSERT_TRUE(PeekMessageW(&change, service.Handle(), WM_HID_DEVICE_CHANGE, WM_HID_DEVICE_CHANGE, PM_REMOVE))
      << "the transport did not hear of the opened interface";
  EXPECT_EQ(change.lParam, 1);
  EXPECT_TRUE(service.DestroyWindow());
}

}  // namespace

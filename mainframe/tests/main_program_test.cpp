// Korvex.exe under Wine, started from a scratch product folder with devices
// registered for each test. Each device's folder holds the stand-in settings
// module, whose call log tells what the main program did.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mainframe/tests/program_under_test.h"
#include "settings/tests/test_skin.h"
#include "settings/tests/wine_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace mainframe_test;
namespace fs = std::filesystem;

constexpr UINT MSG_SWITCH_DEVICE = 0x5400;
constexpr UINT WM_HID_DEVICE_CHANGE = 0x5401;
constexpr UINT WM_HID_APPLY_PROFILE = 0x0650;
constexpr UINT PARENT_DEF_PROBE = 0x03FF;  // the stand-in module logs ProcessParentDef for it
constexpr wchar_t kMainWindow[] = L"Korvex";
constexpr wchar_t kWarningWindow[] = L"RavikWaning";
constexpr wchar_t kPageQuestion[] = L"Strelna_Warning";
constexpr wchar_t kDevices[] = L"Software\\Korvex";
constexpr int kMaskWidth = 400, kMaskHeight = 300;
constexpr int kWarningWidth = 280, kWarningHeight = 160;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A press or release of a mouse button where the pointer is.
void SendMouseButton(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(INPUT));
}

// What the thread of `window` holds: the mouse capture and the focus.
GUITHREADINFO ThreadState(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}

bool CursorAt(POINT point) {
  POINT cursor;
  return GetCursorPos(&cursor) && cursor.x == point.x && cursor.y == point.y;
}

// A left click on `button` (another process's window) as a user gives it,
// each step once the one before has arrived: the pointer comes onto the
// button from above it (the button then holds the capture for its hover
// look), the left button goes down and, once the button has taken the
// press, up again. False when a step did not arrive.
bool ClickButton(HWND button) {
  RECT rect;
  GetWindowRect(button, &rect);
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  const POINT above{centre.x, rect.top - 30};
  SetCursorPos(above.x, above.y);
  if (!WaitUntil([&] { return CursorAt(above) && ThreadState(button).hwndCapture != button; })) return false;
  SetCursorPos(centre.x, centre.y);
  if (!WaitUntil([&] { return CursorAt(centre) && ThreadState(button).hwndCapture == button; })) return false;
  SendMouseButton(MOUSEEVENTF_LEFTDOWN);
  const bool pressed = WaitUntil([&] { return ThreadState(button).hwndFocus == button; });
  SendMouseButton(MOUSEEVENTF_LEFTUP);
  return pressed;
}

// The prefix's data folder (%APPDATA%\\Korvex) moved aside while a real
// settings page writes its own, and put back afterwards.
class CSetAsideDataFolder {
 public:
  CSetAsideDataFolder()
      : data_(RoamingAppData() / "Korvex"),
        saved_(RoamingAppData() / ("Korvex.mainframe-test-" + std::to_string(GetCurrentProcessId()))) {
    if (fs::exists(data_)) fs::rename(data_, saved_);
  }
  ~CSetAsideDataFolder() {
    std::error_code ignored;
    fs::remove_all(data_, ignored);
    if (fs::exists(saved_)) fs::rename(saved_, data_, ignored);
  }
  CSetAsideDataFolder(const CSetAsideDataFolder&) = delete;
  CSetAsideDataFolder& operator=(const CSetAsideDataFolder&) = delete;

 private:
  fs::path data_, saved_;
};

// A hidden top-level window of this process under a name the settings page
// looks for (the device service's, the tray program's); it writes down the
// messages posted to it from the private range on.
class CStandInWindow {
 public:
  explicit CStandInWindow(const wchar_t* name) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &CStandInWindow::Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KorvexMainframeTestStandIn";
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, windowClass.lpszClassName, name, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~CStandInWindow() { DestroyWindow(window_); }
  CStandInWindow(const CStandInWindow&) = delete;
  CStandInWindow& operator=(const CStandInWindow&) = delete;

  std::vector<MSG> received;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CStandInWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message >= WM_USER) {
      MSG msg{};
      msg.hwnd = window;
      msg.message = message;
      msg.wParam = wParam;
      msg.lParam = lParam;
      self->received.push_back(msg);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND window_ = nullptr;
};

// Handles what was sent or posted to this process's windows.
void PumpOwnMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

class MainProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machineDevices_ = std::make_unique<CSetAsideKey>(HKEY_LOCAL_MACHINE, kDevices);
    userValues_ = std::make_unique<CSetAsideKey>(HKEY_CURRENT_USER, kDevices);
    product_ = temp_.Sub("product");
    fs::copy_file(KORVEX_MAIN_PROGRAM, product_ / "Korvex.exe");
    WriteFrameSkin(false, L"");
    fs::create_directories(product_ / "skins");
    WriteBmp(product_ / "skins" / "mask.bmp", kMaskWidth, kMaskHeight, RGB(20, 20, 30));
    fs::create_directories(product_ / "FrameSkins" / "Warn");
    WriteBmp(product_ / "FrameSkins" / "Warn" / "warn.bmp", kWarningWidth, kWarningHeight, RGB(40, 40, 60));
    WriteText(product_ / "FrameButtons.xml",
              "<FrameButtons><WARN_DLG><BUTTON_OK_3>0,100,120,80,24,,FALSE</BUTTON_OK_3>"
              "<TEXT_TITLE>0,20,20,240,30,,FALSE</TEXT_TITLE></WARN_DLG></FrameButtons>");
    WriteText(product_ / "strings.xml",
              "<Strings><GLOBAL><FONT>Tahoma</FONT><SIZE>16</SIZE></GLOBAL><WARN_DLG><BUTTON_OK_3>OK</BUTTON_OK_3>"
              "<TEXT_TITLE>No device to show</TEXT_TITLE></WARN_DLG></Strings>");
    log_ = temp_ / "calls.log";
    SetEnvironmentVariableW(L"KORVEX_STUB_LOG", log_.c_str());
    SetEnvironmentVariableW(L"KORVEX_STUB_DEVICE_CHANGE_ANSWER", nullptr);
  }

  void TearDown() override {
    programs_.clear();
    for (const fs::path& folder : dataFolders_) fs::remove_all(folder);
    userValues_.reset();
    machineDevices_.reset();
  }

  void WriteFrameSkin(bool debug, const std::wstring& debugName) {
    WriteText(product_ / "FrameSkins.xml",
              "<FrameSkins><BASE><BK_MASK>mask.bmp</BK_MASK></BASE><DEBUG><DEBUG>" + std::string(debug ? "1" : "0") +
                  "</DEBUG><DEBUG_NAME>" + Narrow(debugName) +
                  "</DEBUG_NAME></DEBUG><WARN_0><MAIN_NORMAL>warn.bmp</MAIN_NORMAL><MAIN_OVER>warn.bmp</MAIN_OVER>"
                  "<MAIN_DOWN>warn.bmp</MAIN_DOWN></WARN_0></FrameSkins>");
  }

  // Registers a device whose folder (named like the device) holds a
  // stand-in module, with [Setting] Plug in its own config.ini when given.
  void AddDevice(const std::wstring& name, std::optional<int> plug, const fs::path& module = KORVEX_STUB_MODULE) {
    const fs::path folder = DeviceFolder(name);
    fs::copy_file(module, folder / "Setting.dll");
    // The warning dialog takes its pictures from the current device's folder.
    fs::copy(product_ / "FrameSkins", folder / "FrameSkins", fs::copy_options::recursive);
    const std::wstring key = std::wstring(kDevices) + L"\\" + name;
    SetRegistryString(HKEY_LOCAL_MACHINE, key, L"Path", folder.wstring());
    SetRegistryString(HKEY_LOCAL_MACHINE, key, L"Dll", L"Setting.dll");
    SetRegistryString(HKEY_LOCAL_MACHINE, key, L"Name", name);
    const fs::path data = RoamingAppData() / "Korvex" / name;
    dataFolders_.push_back(data);
    fs::remove_all(data);
    if (plug) {
      fs::create_directories(data);
      WriteText(data / "config.ini", "[Setting]\r\nPlug=" + std::to_string(*plug) + "\r\n");
    }
  }
  fs::path DeviceFolder(const std::wstring& name) { return temp_.Sub(fs::path("devices") / name); }
  void Remember(const std::wstring& name) {
    SetRegistryString(HKEY_CURRENT_USER, kDevices, L"ExitDeviceName", name);
  }

  CProgram& Start() {
    programs_.push_back(std::make_unique<CProgram>(product_ / "Korvex.exe", product_));
    EXPECT_TRUE(programs_.back()->Started());
    return *programs_.back();
  }
  // Starts the program and waits for its main window.
  HWND StartShown(CProgram*& program) {
    program = &Start();
    HWND window = program->WaitForWindow(kMainWindow);
    EXPECT_NE(window, nullptr) << "no main window";
    return window;
  }

  std::vector<std::string> Log() const { return ReadLines(log_); }
  // Waits until the log holds `expected` in this order (other lines may
  // come between), starting at line `from`; returns the line after the last.
  size_t WaitForCalls(const std::vector<std::string>& expected, size_t from = 0) {
    size_t end = from;
    const bool found = WaitUntil([&] {
      const std::vector<std::string> lines = Log();
      size_t at = from;
      for (const std::string& line : expected) {
        auto it = std::find(lines.begin() + std::min(at, lines.size()), lines.end(), line);
        if (it == lines.end()) return false;
        at = static_cast<size_t>(it - lines.begin()) + 1;
      }
      end = at;
      return true;
    });
    EXPECT_TRUE(found) << "calls not seen in order: " << ::testing::PrintToString(expected)
                       << "\nlog: " << ::testing::PrintToString(Log());
    return end;
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = Log();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  korvex::testing::TempFolder temp_{"korvex-mainframe"};
  fs::path product_;
  fs::path log_;

 private:
  std::unique_ptr<CSetAsideKey> machineDevices_;
  std::unique_ptr<CSetAsideKey> userValues_;
  std::vector<std::unique_ptr<CProgram>> programs_;
  std::vector<fs::path> dataFolders_;
};

TEST_F(MainProgramTest, SecondCopyEndsAtOnceWithoutAWindow) {
  AddDevice(L"DevA", 1);
  CProgram* first = nullptr;
  ASSERT_TRUE(StartShown(first));
  WaitForCalls({"DevA attach", "DevA InitialPageInfo Korvex"});

  CProgram& second = Start();
  ASSERT_TRUE(second.WaitForExit());
  EXPECT_EQ(second.ExitCode(), 0u);
  EXPECT_TRUE(first->Running());
  const std::vector<std::string> lines = Log();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "DevA attach"), 1) << "the second copy loaded no module";
}

TEST_F(MainProgramTest, WindowTakesTheMaskPicturesSizeAndTheNameTheServiceLooksFor) {
  AddDevice(L"DevA", 1);
  CProgram* program = nullptr;
  HWND window = StartShown(program);
  ASSERT_TRUE(window);
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.right - rect.left, kMaskWidth);
  EXPECT_EQ(rect.bottom - rect.top, kMaskHeight);
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_EQ(FindWindowW(nullptr, kMainWindow), window);
}

TEST_F(MainProgramTest, EscapeAndEnterLeaveTheWindowOpenAfterTheModuleSawThem) {
  AddDevice(L"DevA", 1);
  CProgram* program = nullptr;
  HWND window = StartShown(program);
  ASSERT_TRUE(window);
  PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
  // A message after the keys shows they were handled before it.
  PostMessageW(window, WM_USER + 1, 7, 8);
  WaitForCalls({"DevA DllPreTranslateMessage keydown 27", "DevA DllPreTranslateMessage keydown 13",
                "DevA ProcessFunction 1025 7 8"});
  EXPECT_TRUE(program->Running());
  EXPECT_EQ(program->FindWindowNamed(kMainWindow), window);

  // Closing the window ends the program, so the check above could have failed.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program->WaitForExit());
}

TEST_F(MainProgramTest, SwitchRequestsMoveBetweenPluggedDevicesAndTheLastIsRemembered) {
  AddDevice(L"DevA", 1);
  AddDevice(L"DevB", 1);
  Remember(L"DevA");
  CProgram* program = nullptr;
  HWND window = StartShown(program);
  ASSERT_TRUE(window);
  size_t at = WaitForCalls({"DevA attach", "DevA InitialPageInfo Korvex", "DevA SetPreAndNextDev |DevB"});

  PostMessageW(window, MSG_SWITCH_DEVICE, 0, 1);
  at = WaitForCalls({"DevA UnIntialPageInfo", "DevA detach", "DevB attach", "DevB InitialPageInfo Korvex",
                     "DevB SetPreAndNextDev DevA|"},
                    at);
  PostMessageW(window, MSG_SWITCH_DEVICE, 0, -1);
  at = WaitForCalls({"DevB UnIntialPageInfo", "DevB detach", "DevA attach", "DevA SetPreAndNextDev |DevB"}, at);
  PostMessageW(window, MSG_SWITCH_DEVICE, 0, 1);
  at = WaitForCalls({"DevA detach", "DevB attach", "DevB SetPreAndNextDev DevA|"}, at);

  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program->WaitForExit());
  WaitForCalls({"DevB UnIntialPageInfo", "DevB detach"}, at);
  EXPECT_EQ(RegistryString(HKEY_CURRENT_USER, kDevices, L"ExitDeviceName"), L"DevB");
}

TEST_F(MainProgramTest, SwitchWithoutAPluggedNeighbourWarnsThenEnds) {
  AddDevice(L"DevA", 1);
  AddDevice(L"DevB", 0);
  CProgram* program = nullptr;
  HWND window = StartShown(program);
  ASSERT_TRUE(window);
  WaitForCalls({"DevA SetPreAndNextDev |"});

  PostMessageW(window, MSG_SWITCH_DEVICE, 0, 1);
  HWND warning = program->WaitForWindow(kWarningWindow);
  ASSERT_TRUE(warning);
  RECT rect, owner;
  GetWindowRect(warning, &rect);
  GetWindowRect(window, &owner);
  EXPECT_EQ(rect.right - rect.left, kWarningWidth);
  EXPECT_EQ(rect.bottom - rect.top, kWarningHeight);
  EXPECT_NEAR((rect.left + rect.right) / 2, (owner.left + owner.right) / 2, 1) << "centred over the main window";
  EXPECT_NEAR((rect.top + rect.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
  EXPECT_FALSE(IsWindowEnabled(window)) << "modal over the main window";
  EXPECT_TRUE(program->Running());

  PostMessageW(warning, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(program->WaitForExit());
  EXPECT_FALSE(Logged("DevB attach"));
  EXPECT_EQ(RegistryString(HKEY_CURRENT_USER, kDevices, L"ExitDeviceName"), L"DevA");
}

TEST_F(MainProgramTest, NoDeviceRegisteredShowsTheWarningAndEnds) {
  CProgram& program = Start();
  HWND warning = program.WaitForWindow(kWarningWindow);
  ASSERT_TRUE(warning);
  // The main window is not shown yet: the warning sits in the middle of the screen's work area.
  RECT area, placed;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  GetWindowRect(warning, &placed);
  EXPECT_EQ(placed.right - placed.left, kWarningWidth);
  EXPECT_NEAR((placed.left + placed.right) / 2, (area.left + area.right) / 2, 1);
  EXPECT_NEAR((placed.top + placed.bottom) / 2, (area.top + area.bottom) / 2, 1);
  // The answer button, then the label.
  HWND button = GetWindow(warning, GW_CHILD);
  ASSERT_TRUE(button);
  ASSERT_TRUE(GetWindow(button, GW_HWNDNEXT)) << "the label";
  RECT rect;
  GetWindowRect(button, &rect);
  EXPECT_EQ(rect.right - rect.left, 80);
  EXPECT_EQ(rect.bottom - rect.top, 24);
  EXPECT_TRUE(ClickButton(button));
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_TRUE(Log().empty()) << "no module was loaded";
  EXPECT_EQ(RegistryString(HKEY_CURRENT_USER, kDevices, L"ExitDeviceName"), L"");
}

TEST_F(MainProgramTest, MessagesReachTheExportOfTheirRange) {
  AddDevice(L"DevA", 1);
  CProgram* program = nullptr;
  HWND window = StartShown(program);
  ASSERT_TRUE(window);
  PostMessageW(window, PARENT_DEF_PROBE, 1, 2);
  PostMessageW(window, WM_USER, 3, 4);
  PostMessageW(window, WM_USER + 1, 5, 6);
  WaitForCalls({"DevA ProcessParentDef 1023 1 2", "DevA ProcessFunction 1025 5 6"});
  const std::vector<std::string> lines = Log();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find(" 1024 3 4") != std::string::npos; }),
            0)
      << "WM_USER reaches neither export";
}

TEST_F(MainProgramTest, DeviceChangeNoticeGoesToTheModuleWithThePlugState) {
  AddDevice(L"DevA", 1);
  SetEnvironmentVariableW(L"KORVEX_STUB_DEVICE_CHANGE_ANSWER", L"1");
  const std::wstring userKey = std::wstring(kDevices) + L"\\DevA";
  SetRegistryDword(HKEY_CURRENT_USER, userKey, L"DevicePlug", 1);
  CProgram* program = nullptr;
  HWND window = StartShown(program);
  ASSERT_TRUE(window);
  size_t at = WaitForCalls({"DevA SetPreAndNextDev |"});

  // Connected: the module hears it; the answer 1 does not close a plugged device.
  AddDevice(L"DevB", 1);
  PostMessageW(window, WM_HID_DEVICE_CHANGE, 1, 0);
  at = WaitForCalls({"DevA SetPreAndNextDev |DevB", "DevA ProcessFunction 21505 1 1"}, at);
  PostMessageW(window, WM_USER + 1, 0, 0);
  at = WaitForCalls({"DevA ProcessFunction 1025 0 0"}, at);
  EXPECT_TRUE(program->Running());

  // Gone, and the module left it to the host: the window closes.
  SetRegistryDword(HKEY_CURRENT_USER, userKey, L"DevicePlug", 0);
  PostMessageW(window, WM_HID_DEVICE_CHANGE, 0, 0);
  WaitForCalls({"DevA ProcessFunction 21505 0 0"}, at);
  EXPECT_TRUE(program->WaitForExit());
}

TEST_F(MainProgramTest, DebugStartTakesTheModuleFromTheProgramsFolder) {
  WriteFrameSkin(true, L"DevA");
  fs::copy_file(KORVEX_STUB_MODULE, product_ / "Setting.dll");
  AddDevice(L"DevA", 1);
  AddDevice(L"DevB", 1);
  Remember(L"DevB");
  CProgram* program = nullptr;
  HWND window = StartShown(program);
  ASSERT_TRUE(window);
  // DevA is current, with the module of the program's folder; the
  // remembered device does not count.
  size_t at = WaitForCalls({"product attach", "product InitialPageInfo Korvex", "product SetPreAndNextDev |DevB"});
  EXPECT_FALSE(Logged("DevA attach"));
  EXPECT_FALSE(Logged("DevB attach"));

  PostMessageW(window, MSG_SWITCH_DEVICE, 0, 1);
  at = WaitForCalls({"product UnIntialPageInfo", "product detach", "DevB attach", "DevB InitialPageInfo Korvex"}, at);
  // Back to the debug device: its module comes from the program's folder again.
  PostMessageW(window, MSG_SWITCH_DEVICE, 0, -1);
  at = WaitForCalls({"DevB detach", "product attach", "product SetPreAndNextDev |DevB"}, at);
  EXPECT_FALSE(Logged("DevA attach"));
  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program->WaitForExit());
  EXPECT_EQ(RegistryString(HKEY_CURRENT_USER, kDevices, L"ExitDeviceName"), L"DevA");
}

TEST_F(MainProgramTest, ModuleWithTheExitExportStaysLoadedAfterItsPageIsGone) {
  AddDevice(L"DevA", 1, KORVEX_STUB_EXIT_MODULE);
  AddDevice(L"DevB", 1);
  Remember(L"DevA");
  CProgram* program = nullptr;
  HWND window = StartShown(program);
  ASSERT_TRUE(window);
  size_t at = WaitForCalls({"DevA InitialPageInfo Korvex"});
  PostMessageW(window, MSG_SWITCH_DEVICE, 0, 1);
  at = WaitForCalls({"DevA UnIntialPageInfo", "DevB attach", "DevB InitialPageInfo Korvex"}, at);
  PostMessageW(window, MSG_SWITCH_DEVICE, 0, -1);
  // Still loaded: loading it again runs no attach of its own.
  at = WaitForCalls({"DevB detach", "DevA InitialPageInfo Korvex"}, at);
  const std::vector<std::string> lines = Log();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "DevA attach"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "DevA detach"), 0);
  EXPECT_FALSE(Logged("DevA DunmarlEXIT")) << "the exit export is never called";
}

// The product's own frame skin: the mask picture shapes and sizes the window.
TEST_F(MainProgramTest, ProductFrameSkinShapesTheWindow) {
  const fs::path dist = KORVEX_DIST_DIR;
  for (const char* file : {"FrameSkins.xml", "FrameButtons.xml"})
    fs::copy_file(dist / file, product_ / file, fs::copy_options::overwrite_existing);
  fs::remove_all(product_ / "skins");
  fs::copy(dist / "Skins", product_ / "skins", fs::copy_options::recursive);
  AddDevice(L"DevA", 1);
  CProgram* program = nullptr;
  HWND window = StartShown(program);
  ASSERT_TRUE(window);

  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  std::ifstream mask(product_ / "skins" / "Frame_Mask.bmp", std::ios::binary);
  mask.read(reinterpret_cast<char*>(&file), sizeof(file)).read(reinterpret_cast<char*>(&info), sizeof(info));
  ASSERT_TRUE(mask) << "the product has a frame mask picture";
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.right - rect.left, info.biWidth);
  EXPECT_EQ(rect.bottom - rect.top, std::abs(info.biHeight));
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(window, region), COMPLEXREGION) << "the mask's white corners are cut away";
  DeleteObject(region);
}

// The device service keeps the plug state of its one keyboard without the
// device part; a registered device without values of its own counts as
// plugged when the service says so.
TEST_F(MainProgramTest, DeviceWithoutOwnPlugStateFollowsTheServicesState) {
  const fs::path serviceConfig = RoamingAppData() / "Korvex" / "config.ini";
  const fs::path saved = temp_ / "service-config.ini";
  // The prefix's own file, if any, is moved aside for the test and back
  // afterwards (a copy could not be put back over the test's file here:
  // the runtime's copy refuses to replace an existing file under Wine).
  const bool hadConfig = fs::exists(serviceConfig);
  if (hadConfig) fs::rename(serviceConfig, saved);
  fs::create_directories(serviceConfig.parent_path());
  WriteText(serviceConfig, "[Setting]\r\nPlug=1\r\n");
  AddDevice(L"DevK", std::nullopt);
  CProgram* program = nullptr;
  HWND window = StartShown(program);
  WaitForCalls({"DevK attach", "DevK InitialPageInfo Korvex"});
  if (window) PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program->WaitForExit());

  WriteText(serviceConfig, "[Setting]\r\nPlug=0\r\n");
  CProgram& unplugged = Start();
  EXPECT_TRUE(unplugged.WaitForWindow(kWarningWindow)) << "the service says the keyboard is gone";
  PostMessageW(unplugged.FindWindowNamed(kWarningWindow), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(unplugged.WaitForExit());

  fs::remove(serviceConfig);
  if (hadConfig) fs::rename(saved, serviceConfig);
}

// The settings page asks its questions in a modal loop that dispatches every
// message, the main window's too. A switch request that arrives meanwhile
// waits until the question has been answered and its loop has returned; only
// then is the page destroyed and its module freed. (Carried out at once, the
// switch would free the module under the question's own code.)
TEST_F(MainProgramTest, SwitchRequestWaitsUntilThePagesQuestionHasBeenAnswered) {
  CSetAsideDataFolder data;
  AddDevice(L"DevA", 1, fs::path(KORVEX_DIST_DIR) / "Setting.dll");
  test_skin::Write(DeviceFolder(L"DevA"));
  AddDevice(L"DevB", 1);
  Remember(L"DevA");
  CStandInWindow service(L"Korvex_Hid"), tray(L"Korvex_Beaconet");
  CProgram* program = nullptr;
  HWND window = StartShown(program);
  ASSERT_TRUE(window);
  HWND page = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (page = FindWindowExW(window, nullptr, nullptr, kMainWindow)) != nullptr; }));

  settings_test::PostClick(page, test_skin::PageButtonRect(L"BUTTON_RESET"));
  HWND question = program->WaitForWindow(kPageQuestion);
  ASSERT_TRUE(question) << "the reset question";
  // The request comes first, the answer after it: the question's loop takes both.
  PostMessageW(window, MSG_SWITCH_DEVICE, 0, 1);
  settings_test::PostClick(question, test_skin::kYesRect);

  const auto resetApplied = [&] {
    PumpOwnMessages();
    return std::any_of(service.received.begin(), service.received.end(),
                       [](const MSG& m) { return m.message == WM_HID_APPLY_PROFILE && m.lParam == 1; });
  };
  EXPECT_TRUE(WaitUntil(resetApplied)) << "the question was answered for the page that asked it";
  WaitForCalls({"DevB attach", "DevB InitialPageInfo Korvex", "DevB SetPreAndNextDev DevA|"});
  EXPECT_FALSE(program->FindWindowNamed(kPageQuestion));
  DWORD_PTR answer = 0;
  EXPECT_TRUE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer))
      << "the main program still answers";

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program->WaitForExit());
  EXPECT_EQ(program->ExitCode(), 0u);
}

// Without its background picture the warning takes a size that holds its
// button and label (it once was a 0 x 0 window that nobody could answer).
TEST_F(MainProgramTest, WarningWithoutItsPictureCanStillBeAnswered) {
  fs::remove(product_ / "FrameSkins" / "Warn" / "warn.bmp");
  CProgram& program = Start();
  HWND warning = program.WaitForWindow(kWarningWindow);
  ASSERT_TRUE(warning);
  RECT client{};
  GetClientRect(warning, &client);
  // The label ends at x 260 and the button at y 144, 20 to spare; no
  // narrower than 320.
  EXPECT_EQ(client.right, 320);
  EXPECT_EQ(client.bottom, 164);
  HWND button = GetWindow(warning, GW_CHILD);
  ASSERT_TRUE(button);
  EXPECT_TRUE(ClickButton(button));
  EXPECT_TRUE(program.WaitForExit());
}

}  // namespace

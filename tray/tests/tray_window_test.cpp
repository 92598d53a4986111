// The tray window under Wine: the named hidden window, its icon in the
// notification area, the plug balloons, the menu and its commands, and the
// icon coming back when the taskbar is created anew.

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/tests/message_pump.h"
#include "service/hid_messages.h"
#include "store/ini_file.h"
#include "tests/support/temp_folder.h"
#include "tray/win/tray_menu_win.h"
#include "tray/win/tray_wnd.h"
#include "tray/win/win_tray_desktop.h"

namespace {

using korvex::test::PumpUntil;
using korvex::testing::TempFolder;
using namespace std::chrono_literals;

const std::filesystem::path kDist = KORVEX_DIST_DIR;

// Pumps this thread's messages until `condition` holds, looking at it at
// least every 20 ms: what it waits for happens in other processes.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const UINT_PTR tick = SetTimer(nullptr, 0, 20, nullptr);
  const bool met = PumpUntil(condition, timeout);
  KillTimer(nullptr, tick);
  return met;
}

// A visible balloon of the notification area (a tool tip of another process).
bool BalloonShown() {
  struct Search {
    bool found = false;
  } search;
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        wchar_t className[64] = {};
        GetClassNameW(window, className, 64);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != GetCurrentProcessId() && std::wstring(className) == TOOLTIPS_CLASSW &&
            IsWindowVisible(window) && (GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON)) {
          reinterpret_cast<Search*>(context)->found = true;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring MenuText(HMENU menu, int position) {
  wchar_t text[256] = {};
  GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
  return text;
}

class TrayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program folder: the product's string files and a Korvex.exe that
    // writes down each start.
    std::filesystem::copy_file(kDist / "Strings.xml", program_ / "Strings.xml");
    const std::filesystem::path languages = program_ / "Skins" / "Languages";
    for (const char* language : {"GE", "JP"}) {
      std::filesystem::create_directories(languages / language);
      std::filesystem::copy_file(kDist / "Skins" / "Languages" / language / "Strings.xml",
                                 languages / language / "Strings.xml");
    }
    std::filesystem::copy_file(KORVEX_LAUNCH_MARKER, program_ / "Korvex.exe");
    Setting(u"Plug", 0);
    Setting(u"Language", 101);
    Setting(u"Profile", 1);
    CIniFile(data_ / "config.ini").WriteIniString(u"MyXlistIconInfo1", u"ProfileName", u"Gaming");
  }
  void TearDown() override {
    window_.DestroyWindow();
    // The quit message the closed window left for the loop.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  void Setting(std::u16string_view key, int value) {
    CIniFile(data_ / "config.ini").WriteIniInt(u"Setting", key, value);
  }
  // How often the stand-in Korvex.exe has started.
  int Starts() {
    std::ifstream runs(program_ / "Korvex.exe.runs");
    int count = 0;
    for (std::string line; std::getline(runs, line);) count += line.rfind("started", 0) == 0;
    return count;
  }

  TempFolder temp_{"korvex-tray"};
  std::filesystem::path program_ = temp_.Sub("program");
  std::filesystem::path data_ = temp_.Sub("data");
  CWinTrayDesktop desktop_;
  CTrayWnd window_{program_, data_, desktop_};
};

TEST_F(TrayWindowTest, HiddenNamedWindowWithItsIcon) {
  ASSERT_TRUE(window_.CreateTrayWindow());
  EXPECT_EQ(FindWindowW(nullptr, L"Korvex_Beaconet"), window_.Handle());
  EXPECT_FALSE(IsWindowVisible(window_.Handle()));
  EXPECT_TRUE(window_.IconAdded());
  // The notification area knows the icon: changing it succeeds.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window_.Handle();
  data.uID = 1;
  data.uFlags = NIF_TIP;
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &data));
}

TEST_F(TrayWindowTest, PlugNoticesShowOneBalloonPerChangeInTheLanguageOfConfigIni) {
  Setting(u"Language", 104);
  ASSERT_TRUE(window_.CreateTrayWindow());
  EXPECT_FALSE(window_.Plugged());
  EXPECT_FALSE(BalloonShown());
  for (int i = 0; i < 5; ++i) window_.Send(WM_HID_DEVICE_CHANGE, 1, 0);  // one per interface
  EXPECT_TRUE(window_.Plugged());
  EXPECT_EQ(window_.LastBalloon(), L"キーボードが接続されました");
  EXPECT_TRUE(WaitFor(BalloonShown, 10s)) << "no balloon on the screen";

  Setting(u"Language", 102);
  window_.Send(WM_HID_DEVICE_CHANGE, 0, 0);
  EXPECT_FALSE(window_.Plugged());
  EXPECT_EQ(window_.LastBalloon(), L"Tastatur getrennt");
}

TEST_F(TrayWindowTest, MenuNamesTheCurrentProfileInactive) {
  Setting(u"Language", 102);
  const HMENU menu = CreateTrayMenu(BuildTrayMenu(ReadTrayTexts(program_, data_)));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 4);
  EXPECT_EQ(MenuText(menu, 0), L"Korvex öffnen");
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), static_cast<UINT>(TrayCommand::kOpen));
  EXPECT_EQ(MenuText(menu, 1), L"Profil: Gaming");
  EXPECT_TRUE(GetMenuState(menu, 1, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(menu, 2, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(MenuText(menu, 3), L"Beenden");
  EXPECT_EQ(GetMenuItemID(menu, 3), static_cast<UINT>(TrayCommand::kExit));
  DestroyMenu(menu);
}

TEST_F(TrayWindowTest, OpenStartsKorvexOrBringsItsWindowBack) {
  ASSERT_TRUE(window_.CreateTrayWindow());
  // No main window: Korvex.exe of the program folder starts (double click).
  window_.Send(CTrayWnd::WM_TRAY_ICON, 1, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(WaitFor([this] { return Starts() == 1; }, 20s));

  // A minimised main window comes back instead (the menu's command).
  const HWND main = CreateWindowExW(0, L"STATIC", L"Korvex", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                                    nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  ShowWindow(main, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(main));
  window_.Send(WM_COMMAND, static_cast<WPARAM>(TrayCommand::kOpen), 0);
  EXPECT_TRUE(PumpUntil([main] { return !IsIconic(main); }, 5s));
  EXPECT_EQ(Starts(), 1);
  DestroyWindow(main);
}

TEST_F(TrayWindowTest, ExitRemovesTheIconAndEndsTheLoop) {
  ASSERT_TRUE(window_.CreateTrayWindow());
  const HWND handle = window_.Handle();
  window_.Send(WM_COMMAND, static_cast<WPARAM>(TrayCommand::kExit), 0);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_FALSE(window_.IconAdded());
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // The notification area no longer has it.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = handle;
  data.uID = 1;
  EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &data));
}

TEST_F(TrayWindowTest, TheIconComesBackWhenTheTaskbarIsCreatedAnew) {
  ASSERT_TRUE(window_.CreateTrayWindow());
  // The icon is gone, as after Explorer ended.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window_.Handle();
  data.uID = 1;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
  data.uFlags = NIF_TIP;
  ASSERT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &data));

  window_.Send(RegisterWindowMessageW(L"TaskbarCreated"));
  EXPECT_TRUE(window_.IconAdded());
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &data));
}

}  // namespace

// Setting.dll as the main program uses it: loaded by path, bound by its six
// export names, its page shown in a host window named "Korvex", messages
// pre-translated through its export. The library is copied beside the test
// skin, and the data folder (%APPDATA%\Korvex) is a fresh one for the run.
//
// Clicks are posted button messages to the window under the skin's
// rectangle; the service and the tray program are stand-in windows of their
// names that write down what they receive.

#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/tests/message_pump.h"
#include "framework/window.h"
#include "settings/tests/setting_library.h"
#include "settings/tests/test_skin.h"
#include "settings/tests/wine_test_support.h"
#include "store/config_store.h"
#include "store/ini_file.h"
#include "store/profile_file.h"
#include "tests/support/temp_folder.h"

namespace {

using settings_test::ColourAt;
using settings_test::PostClick;

constexpr UINT kDeviceChange = 0x5401, kProfileIndex = 0x658, kShowProgress = 0x670, kApplyProfile = 0x650;
constexpr UINT kKeyAssigned = 0x665;
constexpr RECT kHostRect{40, 40, 1000, 520};

// ---- The data folder of the run ----

std::filesystem::path AppDataFolder() {
  wchar_t folder[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder);
  return folder;
}

// Moves the prefix's %APPDATA%\Korvex aside for the run and puts it back.
class FreshDataFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    if (std::filesystem::exists(Data())) std::filesystem::rename(Data(), Saved());
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(Data(), ignored);
    if (std::filesystem::exists(Saved())) std::filesystem::rename(Saved(), Data());
  }
  static std::filesystem::path Data() { return AppDataFolder() / L"Korvex"; }

 private:
  static std::filesystem::path Saved() {
    return AppDataFolder() / (L"Korvex.settings-test-" + std::to_wstring(GetCurrentProcessId()));
  }
};

const auto* const kDataFolder = ::testing::AddGlobalTestEnvironment(new FreshDataFolder);

// ---- Stand-in windows ----

// A top-level window that writes down the messages it receives.
class CRecordingWindow : public korvex::CWindow {
 public:
  struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // Messages at or above WM_USER, and WM_CLOSE and WM_NCLBUTTONDOWN, are
  // recorded and not passed on (so the host neither closes nor starts a
  // move loop).
  bool Make(const wchar_t* name, const RECT& rect, bool visible) {
    return Create(korvex::WindowClassParams{}, 0, name, WS_POPUP | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0), rect,
                  nullptr);
  }
  std::vector<Message> received;
  size_t Count(UINT message) const {
    size_t n = 0;
    for (const Message& m : received) n += m.message == message;
    return n;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER || message == WM_CLOSE || message == WM_NCLBUTTONDOWN) {
      received.push_back({message, wParam, lParam});
      return 0;
    }
    return CWindow::WindowProc(message, wParam, lParam);
  }
};

// Queued messages pass the library's pre-translation first, as in the host.
class CLibraryFilter : public korvex::CMessageFilter {
 public:
  explicit CLibraryFilter(SettingLibrary& library) : library_(library) {}
  bool PreTranslateMessage(MSG& msg) override { return library_.preTranslate && library_.preTranslate(&msg) != 0; }

 private:
  SettingLibrary& library_;
};

// A few pixels inside the top-left corner of a button, away from its caption.
RECT Corner(const RECT& r) { return {r.left + 2, r.top + 2, r.left + 4, r.top + 4}; }

std::vector<UINT> Numbers(const std::vector<CRecordingWindow::Message>& messages) {
  std::vector<UINT> numbers;
  for (const auto& m : messages) numbers.push_back(m.message);
  return numbers;
}

class SettingHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_skin::Write(folder_.Path());
    std::filesystem::copy_file(std::filesystem::path(KORVEX_DIST_DIR) / "Setting.dll", LibraryFile());
    std::error_code ignored;
    std::filesystem::remove_all(FreshDataFolder::Data(), ignored);
    ASSERT_TRUE(host_.Make(L"Korvex", kHostRect, true));
    ASSERT_TRUE(service_.Make(L"Korvex_Hid", {0, 0, 10, 10}, false));
    ASSERT_TRUE(tray_.Make(L"Korvex_Beaconet", {0, 0, 10, 10}, false));
    app_.AddMessageFilter(&filter_);
    ASSERT_TRUE(library_.Load(LibraryFile()));
  }
  void TearDown() override {
    if (library_.module) {
      library_.unIntialPageInfo();
      library_.Free();
    }
  }

  std::filesystem::path LibraryFile() const { return folder_ / "Setting.dll"; }
  std::filesystem::path Data() const { return FreshDataFolder::Data(); }

  // Shows the page and waits until it has painted.
  HWND StartPage() {
    EXPECT_EQ(library_.initialPageInfo(host_.Handle()), 1);
    HWND page = FindWindowExW(host_.Handle(), nullptr, nullptr, L"Korvex");
    if (page) RedrawWindow(page, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return page;
  }
  // Handles every message queued so far (pre-translated by the library).
  void PumpPending() {
    korvex::test::PumpUntil([] { return GetQueueStatus(QS_ALLINPUT) == 0; }, std::chrono::seconds(5), &app_);
  }
  bool PumpUntil(const std::function<bool()>& done) {
    return korvex::test::PumpUntil(done, std::chrono::seconds(5), &app_);
  }
  void WriteProfile(int position, const std::function<void(tagPROFILE_DATA&)>& edit) {
    std::filesystem::create_directories(Data() / "Profiles");
    auto profile = std::make_unique<tagPROFILE_DATA>();
    SetProfileDefaults(position, *profile, true);
    edit(*profile);
    ASSERT_TRUE(WriteProfileFile(Data(), u"Profile " + std::u16string(1, u'0' + position), *profile));
  }
  void StorePosition(int position) {
    std::filesystem::create_directories(Data());
    ASSERT_TRUE(CIniFile(Data() / "config.ini").WriteIniInt(u"Setting", u"Profile", position));
  }

  korvex::testing::TempFolder folder_{"korvex-setting"};
  CRecordingWindow host_, service_, tray_;
  korvex::CApp app_;
  SettingLibrary library_;
  CLibraryFilter filter_{library_};
};

// ---- The exports ----

TEST_F(SettingHostTest, ExportsWithoutAPage) {
  EXPECT_EQ(library_.setPreAndNextDev(nullptr, nullptr), 0);
  EXPECT_EQ(library_.processFunction(kDeviceChange, 0, 0), 1);
  EXPECT_EQ(library_.processParentDef(WM_USER, 1, 2), 1);
  library_.unIntialPageInfo();  // only ends what there is
  PumpPending();
  EXPECT_EQ(host_.Count(WM_CLOSE), 0u);

  // A page made afterwards works as usual.
  HWND page = StartPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(library_.setPreAndNextDev(L"Left", nullptr), 1);
}

TEST_F(SettingHostTest, PageIsTheChildKorvexShapedAndSizedByTheMask) {
  HWND page = StartPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(GetParent(page), host_.Handle());
  EXPECT_TRUE(GetWindowLongPtrW(page, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(IsWindowVisible(page));
  RECT client{};
  GetClientRect(page, &client);
  EXPECT_EQ(client.right, test_skin::kPageWidth);
  EXPECT_EQ(client.bottom, test_skin::kPageHeight);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(page, region), ERROR);
  EXPECT_FALSE(PtInRegion(region, 5, 5));
  EXPECT_TRUE(PtInRegion(region, 30, 5));
  DeleteObject(region);
  // Data folder and profile folder exist after the start.
  EXPECT_TRUE(std::filesystem::is_directory(Data() / "Profiles"));
}

TEST_F(SettingHostTest, DeviceChangeClosesTheHostOnlyWhenTheKeyboardWent) {
  ASSERT_NE(StartPage(), nullptr);
  EXPECT_EQ(library_.processFunction(kDeviceChange, 1, 0), 0);
  EXPECT_EQ(library_.processFunction(0x5400, 0, 0), 1);
  EXPECT_EQ(library_.processFunction(WM_USER, 0, 0), 1);
  PumpPending();
  EXPECT_EQ(host_.Count(WM_CLOSE), 0u);

  EXPECT_EQ(library_.processFunction(kDeviceChange, 0, 7), 0);
  PumpPending();
  EXPECT_EQ(host_.Count(WM_CLOSE), 1u);
}

// Unloading the library and loading it again finds no window class of the
// old image: the new page's windows run the new library's code.
TEST_F(SettingHostTest, PageWorksAfterTheLibraryIsLoadedAgain) {
  ASSERT_NE(StartPage(), nullptr);
  library_.unIntialPageInfo();
  EXPECT_EQ(FindWindowExW(host_.Handle(), nullptr, nullptr, L"Korvex"), nullptr);
  library_.Free();
  ASSERT_TRUE(library_.Load(LibraryFile()));

  HWND page = StartPage();
  ASSERT_NE(page, nullptr);
  HWND apply = settings_test::ChildAt(page, {730, 385});
  ASSERT_NE(apply, nullptr);
  EXPECT_TRUE(library_.Holds(reinterpret_cast<void*>(GetWindowLongPtrW(apply, GWLP_WNDPROC))));
  PostClick(page, test_skin::PageButtonRect(L"BUTTON_APPLY"));
  EXPECT_TRUE(PumpUntil([&] { return service_.Count(kApplyProfile) == 1; }));
}

TEST_F(SettingHostTest, EscapeAndReturnDoNotCloseThePage) {
  HWND page = StartPage();
  ASSERT_NE(page, nullptr);
  HWND key = settings_test::ChildAt(page, {27, 117});
  for (HWND target : {page, key}) {
    for (WPARAM vk : {VK_ESCAPE, VK_RETURN}) {
      MSG msg{target, WM_KEYDOWN, vk, 0, GetTickCount(), {}};
      EXPECT_EQ(library_.preTranslate(&msg), 1) << vk;
      PostMessageW(target, WM_KEYDOWN, vk, 0);
    }
  }
  PumpPending();
  EXPECT_TRUE(IsWindow(page) && IsWindowVisible(page));
  EXPECT_EQ(host_.Count(WM_CLOSE), 0u);
}

// ---- The page ----

TEST_F(SettingHostTest, KeysShowTheirMarksFromTheProfileFile) {
  StorePosition(1);
  WriteProfile(1, [](tagPROFILE_DATA& p) {
    p.keys[5].bySelFunc = 0x51;  // disabled
    p.keys[6].bySelFunc = 87;    // play/pause
    p.keys[6].byBtnFun = 452;
    p.keys[7].bySelFunc = 86;    // a single key without a key: does nothing
  });
  HWND page = StartPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ColourAt(page, test_skin::KeyRect(5)), test_skin::kDisabled);
  EXPECT_EQ(ColourAt(page, test_skin::KeyRect(6)), test_skin::kAssigned);
  EXPECT_EQ(ColourAt(page, test_skin::KeyRect(7)), test_skin::kNormal);
  // The key assignment dialog's notice about the selected key (a click
  // selects it) shows that key's mark from the page's profile: still assigned.
  PostClick(page, test_skin::KeyRect(6));
  PumpPending();
  PostMessageW(page, kKeyAssigned, 465, 0);
  PostMessageW(page, kKeyAssigned, 1, 0);
  PumpPending();
  RedrawWindow(page, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_EQ(ColourAt(page, test_skin::KeyRect(6)), test_skin::kAssigned);

  // Keys 92, 96 and 108 are hidden; the Enter key keeps only its mask's shape.
  for (int key : {92, 96, 108}) {
    const RECT r = test_skin::KeyRect(key);
    EXPECT_EQ(settings_test::ChildAt(page, {r.left + 17, r.top + 17}), nullptr) << key;
  }
  const RECT enter = test_skin::KeyRect(70);
  HWND enterKey = settings_test::ChildAt(page, {enter.left + 30, enter.top + 17});
  ASSERT_NE(enterKey, nullptr);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(enterKey, region), ERROR);
  EXPECT_FALSE(PtInRegion(region, 5, 17));
  EXPECT_TRUE(PtInRegion(region, 30, 17));
  DeleteObject(region);
}

TEST_F(SettingHostTest, ServiceProfileIndexSelectsThePosition) {
  StorePosition(1);
  HWND page = StartPage();
  ASSERT_NE(page, nullptr);
  HWND key = settings_test::ChildAt(page, {27, 117});
  ASSERT_TRUE(IsWindowEnabled(key));

  PostMessageW(page, kProfileIndex, 0, 0);  // the keyboard switched to the PC mode
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowEnabled(key); }));
  RedrawWindow(page, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_EQ(ColourAt(page, Corner(test_skin::PageButtonRect(L"BUTTON_PROFILE_0"))), test_skin::kPressed);
  EXPECT_EQ(ColourAt(page, test_skin::KeyRect(0)), test_skin::kDisabled);

  PostMessageW(page, kProfileIndex, 0, 2);
  EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(key) != FALSE; }));
  RedrawWindow(page, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_EQ(ColourAt(page, Corner(test_skin::PageButtonRect(L"BUTTON_PROFILE_2"))), test_skin::kPressed);
  EXPECT_EQ(ColourAt(page, Corner(test_skin::PageButtonRect(L"BUTTON_PROFILE_0"))), test_skin::kNormal);
  PumpPending();
  EXPECT_TRUE(service_.received.empty());
}

TEST_F(SettingHostTest, ApplyShowsProgressThenAppliesAndOkClosesTheHost) {
  StorePosition(2);
  HWND page = StartPage();
  ASSERT_NE(page, nullptr);
  PostClick(page, test_skin::PageButtonRect(L"BUTTON_APPLY"));
  ASSERT_TRUE(PumpUntil([&] { return service_.received.size() == 2; }));
  EXPECT_EQ(Numbers(service_.received), (std::vector<UINT>{kShowProgress, kApplyProfile}));
  EXPECT_EQ(service_.received[1].wParam, 1u);
  EXPECT_EQ(service_.received[1].lParam, 0);
  EXPECT_TRUE(std::filesystem::exists(Data() / "Profiles" / "Profile 2.profile"));
  EXPECT_EQ(CIniFile(Data() / "config.ini").ReadIniInt(u"Setting", u"Profile", -1), 2);

  PostClick(page, test_skin::PageButtonRect(L"BUTTON_OK"));
  EXPECT_TRUE(PumpUntil([&] { return host_.Count(WM_CLOSE) == 1; }));
  EXPECT_EQ(service_.received.size(), 4u);
}

// The reset asks with the warning dialog, inside the library's modal loop.
TEST_F(SettingHostTest, ResetAsksAndAppliesWithTheResetFlag) {
  StorePosition(3);
  WriteProfile(3, [](tagPROFILE_DATA& p) {
    p.keys[0].bySelFunc = 87;  // play/pause
    p.keys[0].byBtnFun = 452;
  });
  HWND page = StartPage();
  ASSERT_NE(page, nullptr);

  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    settings_test::CWhenWindowAppears answer(
        L"Strelna_Warning",
        [&](HWND warning) { PostClick(warning, confirm ? test_skin::kYesRect : test_skin::kNoRect); },
        [] { ADD_FAILURE() << "no warning"; });
    PostClick(page, test_skin::PageButtonRect(L"BUTTON_RESET"));
    EXPECT_TRUE(PumpUntil([&] { return answer.Acted() && !FindWindowW(nullptr, L"Strelna_Warning"); }));
    PumpPending();
    EXPECT_EQ(service_.received.size(), confirm ? 2u : 0u);
  }
  ASSERT_EQ(service_.received.size(), 2u);
  EXPECT_EQ(service_.received[1].message, kApplyProfile);
  EXPECT_EQ(service_.received[1].lParam, 1);
  RedrawWindow(page, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_EQ(ColourAt(page, test_skin::KeyRect(0)), test_skin::kNormal);
}

TEST_F(SettingHostTest, DraggingThePageMovesTheHost) {
  HWND page = StartPage();
  ASSERT_NE(page, nullptr);
  PostMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(450, 320));
  ASSERT_TRUE(PumpUntil([&] { return host_.Count(WM_NCLBUTTONDOWN) == 1; }));
  const auto& drag = host_.received.back();
  EXPECT_EQ(drag.wParam, static_cast<WPARAM>(HTCAPTION));
  POINT point{450, 320};
  ClientToScreen(page, &point);
  EXPECT_EQ(drag.lParam, MAKELPARAM(point.x, point.y));
}

// The settings menu lists all seven languages, eight rows at a time with its
// scroll bar for the ninth; German changes the texts of every button, Launch
// included, and is stored.
TEST_F(SettingHostTest, GermanFromTheSettingsMenu) {
  HWND page = StartPage();
  ASSERT_NE(page, nullptr);
  const RECT launch = settings_test::ClientToScreenRect(page, test_skin::PageButtonRect(L"BUTTON_LAUNCH"));
  const RECT apply = settings_test::ClientToScreenRect(page, test_skin::PageButtonRect(L"BUTTON_APPLY"));
  const settings_test::CScreenShot before(RECT{kHostRect.left, kHostRect.top, kHostRect.right, kHostRect.bottom});

  PostClick(page, test_skin::PageButtonRect(L"BUTTON_SETTING"));
  HWND menu = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
          if (IsWindowVisible(window) && GetWindow(window, GW_OWNER))
            *reinterpret_cast<HWND*>(found) = window;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&menu));
    return menu != nullptr;
  }));
  RECT menuRect{};
  GetClientRect(menu, &menuRect);
  EXPECT_EQ(menuRect.bottom, 8 * 18);
  HWND scrollBar = GetDlgItem(menu, 101);
  EXPECT_TRUE(scrollBar && IsWindowVisible(scrollBar));
  PostClick(menu, RECT{10, 4 * 18, 60, 5 * 18});  // the fifth item: German

  ASSERT_TRUE(PumpUntil([&] { return CIniFile(Data() / "config.ini").ReadIniInt(u"Setting", u"Language", 0) == 102; }));
  PumpPending();
  EXPECT_FALSE(IsWindow(menu));
  RedrawWindow(page, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  const settings_test::CScreenShot after(RECT{kHostRect.left, kHostRect.top, kHostRect.right, kHostRect.bottom});
  auto differs = [&](const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (before.At(x, y) != after.At(x, y)) return true;
    return false;
  };
  EXPECT_TRUE(differs(launch));
  EXPECT_TRUE(differs(apply));
}

// ---- Skins that lost something ----

// A layout value far past the page (it once ended the process with
// std::bad_alloc while the page was built): the key is clipped to the page.
TEST_F(SettingHostTest, AHugeKeyRectangleIsClippedToThePage) {
  std::string keys;
  for (int key = 0; key < 111; ++key) {
    const RECT r = test_skin::KeyRect(key);
    const std::string value = key == 0 ? "1,0,0,100000,100000,,FALSE"
                                       : "0," + std::to_string(r.left) + "," + std::to_string(r.top) + ",35,35,,FALSE";
    keys += "<BUTTON_" + std::to_string(key + 1) + ">" + value + "</BUTTON_" + std::to_string(key + 1) + ">";
  }
  std::ofstream(folder_ / "KeyboardButtons.xml", std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SKIN><KEYBOARD>" << keys << "</KEYBOARD></SKIN>\n";
  HWND page = StartPage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(IsWindowVisible(page));
  RECT client{};
  GetClientRect(page, &client);
  EXPECT_EQ(client.right, test_skin::kPageWidth);
  EXPECT_EQ(client.bottom, test_skin::kPageHeight);
  HWND escape = settings_test::ChildAt(page, {test_skin::kPageWidth - 3, test_skin::kPageHeight - 3});
  ASSERT_NE(escape, nullptr);
  RECT key{};
  GetWindowRect(escape, &key);
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&key), 2);
  EXPECT_EQ(key.left, 0);
  EXPECT_EQ(key.top, 0);
  EXPECT_EQ(key.right, test_skin::kPageWidth);
  EXPECT_EQ(key.bottom, test_skin::kPageHeight);
}

// A mask that gives no shape: the "error" box, then a page with its full
// rectangle and every button in reach (it once kept its template's 480
// pixels, Apply and Reset outside).
TEST_F(SettingHostTest, AMaskWithoutAShapeShowsTheErrorBoxAndAPageWithEveryButton) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> damage;
    SIZE page;
  };
  const Case cases[] = {
      {"damaged mask picture",
       [](const std::filesystem::path& folder) {
         std::ofstream(folder / "Skins" / "mask.bmp", std::ios::binary) << "BM this is not a picture";
       },
       {test_skin::kPageWidth, test_skin::kPageHeight}},
      // No pictures at all: the page holds its buttons (the furthest is Close
      // at x 870 and the bottom row at y 400) with a margin of 10.
      {"empty Skins.xml",
       [](const std::filesystem::path& folder) { std::ofstream(folder / "Skins.xml", std::ios::binary) << ""; },
       {880, 410}},
  };
  const wchar_t* const buttons[] = {L"BUTTON_SETTING", L"BUTTON_MIN", L"BUTTON_CLOSE", L"BUTTON_OK",
                                    L"BUTTON_APPLY", L"BUTTON_CANCEL", L"BUTTON_PROFILE_0", L"BUTTON_PROFILE_3",
                                    L"BUTTON_MACRO", L"BUTTON_BACKLIGHT", L"BUTTON_RESET", L"BUTTON_EXPORT",
                                    L"BUTTON_IMPORT"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_skin::Write(folder_.Path());
    c.damage(folder_.Path());
    std::wstring boxText;
    settings_test::CWhenWindowAppears box(
        L"Error",
        [&](HWND window) {
          if (FindWindowExW(window, nullptr, nullptr, L"error")) boxText = L"error";
          PostMessageW(window, WM_COMMAND, IDOK, 0);
        },
        [] {});
    HWND page = StartPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(boxText, L"error");
    EXPECT_TRUE(IsWindowVisible(page));
    RECT client{};
    GetClientRect(page, &client);
    EXPECT_EQ(client.right, c.page.cx);
    EXPECT_EQ(client.bottom, c.page.cy);
    for (const wchar_t* key : buttons) {
      const RECT r = test_skin::PageButtonRect(key);
      EXPECT_NE(settings_test::ChildAt(page, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}), nullptr) << key;
    }
    service_.received.clear();
    PostClick(page, test_skin::PageButtonRect(L"BUTTON_APPLY"));
    EXPECT_TRUE(PumpUntil([&] { return service_.Count(kApplyProfile) == 1; }));
    library_.unIntialPageInfo();
  }
}

}  // namespace

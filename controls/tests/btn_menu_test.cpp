#include "controls/btn_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/tests/control_test_support.h"
#include "framework/dib_section.h"
#include "framework/tests/test_pictures.h"

namespace korvex {
namespace {

using test::HostWindow;
using test::Pump;

constexpr int kRowHeight = 18;
constexpr int kWidth = 120;
constexpr POINT kMenuAt{100, 120};

// Menu pictures of `rows` rows on disk: the normal picture's rows alternate
// two greys, the hover picture is green.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host.Handle(), nullptr);
    test::MoveMouse({5, 5});
    WritePictures(8);
    host.alsoRecord = {MENU_SELECT_MSG};
  }
  void TearDown() override {
    for (const std::wstring& path : files) DeleteFileW(path.c_str());
  }

  void WritePictures(int rows) {
    std::vector<COLORREF> normalPixels, hoverPixels;
    for (int y = 0; y < rows * kRowHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        normalPixels.push_back((y / kRowHeight) % 2 ? RGB(90, 90, 90) : RGB(60, 60, 60));
        hoverPixels.push_back(test::kHoverColour);
      }
    }
    normalFile = Write(test::MakeBmpFile(kWidth, rows * kRowHeight, normalPixels));
    hoverFile = Write(test::MakeBmpFile(kWidth, rows * kRowHeight, hoverPixels));
  }
  std::wstring Write(const std::vector<std::byte>& bytes) {
    files.push_back(test::TempPath(L".bmp"));
    EXPECT_TRUE(test::WriteFileBytes(files.back(), bytes.data(), bytes.size()));
    return files.back();
  }

  std::unique_ptr<CBtnMenu> MakeMenu(int items, int rows) {
    auto menu = std::make_unique<CBtnMenu>(host.Handle());
    for (int i = 0; i < items; ++i) menu->AddItem(L"Item " + std::to_wstring(i), 1000 + i, 0, true);
    menu->SetPictures(normalFile, hoverFile, hoverFile, normalFile);
    menu->SetRowHeight(kRowHeight);
    menu->SetVisibleRows(rows);
    menu->SetTextAlignment(0);
    menu->SetTextIndent(5);
    menu->SetPosition(kMenuAt);
    EXPECT_TRUE(menu->Create());
    return menu;
  }

  static std::vector<std::wstring> Captions(const CBtnMenu& menu) {
    std::vector<std::wstring> captions;
    for (int row = 0; menu.RowButton(row); ++row) {
      const CBitmapListBtn& button = *menu.RowButton(row);
      captions.push_back(IsWindowVisible(button.Handle()) ? button.Caption() : L"(hidden)");
    }
    return captions;
  }
  // Whether the menu shows a point of its window: inside the window's
  // shape, or inside the window when it has no shape.
  static bool Shows(const CBtnMenu& menu, int x, int y) {
    RECT window;
    GetWindowRect(menu.Handle(), &window);
    if (x < 0 || y < 0 || x >= window.right - window.left || y >= window.bottom - window.top) return false;
    CRegion shape(CreateRectRgn(0, 0, 0, 0));
    return GetWindowRgn(menu.Handle(), shape) == ERROR || PtInRegion(shape, x, y);
  }
  static std::vector<std::wstring> Items(int first, int count) {
    std::vector<std::wstring> names;
    for (int i = first; i < first + count; ++i) names.push_back(L"Item " + std::to_wstring(i));
    return names;
  }

  CApp app;
  HostWindow host{{500, 400}};
  std::vector<std::wstring> files;
  std::wstring normalFile, hoverFile;
};

TEST_F(MenuTest, TwentyItemsInFiveRowsPageDownAndStayAtTheEnd) {
  auto menu = MakeMenu(20, 5);
  RECT window;
  GetWindowRect(menu->Handle(), &window);
  EXPECT_EQ(window.right - window.left, kWidth + 18);
  EXPECT_EQ(window.bottom - window.top, 5 * kRowHeight);
  ASSERT_NE(menu->ScrollBar(), nullptr);
  EXPECT_TRUE(IsWindowVisible(menu->ScrollBar()));
  EXPECT_EQ(GetDlgCtrlID(menu->ScrollBar()), 101);
  RECT button;
  GetClientRect(menu->RowButton(0)->Handle(), &button);
  EXPECT_EQ(button.right, kWidth - 12);  // narrowed for the scroll bar
  // The menu is its picture and its scroll bar, whose last column reaches
  // one pixel past the picture; the rest of the strip is not shown.
  EXPECT_TRUE(Shows(*menu, kWidth, 2));
  EXPECT_FALSE(Shows(*menu, kWidth + 1, 2));
  EXPECT_FALSE(Shows(*menu, kWidth + 17, 5 * kRowHeight - 1));
  EXPECT_EQ(Captions(*menu), Items(0, 5));

  // A line up at the top changes nothing; pages go 5, 10, 15 and stay.
  auto request = [&](WPARAM code) {
    SendMessageW(menu->Handle(), WM_VSCROLL, code, reinterpret_cast<LPARAM>(menu->ScrollBar()));
  };
  request(SB_LINEUP);
  EXPECT_EQ(menu->FirstVisible(), 0);
  for (int expected : {5, 10, 15, 15}) {
    request(SB_PAGEDOWN);
    EXPECT_EQ(menu->FirstVisible(), expected);
    EXPECT_EQ(Captions(*menu), Items(expected, 5));
    EXPECT_EQ(GetScrollPos(menu->ScrollBar(), SB_CTL), expected);
  }
}

TEST_F(MenuTest, FourItemsInEightRowsMakeAFourRowMenuWithoutScrollBar) {
  auto menu = MakeMenu(4, 8);
  RECT window;
  GetWindowRect(menu->Handle(), &window);
  EXPECT_EQ(window.bottom - window.top, 4 * kRowHeight);
  EXPECT_EQ(Captions(*menu), Items(0, 4));
  EXPECT_EQ(menu->RowButton(4), nullptr);
  EXPECT_FALSE(IsWindowVisible(menu->ScrollBar()));
  RECT button;
  GetClientRect(menu->RowButton(0)->Handle(), &button);
  EXPECT_EQ(button.right, kWidth);
  // Without a scroll bar the whole strip is cut off.
  EXPECT_TRUE(Shows(*menu, kWidth - 1, 4 * kRowHeight - 1));
  EXPECT_FALSE(Shows(*menu, kWidth, 2));
}

// On a menu that can scroll, so that each check can fail: the wheel over an
// item moves one line and stops at both ends; over the menu's own
// background it does nothing.
TEST_F(MenuTest, TheWheelScrollsOverItemsOnlyAndStopsAtBothEnds) {
  auto menu = MakeMenu(20, 5);
  HWND item = menu->RowButton(1)->Handle();
  auto wheel = [](HWND target, int delta) {
    PostMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
  };
  // Each pair ends with a turn whose effect shows that the first was handled.
  auto settle = [&](int expected) {
    EXPECT_TRUE(Pump([&] { return menu->FirstVisible() == expected; }));
    test::DrainMessages();
    EXPECT_EQ(menu->FirstVisible(), expected);
  };
  wheel(item, WHEEL_DELTA);  // up at the top
  wheel(item, -WHEEL_DELTA);
  settle(1);
  wheel(menu->Handle(), -WHEEL_DELTA);  // the background
  wheel(item, -WHEEL_DELTA);
  settle(2);
  for (int i = 0; i < 13; ++i) wheel(item, -WHEEL_DELTA);
  settle(15);
  wheel(item, -WHEEL_DELTA);  // down at the end
  wheel(item, WHEEL_DELTA);
  settle(14);
  EXPECT_EQ(GetScrollPos(menu->ScrollBar(), SB_CTL), 14);
}

TEST_F(MenuTest, ClickAfterScrollingBySevenReportsPositionNineAndTheOwnerDeletesTheMenu) {
  auto menu = MakeMenu(20, 5);
  // Seven wheel turns towards the user over an item, one line each.
  for (int i = 0; i < 7; ++i)
    PostMessageW(menu->RowButton(2)->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-3 * WHEEL_DELTA)), 0);
  ASSERT_TRUE(Pump([&] { return menu->FirstVisible() == 7; }));
  PostMessageW(menu->RowButton(2)->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  ASSERT_TRUE(Pump([&] { return menu->FirstVisible() == 6; }));
  PostMessageW(menu->RowButton(2)->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  ASSERT_TRUE(Pump([&] { return menu->FirstVisible() == 7; }));
  EXPECT_EQ(GetScrollPos(menu->ScrollBar(), SB_CTL), 7);

  // The hovered row shows its slice of the hover picture, the others the
  // normal picture.
  HWND third = menu->RowButton(2)->Handle();
  test::MoveMouse(HostWindow::ScreenPoint(third, 30, 9));
  ASSERT_TRUE(Pump([&] { return menu->RowButton(2)->Hover(); }));
  EXPECT_EQ(test::PixelOf(third, 100, 2), test::kHoverColour);
  EXPECT_EQ(test::PixelOf(menu->RowButton(1)->Handle(), 100, 2), RGB(90, 90, 90));

  // The owner deletes the menu when the choice arrives, as every owner does.
  HWND menuWindow = menu->Handle();
  host.onReceived = [&](const HostWindow::Received& r) {
    if (r.message == MENU_SELECT_MSG) menu.reset();
  };
  test::PressLeft();
  test::ReleaseLeft();
  ASSERT_TRUE(Pump([&] { return host.Count(MENU_SELECT_MSG, 9u << 16) == 1; }));
  const HostWindow::Received& choice = host.received.back();
  EXPECT_EQ(choice.lParam, static_cast<LPARAM>(1009u << 16));
  EXPECT_EQ(controls::MenuChoicePosition(choice.wParam), 9);
  EXPECT_EQ(controls::MenuChoiceIdentifier(choice.lParam), 1009);
  EXPECT_EQ(menu, nullptr);
  EXPECT_FALSE(IsWindow(menuWindow));
  test::MoveMouse({5, 5});
  test::DrainMessages();
}

// An owner in the same process takes the choice through a handler, whatever
// number the choice message has (the settings menu's is above 0xFFFF, which
// real Windows does not post), and may delete the menu from there.
TEST_F(MenuTest, AHandlerTakesTheChoiceAndMayDeleteTheMenu) {
  auto menu = MakeMenu(4, 8);
  menu->SetChoiceMessage(0x10001);
  std::vector<std::pair<int, int>> choices;
  menu->SetChoiceHandler([&](int position, int identifier) {
    choices.emplace_back(position, identifier);
    menu.reset();
  });
  HWND menuWindow = menu->Handle();
  test::MoveMouse(HostWindow::ScreenPoint(menu->RowButton(2)->Handle(), 30, 9));
  ASSERT_TRUE(Pump([&] { return menu->RowButton(2)->Hover(); }));
  test::PressLeft();
  test::ReleaseLeft();
  ASSERT_TRUE(Pump([&] { return !choices.empty(); }));
  EXPECT_EQ(choices, (std::vector<std::pair<int, int>>{{2, 1002}}));
  EXPECT_EQ(menu, nullptr);
  EXPECT_FALSE(IsWindow(menuWindow));
  test::MoveMouse({5, 5});
  test::DrainMessages();
}

TEST_F(MenuTest, PicturesAreFittedToTheRowsAndEmptyRowsHidden) {
  // Pictures of eight rows, a menu of three rows: fitted to 54 pixels,
  // keeping the first rows and the last row.
  auto three = MakeMenu(3, 3);
  RECT window;
  GetWindowRect(three->Handle(), &window);
  EXPECT_EQ(window.bottom - window.top, 3 * kRowHeight);
  EXPECT_EQ(test::PixelOf(three->Handle(), 5, 3 * kRowHeight - 1), RGB(90, 90, 90));  // the last row
  three.reset();

  // No items and six rows asked for: the rows stay, every one hidden.
  auto empty = MakeMenu(0, 6);
  GetWindowRect(empty->Handle(), &window);
  EXPECT_EQ(window.bottom - window.top, 6 * kRowHeight);
  EXPECT_EQ(Captions(*empty), std::vector<std::wstring>(6, L"(hidden)"));
}

}  // namespace
}  // namespace korvex

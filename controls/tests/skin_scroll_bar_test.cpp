// The pop-up menu's skinned scroll bar with real mouse input: drawn from its
// picture, scrolling the menu to its last item by dragging the thumb and by
// the arrows and page areas, and a picture of the scrolled menu for the eye.

#include "controls/skin_scroll_bar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/btn_menu.h"
#include "controls/tests/control_test_support.h"
#include "framework/device_contexts.h"
#include "framework/dib_section.h"
#include "framework/module_instance.h"
#include "tests/support/program_folder.h"

namespace korvex {
namespace {

using test::HostWindow;
using test::Pump;

constexpr int kItems = 12;
constexpr int kRows = 8;
constexpr int kLastFirst = kItems - kRows;
constexpr int kCell = 13;

// The menu of the key assignment dialog's media functions: twelve items in
// eight rows of 18 pixels, with the product's menu pictures.
class SkinScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host.Handle(), nullptr);
    test::MoveMouse({5, 5});
    menu = std::make_unique<CBtnMenu>(host.Handle());
    for (int i = 0; i < kItems; ++i) menu->AddItem(L"Function " + std::to_wstring(i), 200 + i, 0, true);
    const std::wstring skins = test::FromProgramFolder(KORVEX_DIST_FROM_TESTS "/Skins/");
    menu->SetPictures(skins + L"Menu_normal.jpg", skins + L"Menu_over.jpg", skins + L"Menu_over.jpg",
                      skins + L"Menu_normal.jpg");
    menu->SetRowHeight(18);
    menu->SetVisibleRows(kRows);
    menu->SetTextAlignment(0);
    menu->SetTextIndent(5);
    menu->SetPosition({200, 150});
    ASSERT_TRUE(menu->Create());
    bar = menu->ScrollBar();
    ASSERT_TRUE(IsWindowVisible(bar));
    barObject = static_cast<CSkinScrollBar*>(CWindow::FromHandle(bar));
    ASSERT_NE(barObject, nullptr);
  }
  void TearDown() override {
    test::ReleaseLeft();
    test::MoveMouse({5, 5});
    menu.reset();
    test::DrainMessages();
  }

  // Drags go past the bar's ends but stay over the host window: Wine
  // delivers no pointer input over the bare screen.
  POINT OnBar(int y) const { return HostWindow::ScreenPoint(bar, kCell / 2, y); }
  int BarLength() const {
    RECT r;
    GetClientRect(bar, &r);
    return r.bottom;
  }
  int ThumbMiddle() const {
    const controls::ScrollBarLayout layout = barObject->Layout();
    return layout.thumbTop + layout.thumbLength / 2;
  }
  std::wstring LastRowCaption() const { return menu->RowButton(kRows - 1)->Caption(); }
  bool ScrolledTo(int first) const {
    return menu->FirstVisible() == first && GetScrollPos(bar, SB_CTL) == first;
  }

  CApp app;
  HostWindow host{{700, 500}};
  std::unique_ptr<CBtnMenu> menu;
  HWND bar = nullptr;
  CSkinScrollBar* barObject = nullptr;
};

TEST_F(SkinScrollBarTest, IsOneCellWideAtTheMenusEdgeAndDrawnFromItsPicture) {
  RECT place;
  GetWindowRect(bar, &place);
  MapWindowPoints(nullptr, menu->Handle(), reinterpret_cast<POINT*>(&place), 2);
  const int pictureWidth = menu->Geometry().windowWidth - controls::kMenuStripWidth;
  EXPECT_EQ(place.left, pictureWidth - 12);
  EXPECT_EQ(place.right - place.left, kCell);
  EXPECT_EQ(place.bottom - place.top, kRows * 18);

  // Arrows, track and thumb on screen are the picture's cells (normal row).
  CBitmap picture(static_cast<HBITMAP>(
      LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(IDB_MENU_SCROLLBAR), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  ASSERT_TRUE(picture);
  CMemoryDC source;
  CSelectObject select(source, picture);
  const controls::ScrollBarLayout layout = barObject->Layout();
  ASSERT_EQ(layout.thumbLength, kRows * (BarLength() - 2 * kCell) / kItems);
  const struct {
    const char* part;
    int x, y;        // on the bar
    int cellX, cellY;  // in the picture
  } points[] = {
      {"up arrow", 6, 4, 6, 4},
      {"down arrow", 6, BarLength() - 5, kCell + 6, 8},
      {"thumb body", 4, ThumbMiddle(), 2 * kCell + 4, 6},
      {"track", 6, BarLength() - kCell - 3, 3 * kCell + 6, 6},
  };
  for (const auto& p : points)
    EXPECT_EQ(test::PixelOf(bar, p.x, p.y), GetPixel(source, p.cellX, p.cellY)) << p.part;
}

TEST_F(SkinScrollBarTest, DraggingTheThumbScrollsToTheLastItemAndBack) {
  const int start = ThumbMiddle();
  test::MoveMouse(OnBar(start));
  test::PressLeft();
  // The menu follows while the thumb is dragged, before the button is let go.
  test::MoveMouse(OnBar(start + 30));
  ASSERT_TRUE(Pump([&] { return menu->FirstVisible() > 0; })) << "thumb track";
  test::MoveMouse(OnBar(BarLength() + 80));  // past the end: the last page
  ASSERT_TRUE(Pump([&] { return menu->FirstVisible() == kLastFirst; }));
  test::ReleaseLeft();
  ASSERT_TRUE(Pump([&] { return ScrolledTo(kLastFirst); }));
  EXPECT_EQ(LastRowCaption(), L"Function 11");
  EXPECT_EQ(barObject->Layout().ThumbEnd(), BarLength() - kCell);

  test::SaveWindowPicture(menu->Handle(), test::FromProgramFolder(KORVEX_SCREENSHOTS_FROM_TESTS "/controls_menu_scrolled.bmp"));

  test::MoveMouse(OnBar(ThumbMiddle()));
  test::PressLeft();
  test::MoveMouse(OnBar(-60));  // past the start: the top
  test::ReleaseLeft();
  ASSERT_TRUE(Pump([&] { return ScrolledTo(0); }));
  EXPECT_EQ(LastRowCaption(), L"Function 7");
}

TEST_F(SkinScrollBarTest, ArrowsPageAreasAndTheWheelScrollTheMenu) {
  const POINT down = OnBar(BarLength() - 4), up = OnBar(4);
  // A click on the down arrow: one line.
  test::MoveMouse(down);
  test::PressLeft();
  ASSERT_TRUE(Pump([&] { return ScrolledTo(1); }));
  test::ReleaseLeft();
  // Held: it repeats until the last item shows, and no further.
  test::PressLeft();
  ASSERT_TRUE(Pump([&] { return ScrolledTo(kLastFirst); }));
  test::ReleaseLeft();
  EXPECT_EQ(LastRowCaption(), L"Function 11");

  test::MoveMouse(up);
  test::PressLeft();
  ASSERT_TRUE(Pump([&] { return ScrolledTo(kLastFirst - 1); }));
  test::ReleaseLeft();
  // The page area above the thumb: a page up, to the top.
  test::Click(OnBar(kCell + 2));
  ASSERT_TRUE(Pump([&] { return ScrolledTo(0); }));
  // And below it: a page down, to the last page.
  test::Click(OnBar(BarLength() - kCell - 2));
  ASSERT_TRUE(Pump([&] { return ScrolledTo(kLastFirst); }));

  // The wheel over the bar: one line a message.
  PostMessageW(bar, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  ASSERT_TRUE(Pump([&] { return ScrolledTo(kLastFirst - 1); }));
}

}  // namespace
}  // namespace korvex

// The skinned scroll frame around a list box, with real mouse input: the
// skinned bar in place of the list's own, scrolling both ways, the bar
// following rows that come and go, the list's notices reaching the dialog,
// and the frame following the list's visibility and its end.

#include "controls/skin_scroll_wnd.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/controls_resources.h"
#include "controls/tests/control_test_support.h"
#include "framework/device_contexts.h"
#include "framework/module_instance.h"

namespace korvex {
namespace {

using test::HostWindow;
using test::Pump;

constexpr UINT kListId = 4114;
constexpr RECT kListRect{30, 30, 230, 120};
constexpr int kCell = 13;

CBitmap ListScrollPicture() {
  return CBitmap(static_cast<HBITMAP>(
      LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(IDB_LIST_SCROLLBAR), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

class SkinScrollWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host.Handle(), nullptr);
    test::MoveMouse({5, 5});
    ASSERT_TRUE(list.CreateControl(L"LISTBOX", 0, nullptr,
                                   WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, kListRect,
                                   host.Handle(), kListId));
    SetRows(20);
    frame = CSkinScrollWnd::Wrap(list.Handle(), ListScrollPicture());
    ASSERT_NE(frame, nullptr);
    test::DrainMessages();
  }
  void TearDown() override {
    test::ReleaseLeft();
    test::MoveMouse({5, 5});
  }

  void SetRows(int count) {
    list.Send(LB_RESETCONTENT);
    for (int i = 0; i < count; ++i) {
      const std::wstring text = L"Row " + std::to_wstring(i);
      list.Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
  }
  HWND Bar() { return frame->VerticalBar().Handle(); }
  int Top() const { return static_cast<int>(list.Send(LB_GETTOPINDEX)); }
  int BarLength() {
    RECT r;
    GetClientRect(Bar(), &r);
    return r.bottom;
  }
  bool BarInLine() { return frame->VerticalBar().State().position == Top(); }

  CApp app;
  HostWindow host{{400, 300}};
  CWindow list;
  CSkinScrollWnd* frame = nullptr;
};

TEST_F(SkinScrollWndTest, TheSkinnedBarStandsWhereTheListsOwnBarWasAndIsDrawnFromItsPicture) {
  EXPECT_EQ(GetParent(frame->Frame()), host.Handle());
  EXPECT_EQ(GetDlgCtrlID(frame->Frame()), static_cast<int>(kListId));
  RECT place;
  GetWindowRect(frame->Frame(), &place);
  MapWindowPoints(nullptr, host.Handle(), reinterpret_cast<POINT*>(&place), 2);
  EXPECT_TRUE(EqualRect(&place, &kListRect));
  HWND clip = GetParent(list.Handle());
  wchar_t name[16] = {};
  GetWindowTextW(clip, name, 16);
  EXPECT_EQ(std::wstring(name), L"LIMIT");

  // The bar: one cell wide at the frame's right edge, full height; the list's
  // client area ends where it starts.
  ASSERT_TRUE(IsWindowVisible(Bar()));
  RECT bar;
  GetWindowRect(Bar(), &bar);
  MapWindowPoints(nullptr, frame->Frame(), reinterpret_cast<POINT*>(&bar), 2);
  const RECT expectedBar{200 - kCell, 0, 200, 90};
  EXPECT_TRUE(EqualRect(&bar, &expectedBar));
  RECT listClient;
  GetClientRect(list.Handle(), &listClient);
  EXPECT_EQ(listClient.right, 200 - kCell);

  // On screen: the picture's arrow cells, not the platform's bar.
  CBitmap picture = ListScrollPicture();
  CMemoryDC source;
  CSelectObject select(source, picture);
  EXPECT_EQ(test::PixelOf(Bar(), 6, 4), GetPixel(source, 6, 4)) << "up arrow";
  EXPECT_EQ(test::PixelOf(Bar(), 6, BarLength() - 5), GetPixel(source, kCell + 6, 8)) << "down arrow";
}

TEST_F(SkinScrollWndTest, TheSkinnedBarScrollsTheListAndFollowsItsOwnScrolling) {
  ASSERT_EQ(Top(), 0);
  // A click on the skinned down arrow: one line.
  test::Click(HostWindow::ScreenPoint(Bar(), kCell / 2, BarLength() - 4));
  ASSERT_TRUE(Pump([&] { return Top() == 1; }));
  ASSERT_TRUE(Pump([&] { return BarInLine(); }));
  // Dragging the thumb to the end: the last page.
  const controls::ScrollBarLayout layout = frame->VerticalBar().Layout();
  const int thumb = layout.thumbTop + layout.thumbLength / 2;
  test::MoveMouse(HostWindow::ScreenPoint(Bar(), kCell / 2, thumb));
  test::PressLeft();
  test::MoveMouse(HostWindow::ScreenPoint(Bar(), kCell / 2, BarLength() + 60));
  test::ReleaseLeft();
  ASSERT_TRUE(Pump([&] { return Top() > 10 && BarInLine(); }));
  const int lastTop = Top();

  // The list scrolled on its own (a row selected at the top): the bar follows.
  list.Send(LB_SETTOPINDEX, 2);
  ASSERT_TRUE(Pump([&] { return Top() == 2 && BarInLine(); }));
  EXPECT_LT(Top(), lastTop);
}

TEST_F(SkinScrollWndTest, TheBarGoesWhenAllRowsFitAndComesBackInLineWithTheList) {
  SetRows(3);
  ASSERT_TRUE(Pump([&] { return !IsWindowVisible(Bar()); }));
  RECT listClient;
  GetClientRect(list.Handle(), &listClient);
  EXPECT_EQ(listClient.right, 200) << "the list takes the whole frame";

  SetRows(30);
  list.Send(LB_SETTOPINDEX, 5);
  ASSERT_TRUE(Pump([&] { return IsWindowVisible(Bar()) && BarInLine() && Top() == 5; }));
  EXPECT_EQ(frame->VerticalBar().State().maximum, 29);
}

TEST_F(SkinScrollWndTest, TheListsNoticesReachTheDialog) {
  host.alsoRecord = {WM_USER + 7};
  test::Click(HostWindow::ScreenPoint(list.Handle(), 20, 20));
  ASSERT_TRUE(Pump([&] { return host.Count(WM_COMMAND, MAKEWPARAM(kListId, LBN_SELCHANGE)) == 1; }));
  SendMessageW(GetParent(list.Handle()), WM_USER + 7, 42, 0);
  EXPECT_EQ(host.Count(WM_USER + 7, 42), 1u);
}

TEST_F(SkinScrollWndTest, TheFrameFollowsTheListsVisibilityEnablingAndEnd) {
  HWND frameWindow = frame->Frame();
  ShowWindow(list.Handle(), SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(frameWindow));
  ShowWindow(list.Handle(), SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(frameWindow));
  ASSERT_TRUE(IsWindowEnabled(Bar()));
  EnableWindow(list.Handle(), FALSE);
  EXPECT_FALSE(IsWindowEnabled(Bar()));
  EnableWindow(list.Handle(), TRUE);
  EXPECT_TRUE(IsWindowEnabled(Bar()));

  list.DestroyWindow();
  ASSERT_TRUE(Pump([&] { return !IsWindow(frameWindow); }));
}

}  // namespace
}  // namespace korvex

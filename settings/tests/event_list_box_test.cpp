// The macro event list under Wine with real mouse and key input: rows drawn
// with icon, name, value and rule, the selected row in red; selection by
// click (told to the parent) and not by the arrow keys; a double click tells
// the parent the row under the pointer and the point; no light bar or focus
// rectangle where no row is, however the focus and the enabling go.

#include "settings/event_list_box.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/tests/control_test_support.h"
#include "settings/tests/wine_test_support.h"

namespace {

using korvex::test::HostWindow;
using korvex::test::Pump;
using settings_test::CScreenShot;

constexpr UINT kListId = 4114;
constexpr RECT kListRect{20, 20, 240, 110};  // six rows of 15 pixels
constexpr int kRow = CEventListBox::kRowHeight;

std::vector<MacroEventRow> SampleRows(int count) {
  const std::vector<MacroEventRow> kinds = {
      {MACRO_ICON_KEY_PRESS, u"A", u"20 ms"},     {MACRO_ICON_KEY_RELEASE, u"A", u"300 ms"},
      {MACRO_ICON_MOUSE_PRESS, u"LB", u""},       {MACRO_ICON_MOUSE_RELEASE, u"LB", u"5 ms"},
      {MACRO_ICON_NONE, u"Delay", u"1500 ms"},    {MACRO_ICON_MOVE_X, u"X", u"-12"},
      {MACRO_ICON_MOVE_Y, u"Y", u"7"},            {MACRO_ICON_KEY_PRESS, u"Enter", u"1 ms"},
  };
  return {kinds.begin(), kinds.begin() + count};
}

bool IsBlack(COLORREF c) { return c == RGB(0, 0, 0); }
bool IsSelectionRed(COLORREF c) { return c == RGB(198, 1, 11); }
// Text is grey (200, 200, 200) or white, smoothed into the background at
// its edges: a light pixel with equal parts stands for it.
bool IsText(COLORREF c) {
  return GetRValue(c) > 150 && GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
}
// The icons draw in the accent colours and a grey (see the generator).
bool IsIconInk(COLORREF c) { return !IsBlack(c) && !IsSelectionRed(c); }

class EventListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host.Handle(), nullptr);
    host.alsoRecord = {WM_EVENT_ROW_DBLCLK};
    korvex::test::MoveMouse({5, 5});
    ASSERT_TRUE(list.Create(host.Handle(), kListRect, kListId));
    list.SetRows(SampleRows(8));
    korvex::test::DrainMessages();
  }
  void TearDown() override { korvex::test::MoveMouse({5, 5}); }

  // A rectangle of the list's client area on screen.
  RECT OnScreen(int left, int top, int right, int bottom) const {
    return settings_test::ClientToScreenRect(list.Handle(), {left, top, right, bottom});
  }
  RECT RowPart(int row, int left, int right) const {
    return OnScreen(left, row * kRow, right, row * kRow + kRow - 1);
  }
  POINT ScreenPoint(int x, int y) const { return HostWindow::ScreenPoint(list.Handle(), x, y); }

  korvex::CApp app;
  HostWindow host{{400, 300}};
  CEventListBox list;
};

TEST_F(EventListBoxTest, RowsShowIconNameValueAndRuleOnBlackAndTheSelectedRowInRed) {
  list.Select(1);
  korvex::test::DrainMessages();
  const CScreenShot shot(OnScreen(0, 0, 220, 90));
  const int width = list.RowWidth();
  const auto rowCheck = [&](int row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const bool selected = row == 1;
    const bool hasValue = !list.Rows()[row].value.empty();
    const RECT gap = RowPart(row, 102, 118);  // between name and value
    EXPECT_TRUE(shot.Any(gap, selected ? IsSelectionRed : IsBlack));
    EXPECT_FALSE(shot.Any(gap, IsText));
    EXPECT_TRUE(shot.Any(RowPart(row, 5, 18), IsIconInk)) << "icon";
    EXPECT_TRUE(shot.Any(RowPart(row, 30, 100), IsText)) << "name";
    EXPECT_EQ(shot.Any(RowPart(row, 120, width), IsText), hasValue) << "value";
    const POINT rule = ScreenPoint(width / 2, row * kRow + kRow - 1);
    EXPECT_EQ(shot.At(rule.x, rule.y), RGB(104, 104, 104)) << "rule";
  };
  for (int row : {0, 1, 2, 3}) rowCheck(row);
  // A wait keeps the icon's place empty.
  EXPECT_FALSE(shot.Any(RowPart(4, 5, 25), IsIconInk));
  EXPECT_TRUE(shot.Any(RowPart(4, 30, 100), IsText));

  // The platform's strings are the full row texts.
  wchar_t text[64] = {};
  SendMessageW(list.Handle(), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::wstring(text), L"A  20 ms");
}

TEST_F(EventListBoxTest, BelowItsRowsTheListIsBlackEmptyDisabledOrFocused) {
  // While a macro records, the list is emptied, may be disabled and may hold
  // the focus, and rows arrive one by one; none of it shows a light bar or
  // a focus rectangle where no row is.
  const struct {
    const char* what;
    bool enabled;
    bool focused;
    bool refilled;  // emptied again after the focus came, as when recording starts
    int rows;       // that arrive after that one by one
  } cases[] = {
      {"empty", true, false, false, 0},
      {"empty and disabled", false, false, false, 0},
      {"empty when the focus comes", true, true, false, 0},
      {"emptied with the focus", true, true, true, 0},
      {"disabled with the focus, then emptied", false, true, true, 0},
      {"two rows arriving with the focus", true, true, true, 2},
      {"two rows arriving, disabled", false, true, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetFocus(host.Handle());
    EnableWindow(list.Handle(), TRUE);
    list.SetRows({});
    korvex::test::DrainMessages();
    if (c.focused) {
      SetFocus(list.Handle());
      ASSERT_EQ(GetFocus(), list.Handle());
    }
    EnableWindow(list.Handle(), c.enabled);
    korvex::test::DrainMessages();
    for (int count = c.refilled ? 0 : 1; count <= c.rows; ++count) {
      list.SetRows(SampleRows(count));
      korvex::test::DrainMessages();
    }
    const RECT belowTheRows = OnScreen(0, c.rows * kRow, list.RowWidth(), 90);
    const CScreenShot shot(belowTheRows);
    EXPECT_FALSE(shot.Any(belowTheRows, [](COLORREF colour) { return !IsBlack(colour); }));
  }
}

TEST_F(EventListBoxTest, RefillingKeepsTheFirstRowShownAndTheSelection) {
  list.Select(7);  // scrolls the last row into view
  const LRESULT top = SendMessageW(list.Handle(), LB_GETTOPINDEX, 0, 0);
  ASSERT_GT(top, 0);
  list.SetRows(SampleRows(8));
  EXPECT_EQ(SendMessageW(list.Handle(), LB_GETTOPINDEX, 0, 0), top);
  EXPECT_EQ(list.Selected(), 7);
  // Fewer rows: the selection goes with its row.
  list.SetRows(SampleRows(3));
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(list.RowCount(), 3);
}

TEST_F(EventListBoxTest, AClickSelectsAndTellsTheParentTheArrowKeysDoNot) {
  korvex::test::Click(ScreenPoint(60, 2 * kRow + 7));
  ASSERT_TRUE(Pump([&] { return list.Selected() == 2; }));
  ASSERT_TRUE(Pump([&] { return host.Count(WM_COMMAND, MAKEWPARAM(kListId, LBN_SELCHANGE)) == 1; }));

  // A plain list box beside it moves with the same keys, so they arrive.
  korvex::CWindow plain;
  ASSERT_TRUE(plain.CreateControl(L"LISTBOX", 0, nullptr, WS_CHILD | WS_VISIBLE | LBS_NOTIFY, {260, 20, 380, 110},
                                  host.Handle(), 77));
  for (const wchar_t* item : {L"one", L"two", L"three"})
    SendMessageW(plain.Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  SendMessageW(plain.Handle(), LB_SETCURSEL, 0, 0);
  const auto pressDown = [](HWND target) {
    SetFocus(target);
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_DOWN;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
  };
  pressDown(plain.Handle());
  ASSERT_TRUE(Pump([&] { return SendMessageW(plain.Handle(), LB_GETCURSEL, 0, 0) == 1; }));

  pressDown(list.Handle());
  ASSERT_EQ(GetFocus(), list.Handle());
  korvex::test::PumpFor(std::chrono::milliseconds(300));
  EXPECT_EQ(list.Selected(), 2);
}

TEST_F(EventListBoxTest, TheTipOverARowIsItsFullText) {
  HWND tip = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM found) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    if (std::wstring(name) == TOOLTIPS_CLASSW) *reinterpret_cast<HWND*>(found) = window;
    return TRUE;
  }, reinterpret_cast<LPARAM>(&tip));
  ASSERT_NE(tip, nullptr);
  const auto tipText = [&] {
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = list.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(list.Handle());
    tool.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    return std::wstring(text);
  };
  korvex::test::MoveMouse(ScreenPoint(60, 4 * kRow + 7));
  ASSERT_TRUE(Pump([&] { return tipText() == L"Delay  1500 ms"; }));
  korvex::test::MoveMouse(ScreenPoint(60, 2 * kRow + 7));
  ASSERT_TRUE(Pump([&] { return tipText() == L"LB"; }));
}

TEST_F(EventListBoxTest, ADoubleClickTellsTheParentTheRowUnderThePointerAndThePoint) {
  list.SetRows(SampleRows(3));
  const struct {
    const char* what;
    int x, y;
    int row;
  } cases[] = {
      {"the delay of row 1", 170, kRow + 5, 1},
      {"the key of row 2", 40, 2 * kRow + 9, 2},
      {"below the last row", 60, 4 * kRow + 4, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.received.clear();
    korvex::test::MoveMouse(ScreenPoint(c.x, c.y));
    for (int click = 0; click < 2; ++click) {
      korvex::test::PressLeft();
      korvex::test::ReleaseLeft();
    }
    ASSERT_TRUE(Pump([&] { return host.Count(WM_EVENT_ROW_DBLCLK, static_cast<WPARAM>(c.row)) == 1; }));
    const auto report = *std::find_if(host.received.begin(), host.received.end(),
                                      [](const auto& r) { return r.message == WM_EVENT_ROW_DBLCLK; });
    EXPECT_EQ(static_cast<int>(report.wParam), c.row);
    EXPECT_EQ(LOWORD(report.lParam), c.x);
    EXPECT_EQ(HIWORD(report.lParam), c.y);
    // The cell on that side of the row covers the point.
    if (c.row >= 0) {
      const RECT cell = list.CellScreenRect(c.row, c.x > list.RowWidth() / 2);
      EXPECT_TRUE(PtInRect(&cell, ScreenPoint(c.x, c.y)));
    }
  }
}

}  // namespace

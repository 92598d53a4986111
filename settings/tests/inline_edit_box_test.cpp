// The inline edit box under Wine with real keys: a delay typed over a row's
// right half, a key captured through Snarehook_B over its left half, Escape
// and the owner's hiding closing it with nothing changed and the hook gone,
// and done messages of rows that have gone since.

#include "settings/inline_edit_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controls/tests/control_test_support.h"
#include "settings/core/key_names.h"
#include "settings/core/macro_rows.h"
#include "settings/event_list_box.h"
#include "settings/win_keyboard_layout.h"
#include "xml/xml_document.h"

namespace {

using korvex::test::HostWindow;
using korvex::test::Pump;

// The list's rectangle in the owner's client area; 4114 is its control identifier.
constexpr RECT kListRect{20, 20, 240, 110};
// HID keyboard usage codes: pressing 'B' later stores kUsageB into a row's map.
constexpr uint8_t kUsageA = 0x04, kUsageB = 0x05;
// HookLoaded looks this module up by name; it should be loaded only while a key is being captured.
constexpr wchar_t kHookLibrary[] = L"Snarehook_B.dll";

// Each key is sent as a press and then a release, all in one SendInput, so they arrive in order:
// {'5', VK_RETURN} becomes 5 down, 5 up, Return down, Return up.
void PressKeys(const std::vector<WORD>& keys) {
  std::vector<INPUT> input;
  for (WORD key : keys)
    for (DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT one{};
      one.type = INPUT_KEYBOARD;
      one.ki.wVk = key;
      one.ki.dwFlags = flags;
      input.push_back(one);
    }
  SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

// The virtual-key codes of '0' to '9' equal their characters, so "350" becomes the keys '3', '5',
// '0'.
std::vector<WORD> DigitKeys(const std::string& digits) { return {digits.begin(), digits.end()}; }

class InlineEditBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(owner.Handle(), nullptr);
    owner.alsoRecord = {WM_INLINE_EDIT_DONE};
    korvex::test::MoveMouse({5, 5});
    ASSERT_TRUE(list.Create(owner.Handle(), kListRect, 4114));
    // The macro holds three events: row 0 is the press of A, row 1 is its release, and row 2 is a
    // 1500 ms wait. Every other entry stays zeroed.
    tagMACRO_EVENT buffer[MACRO_EVENT_COUNT] = {};
    const MacroEventSequence stroke = KeyStroke(kUsageA, 20), wait = Wait(1500);
    buffer[0] = stroke.events[0];
    buffer[1] = stroke.events[1];
    buffer[2] = wait.events[0];
    events.Load(buffer);
    Refill();
  }
  void TearDown() override {
    box.Cancel();
    korvex::test::MoveMouse({5, 5});
  }

  // The list shows texts built from the events, so it has to be rebuilt after the box changes an
  // event.
  void Refill() {
    std::vector<MacroEventRow> rows;
    for (int row = 0; row < events.Count(); ++row) rows.push_back(texts.RowOf(events.At(row)));
    list.SetRows(std::move(rows));
  }
  // A point 20 pixels in from one edge lies inside the left half (the key) or the right half (the
  // delay).
  int X(bool rightHalf) const { return rightHalf ? list.RowWidth() - 20 : 20; }
  bool Open(int row, bool rightHalf) { return box.Open(owner.Handle(), list, row, X(rightHalf)); }
  std::wstring BoxText() const {
    wchar_t text[32] = {};
    GetWindowTextW(box.EditControl(), text, 32);
    return text;
  }
  // Waits for the box's done message and hands it to the box, as the dialog does.
  bool TakeDone(int row) {
    // Fails if exactly one done message for this row never arrives; otherwise it returns OnDone's
    // answer.
    if (!Pump([&] { return owner.Count(WM_INLINE_EDIT_DONE, static_cast<WPARAM>(row)) == 1; })) return false;
    return box.OnDone(static_cast<WPARAM>(row));
  }
  bool HookLoaded() const { return GetModuleHandleW(kHookLibrary) != nullptr; }

  korvex::CApp app;
  HostWindow owner{{400, 300}};
  CWinKeyboardLayout layout;
  CKeyNames names{layout, std::filesystem::path(KORVEX_DIST_DIR) / "table.xml"};
  CXmlDocument strings;
  CMacroRowTexts texts{names, strings};
  CMacroEvents events;
  CMacroInlineEdit rules{events, names};
  CEventListBox list;
  CInlineEditBox box{rules, KORVEX_DIST_DIR};
};

TEST_F(InlineEditBoxTest, ATypedDelayGoesIntoItsRowWithinItsRange) {
  const struct {
    std::string typed;
    int stored;
  } cases[] = {{"350", 350}, {"99999", 32767}, {"0", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Cleared so that each case counts only its own done message for row 0.
    owner.received.clear();
    const int before = EventValue(events.At(0));
    ASSERT_TRUE(Open(0, true));
    // Over the row's right half, showing the delay, with the focus.
    RECT window, cell = list.CellScreenRect(0, true);
    GetWindowRect(box.Window(), &window);
    EXPECT_TRUE(EqualRect(&window, &cell));
    EXPECT_EQ(BoxText(), std::to_wstring(before));
    ASSERT_TRUE(Pump([&] { return GetFocus() == box.EditControl(); }));

    std::vector<WORD> keys = DigitKeys(c.typed);
    keys.push_back(VK_RETURN);
    PressKeys(keys);
    ASSERT_TRUE(TakeDone(0));
    EXPECT_FALSE(box.IsOpen());
    EXPECT_EQ(EventValue(events.At(0)), c.stored);
    EXPECT_TRUE(IsPress(events.At(0))) << "the press bit stays";
    // Refreshes the rows so the next case's box shows the value just stored.
    Refill();
  }
}

TEST_F(InlineEditBoxTest, APressedKeyIsCapturedThroughTheHookWhichGoesWithTheBox) {
  // The hook must come with the box. It is absent before a key-half box opens and present while
  // one is open.
  ASSERT_FALSE(HookLoaded());
  ASSERT_TRUE(Open(1, false));
  EXPECT_EQ(BoxText(), L"A");
  ASSERT_TRUE(HookLoaded());
  ASSERT_TRUE(Pump([&] { return GetFocus() == box.EditControl(); }));

  PressKeys({'B'});
  ASSERT_TRUE(Pump([&] { return BoxText() == L"B"; }));
  // Clicking elsewhere ends the capture with the key.
  korvex::test::Click(HostWindow::ScreenPoint(owner.Handle(), 300, 250));
  ASSERT_TRUE(TakeDone(1));
  EXPECT_EQ(events.At(1).map, kUsageB);
  // Row 1 was a release and stays one; only its key changes.
  EXPECT_FALSE(IsPress(events.At(1)));
  EXPECT_FALSE(HookLoaded());
}

TEST_F(InlineEditBoxTest, EscapeAndHidingTheOwnerCloseTheBoxWithNothingChanged) {
  const struct {
    const char* what;
    bool rightHalf;
    std::function<void()> close;
  } cases[] = {
      {"Escape", true, [] { PressKeys({VK_ESCAPE}); }},
      {"the owner hidden while a key is captured", false, [&] { ShowWindow(owner.Handle(), SW_HIDE); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The second case hides the owner, so the owner is shown again before each case.
    ShowWindow(owner.Handle(), SW_SHOW);
    owner.received.clear();
    ASSERT_TRUE(Open(1, c.rightHalf));
    HWND window = box.Window();
    ASSERT_TRUE(Pump([&] { return GetFocus() == box.EditControl(); }));
    PressKeys(c.rightHalf ? DigitKeys("77") : std::vector<WORD>{'B'});
    ASSERT_TRUE(Pump([&] { return BoxText() == (c.rightHalf ? L"77" : L"B"); }));
    c.close();
    // Closing destroys the box's window, so the test waits until that handle is no longer a
    // window.
    ASSERT_TRUE(Pump([&] { return !IsWindow(window); }));
    EXPECT_FALSE(box.IsOpen());
    EXPECT_FALSE(HookLoaded());
    korvex::test::DrainMessages();
    // No done message was sent, and row 1 still has its delay of 20 and key A.
    EXPECT_EQ(owner.Count(WM_INLINE_EDIT_DONE, 1), 0u);
    EXPECT_EQ(EventValue(events.At(1)), 20);
    EXPECT_EQ(events.At(1).map, kUsageA);
  }
}

TEST_F(InlineEditBoxTest, ADoneMessageOfARowThatHasGoneChangesNothing) {
  ASSERT_TRUE(Open(2, true));
  ASSERT_TRUE(Pump([&] { return GetFocus() == box.EditControl(); }));
  PressKeys({'5', VK_RETURN});
  ASSERT_TRUE(Pump([&] { return owner.Count(WM_INLINE_EDIT_DONE, 2) == 1; }));
  // The done message is already queued when the events are emptied, so OnDone sees a row that no
  // longer exists.
  events.Clear();  // the macro emptied before the message is handled
  EXPECT_FALSE(box.OnDone(2));
  EXPECT_EQ(events.Count(), 0);
  // A row past the count, with nothing on its way.
  EXPECT_FALSE(box.OnDone(7));
}

TEST_F(InlineEditBoxTest, OpeningAnotherBoxFirstPutsTheOpenOnesValueIntoItsRow) {
  ASSERT_TRUE(Open(0, true));
  ASSERT_TRUE(Pump([&] { return GetFocus() == box.EditControl(); }));
  PressKeys(DigitKeys("44"));
  ASSERT_TRUE(Pump([&] { return BoxText() == L"44"; }));
  // Opening row 1 while row 0's box is open writes 44 into row 0 directly, with no done message
  // taken.
  ASSERT_TRUE(Open(1, true));
  EXPECT_EQ(EventValue(events.At(0)), 44);
  EXPECT_EQ(BoxText(), L"20") << "the second box shows its own row";
}

}  // namespace

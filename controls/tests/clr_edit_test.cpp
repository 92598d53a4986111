// The colour edit with real typing: its character filter, its colours on
// screen and the colour component it reads.

#include "controls/clr_edit.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/tests/control_test_support.h"

namespace korvex {
namespace {

using test::HostWindow;
using test::Pump;

// Types `text` into the focused window as the keyboard would.
void Type(const std::wstring& text) {
  for (wchar_t ch : text) {
    INPUT input[2]{};
    for (INPUT& i : input) {
      i.type = INPUT_KEYBOARD;
      i.ki.wScan = ch;
      i.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
  }
}

class ClrEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host.Handle(), nullptr);
    ASSERT_TRUE(edit.Create(host.Handle(), {20, 20, 80, 44}, 0x6011, WS_VISIBLE | ES_CENTER));
    edit.textColour = RGB(255, 255, 255);
    edit.backgroundColour = RGB(10, 20, 200);
    SetFocus(edit.Handle());
    ASSERT_TRUE(Pump([&] { return GetFocus() == edit.Handle(); }));
  }

  // Types `typed` into the emptied edit and waits until `shown` shows.
  bool TypedShows(const std::wstring& typed, const std::wstring& shown) {
    edit.SetText(L"");
    Type(typed + L"!");  // the last character marks the end of the typing
    if (!Pump([&] { return edit.Text().ends_with(L"!"); })) return false;
    return edit.Text() == shown + L"!";
  }

  CApp app;
  HostWindow host{{300, 200}};
  CClrEdit edit;
};

TEST_F(ClrEditTest, FiltersTypedCharacters) {
  EXPECT_TRUE(TypedShows(L"12", L"12"));
  EXPECT_TRUE(TypedShows(L"1.2/3", L"123"));
  EXPECT_TRUE(TypedShows(L"--5", L"-5"));
  EXPECT_TRUE(TypedShows(L"-5-", L"-5"));
}

TEST_F(ClrEditTest, DrawsItsOwnColours) {
  EXPECT_EQ(test::PixelOf(edit.Handle(), 2, 2), edit.backgroundColour);
  edit.backgroundColour = RGB(0, 0, 0);
  InvalidateRect(edit.Handle(), nullptr, TRUE);
  EXPECT_EQ(test::PixelOf(edit.Handle(), 2, 2), RGB(0, 0, 0));
}

TEST_F(ClrEditTest, ReadsAndWritesAColourComponent) {
  const struct {
    const wchar_t* text;
    std::optional<int> component;
  } cases[] = {{L"", std::nullopt}, {L"0", 0}, {L"128", 128}, {L"300", 255}, {L"-5", 0}};
  for (const auto& c : cases) {
    edit.SetText(c.text);
    EXPECT_EQ(edit.Component(), c.component) << std::wstring(c.text).size();
  }
  edit.SetComponent(255);
  EXPECT_EQ(edit.Text(), L"255");
  DWORD start = 0, end = 0;
  edit.Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 3u);
  EXPECT_EQ(end, 3u);
}

}  // namespace
}  // namespace korvex

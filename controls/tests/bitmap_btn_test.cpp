#include "controls/bitmap_btn.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "controls/bitmap_btn_ex.h"
#include "controls/caption_font.h"
#include "controls/error_box.h"
#include "controls/tests/control_test_support.h"
#include "framework/device_contexts.h"
#include "framework/tests/test_pictures.h"

namespace korvex {
namespace {

using namespace std::chrono_literals;
using test::HostWindow;
using test::Pump;

constexpr RECT kPlace{20, 20, 100, 60};  // 80 x 40, a key's size
constexpr int kInsideX = 40, kInsideY = 20;

// A host with one button whose looks are plain colours, and real pointer
// input over it.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host.Handle(), nullptr);
    normal = test::SolidPicture(200, 100, test::kNormalColour);
    hover = test::SolidPicture(200, 100, test::kHoverColour);
    pressed = test::SolidPicture(200, 100, test::kPressedColour);
    disabled = test::SolidPicture(200, 100, test::kDisabledColour);
    extra = test::SolidPicture(200, 100, test::kExtraColour);
    // Start with the pointer away from everything.
    test::MoveMouse({5, 5});
  }

  template <typename Button>
  void Make(Button& button, RECT place = kPlace) {
    ASSERT_TRUE(button.Create(host.Handle(), place));
    button.SetLooks(normal, hover, pressed, disabled, place);
  }

  COLORREF Shown(const CWindow& button) { return test::PixelOf(button.Handle(), 5, 5); }
  POINT Inside(const CWindow& button) {
    return HostWindow::ScreenPoint(button.Handle(), kInsideX, kInsideY);
  }
  void Hover(CBitmapBtn& button) {
    test::MoveMouse(Inside(button));
    ASSERT_TRUE(Pump([&] { return button.Hover(); })) << "no hover";
  }
  void Leave(CBitmapBtn& button) {
    test::MoveMouse({5, 5});
    ASSERT_TRUE(Pump([&] { return !button.Hover(); })) << "hover stayed";
  }
  bool WaitForCommand(WPARAM wParam, size_t count = 1) {
    return Pump([&] { return host.Count(WM_COMMAND, wParam) >= count; });
  }

  CApp app;
  HostWindow host;
  CBitmap normal, hover, pressed, disabled, extra;
};

// A window that takes the pointer for a moment (a menu closing, a dialog)
// leaves the button without its capture; a pointer that then jumps away in
// one move must still end the hover look.
TEST_F(ButtonTest, HoverEndsWhenThePointerLeavesAfterAnotherWindowHadTheCapture) {
  CBitmapBtn button;
  Make(button);
  Hover(button);
  SetCapture(host.Handle());
  ReleaseCapture();
  ASSERT_TRUE(button.Hover()) << "the pointer is still over the button";
  Leave(button);
  EXPECT_EQ(Shown(button), test::kNormalColour);
}

// The platform makes up a move for the window under the pointer when a window
// above it goes away (a menu closing); by the time it arrives the pointer may
// be elsewhere, and the button must not light up and keep the capture.
TEST_F(ButtonTest, ALateMoveWhileThePointerIsElsewhereStartsNoHover) {
  CBitmapBtn button;
  Make(button);
  button.Send(WM_MOUSEMOVE, 0, MAKELPARAM(kInsideX, kInsideY));
  EXPECT_FALSE(button.Hover());
  EXPECT_NE(GetCapture(), button.Handle());
  EXPECT_EQ(Shown(button), test::kNormalColour);
}

// The owner hears a hover start and end once each, and a pointer that moves
// from one button straight onto its neighbour ends the first hover before the
// second starts, so an owner describing "the button under the pointer" never
// ends up with the one the pointer left.
TEST_F(ButtonTest, TheHoverHandlerHearsEachStartAndEndInOrder) {
  CBitmapBtn left, right;
  Make(left);
  Make(right, {kPlace.right, kPlace.top, kPlace.right + 80, kPlace.bottom});
  std::vector<std::string> heard;
  left.SetHoverHandler([&](bool over) { heard.push_back(over ? "left on" : "left off"); });
  right.SetHoverHandler([&](bool over) { heard.push_back(over ? "right on" : "right off"); });

  Hover(left);
  test::MoveMouse(HostWindow::ScreenPoint(left.Handle(), kInsideX + 2, kInsideY));
  test::MoveMouse(Inside(right));
  ASSERT_TRUE(Pump([&] { return right.Hover(); })) << "no hover on the neighbour";
  Leave(right);
  EXPECT_EQ(heard, (std::vector<std::string>{"left on", "left off", "right on", "right off"}));
}

TEST_F(ButtonTest, KeyButtonLooksFollowThePointerThePressAndItsState) {
  CBitmapBtnEx key;
  Make(key);
  key.AddPicture(kPlace, disabled);
  key.AddPicture(kPlace, extra);
  EXPECT_EQ(Shown(key), test::kNormalColour);
  key.SetExtraPicture(1);
  EXPECT_EQ(Shown(key), test::kExtraColour);
  key.SetExtraPicture(7);  // past the list: the normal look
  EXPECT_EQ(Shown(key), test::kNormalColour);
  key.SetExtraPicture(1);

  Hover(key);
  EXPECT_EQ(Shown(key), test::kHoverColour);
  test::PressLeft();
  ASSERT_TRUE(Pump([&] { return (key.Send(BM_GETSTATE) & BST_PUSHED) != 0; }));
  EXPECT_EQ(Shown(key), test::kPressedColour);
  test::ReleaseLeft();
  ASSERT_TRUE(WaitForCommand(0));  // the platform's click notification
  EXPECT_EQ(host.received.back().lParam, reinterpret_cast<LPARAM>(key.Handle()));
  EXPECT_EQ(Shown(key), test::kHoverColour);

  Leave(key);
  EXPECT_EQ(Shown(key), test::kExtraColour);
  key.SetSelected(true);
  EXPECT_EQ(Shown(key), test::kPressedColour);
  key.SetSelected(false);
  EnableWindow(key.Handle(), FALSE);
  EXPECT_EQ(Shown(key), test::kDisabledColour);
}

TEST_F(ButtonTest, ToggleButtonFlipsAndSends23WithItsHandleNeverTheClick) {
  CBitmapBtn plain, toggle;
  Make(plain, {120, 20, 200, 60});
  Make(toggle);
  toggle.SetToggle(true);

  // The same input on a plain button gives the click notification; a quick
  // second click on the same spot (a double click) is a second click.
  test::Click(Inside(plain));
  test::PressLeft();
  test::ReleaseLeft();
  ASSERT_TRUE(WaitForCommand(0, 2));
  EXPECT_EQ(host.Count(WM_COMMAND, MAKEWPARAM(0, BN_DOUBLECLICKED)), 0u);

  test::MoveMouse(Inside(toggle));
  ASSERT_TRUE(Pump([&] { return toggle.Hover(); }));
  EXPECT_EQ(Shown(toggle), test::kNormalColour);  // no hover look
  test::PressLeft();
  test::ReleaseLeft();
  ASSERT_TRUE(WaitForCommand(controls::kButtonToggledCommand));
  EXPECT_TRUE(toggle.Selected());
  EXPECT_EQ(host.received.back().lParam, reinterpret_cast<LPARAM>(toggle.Handle()));
  EXPECT_EQ(Shown(toggle), test::kPressedColour);
  test::PressLeft();
  test::ReleaseLeft();
  ASSERT_TRUE(WaitForCommand(controls::kButtonToggledCommand, 2));
  EXPECT_FALSE(toggle.Selected());
  EXPECT_EQ(Shown(toggle), test::kNormalColour);
  EXPECT_EQ(host.Count(WM_COMMAND, 0), 2u);  // still only the plain button's
}

TEST_F(ButtonTest, RightClickAndAutoRepeatUntilRelease) {
  CBitmapBtn button;
  Make(button);
  button.SetAutoRepeat(true, 30);
  test::MoveMouse(Inside(button));
  test::PressRight();
  test::ReleaseRight();
  ASSERT_TRUE(WaitForCommand(MAKEWPARAM(0, 0xFF)));
  EXPECT_EQ(host.received.back().lParam, reinterpret_cast<LPARAM>(button.Handle()));

  test::PressLeft();
  ASSERT_TRUE(WaitForCommand(122, 4)) << "repeats while held";
  EXPECT_EQ(host.received.back().lParam, reinterpret_cast<LPARAM>(button.Handle()));
  test::ReleaseLeft();
  ASSERT_TRUE(WaitForCommand(0));  // the release's click
  const size_t repeats = host.Count(WM_COMMAND, 122);
  test::PumpFor(200ms);  // several intervals
  EXPECT_EQ(host.Count(WM_COMMAND, 122), repeats) << "repeats after release";
}

TEST_F(ButtonTest, TheKeyboardNeverPressesAnImageButton) {
  CBitmapBtn button;
  Make(button);
  HWND plain = CreateWindowExW(0, L"BUTTON", L"plain", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 120,
                               20, 80, 40, host.Handle(), nullptr, nullptr, nullptr);
  auto press = [](HWND target, WPARAM key) {
    SetFocus(target);
    PostMessageW(target, WM_KEYDOWN, key, 0);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
  };
  // A plain push button is clicked by Space...
  press(plain, VK_SPACE);
  ASSERT_TRUE(Pump([&] { return host.received.size() == 1; }));
  // ...an image button by neither Space nor Enter.
  press(button.Handle(), VK_SPACE);
  press(button.Handle(), VK_RETURN);
  test::DrainMessages();
  test::PumpFor(100ms);
  EXPECT_EQ(host.received.size(), 1u);
  EXPECT_EQ(host.received[0].lParam, reinterpret_cast<LPARAM>(plain));
}

TEST_F(ButtonTest, ClickHandlerMayDeleteItsOwnButton) {
  auto* button = new CBitmapBtn;
  Make(*button);
  HWND handle = button->Handle();
  int clicks = 0;
  button->SetCommandHandler([&](ButtonEvent event) {
    if (event != ButtonEvent::Click) return;
    ++clicks;
    delete button;
  });
  test::Click(Inside(*button));
  ASSERT_TRUE(Pump([&] { return clicks == 1; }));
  EXPECT_FALSE(IsWindow(handle));
  // One notification, reflected from the parent to the handler.
  EXPECT_EQ(host.Count(WM_COMMAND, 0), 1u);
  test::MoveMouse({5, 5});
  test::DrainMessages();
}

TEST_F(ButtonTest, TintedLooksSwatchAndCaption) {
  // Blue 128 in the plain picture: the key colour at half brightness.
  CBitmap shade = test::SolidPicture(200, 100, RGB(10, 20, 128));
  CBitmapBtn key;
  ASSERT_TRUE(key.Create(host.Handle(), kPlace));
  key.SetLooks(shade, shade, shade, shade, kPlace);
  key.SetTinted(true);  // nothing tinted yet: the plain look
  EXPECT_EQ(Shown(key), RGB(10, 20, 128));
  key.SetTinted(false);
  key.TintPictures(255, 0, 0);
  EXPECT_EQ(Shown(key), RGB(10, 20, 128));
  key.SetTinted(true);
  EXPECT_EQ(Shown(key), RGB(128, 0, 0));

  CBitmapBtn swatch;
  Make(swatch, {120, 20, 200, 60});
  swatch.SetSwatch(RGB(0, 200, 0), {0, 0, 30, 30});
  EXPECT_EQ(test::PixelOf(swatch.Handle(), 15, 15), RGB(0, 200, 0));
  EXPECT_EQ(test::PixelOf(swatch.Handle(), 0, 0), RGB(0, 0, 0));  // the outline
  EXPECT_EQ(test::PixelOf(swatch.Handle(), 40, 35), test::kNormalColour);
  // With a caption the swatch is not drawn.
  swatch.SetCaption(L".");
  EXPECT_EQ(test::PixelOf(swatch.Handle(), 15, 15), test::kNormalColour);
}

// The caption as GDI draws it over the normal look with the given format.
std::vector<COLORREF> ExpectedCaption(HWND window, const std::wstring& text, UINT format) {
  RECT client;
  GetClientRect(window, &client);
  HDC screen = GetDC(window);
  CMemoryDC dc(screen);
  CBitmap canvas(CreateCompatibleBitmap(screen, client.right, client.bottom));
  ReleaseDC(window, screen);
  CSelectObject selectCanvas(dc, canvas);
  CBrush background(CreateSolidBrush(test::kNormalColour));
  FillRect(dc, &client, background);
  CFont font(CreateFontW(14, 0, 0, 0, 500, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                         L"Arial"));
  CSelectObject selectFont(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, format);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  return pixels;
}

std::vector<COLORREF> ShownPixels(HWND window) {
  test::PixelOf(window, 0, 0);  // painted
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(window, dc);
  return pixels;
}

TEST_F(ButtonTest, ALongCaptionEndsWithAnEllipsis) {
  CBitmapBtn button;
  Make(button);
  const std::wstring text = L"Remap every key of the keyboard";
  button.SetCaption(text);
  const UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_HIDEPREFIX;
  const auto shown = ShownPixels(button.Handle());
  EXPECT_EQ(shown, ExpectedCaption(button.Handle(), text, centred | DT_END_ELLIPSIS));
  EXPECT_NE(shown, ExpectedCaption(button.Handle(), text, centred));
}

TEST_F(ButtonTest, ADoubledAmpersandShowsAsOne) {
  CBitmapBtn button;
  Make(button);
  button.SetCaption(L"&& 7");
  const UINT asWritten = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  const auto shown = ShownPixels(button.Handle());
  EXPECT_EQ(shown, ExpectedCaption(button.Handle(), L"& 7", asWritten));
  EXPECT_NE(shown, ExpectedCaption(button.Handle(), L"&& 7", asWritten));
}

TEST_F(ButtonTest, MaskOfOnePixelShapesTheWindowAndAWhiteMaskShowsTheErrorBox) {
  CBitmapBtn button;
  Make(button);
  std::vector<std::pair<HWND, std::wstring>> boxes;
  ErrorBoxHandler previous = SetErrorBoxHandler(
      [&](HWND owner, const wchar_t* text) { boxes.emplace_back(owner, text); });

  const std::wstring dot = test::TempPath(L".bmp");
  const auto dotFile = test::MakeBmpFile(1, 1, {RGB(0, 0, 0)});
  ASSERT_TRUE(test::WriteFileBytes(dot, dotFile.data(), dotFile.size()));
  EXPECT_TRUE(button.SetWindowMask(dot));
  CRegion region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_EQ(GetWindowRgn(button.Handle(), region), SIMPLEREGION);
  EXPECT_EQ(test::RegionBox(region), (std::vector<LONG>{0, 0, 1, 1}));
  EXPECT_TRUE(boxes.empty());

  CBitmapBtn other;
  Make(other, {120, 20, 200, 60});
  const std::wstring white = test::TempPath(L".bmp");
  const auto whiteFile = test::MakeBmpFile(3, 3, std::vector<COLORREF>(9, RGB(255, 255, 255)));
  ASSERT_TRUE(test::WriteFileBytes(white, whiteFile.data(), whiteFile.size()));
  EXPECT_FALSE(other.SetWindowMask(white));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, host.Handle());
  EXPECT_EQ(boxes[0].second, L"error");
  EXPECT_EQ(GetWindowRgn(other.Handle(), region), ERROR);  // still rectangular
  SetErrorBoxHandler(std::move(previous));
  DeleteFileW(dot.c_str());
  DeleteFileW(white.c_str());
}

TEST_F(ButtonTest, ToolTipShowsItsTextWhileThePointerRests) {
  CBitmapBtn button;
  Make(button);
  button.SetToolTip(L"Apply changes");
  ASSERT_NE(button.ToolTip(), nullptr);
  EXPECT_EQ(SendMessageW(button.ToolTip(), TTM_GETTOOLCOUNT, 0, 0), 1);
  button.SetToolTip(L"Apply all changes");  // the one tool's text changes
  EXPECT_EQ(SendMessageW(button.ToolTip(), TTM_GETTOOLCOUNT, 0, 0), 1);
  // The pointer rests on the button; pre-translation relays the moves.
  Hover(button);
  ASSERT_TRUE(Pump([&] { return IsWindowVisible(button.ToolTip()) != FALSE; }, 5s))
      << "the tool tip never showed";
  wchar_t text[64] = {};
  GetWindowTextW(button.ToolTip(), text, 64);
  EXPECT_STREQ(text, L"Apply all changes");
  Leave(button);
}

// A click is an answer to the tip: it goes and stays away while the pointer
// rests on the button (where it would cover a menu the click opened), and
// comes back once the pointer has left and returns.
TEST_F(ButtonTest, AClickHidesTheToolTipUntilThePointerLeaves) {
  CBitmapBtn button;
  Make(button);
  button.SetToolTip(L"Settings");
  HWND tip = button.ToolTip();
  const auto tipShown = [&] { return IsWindowVisible(tip) != FALSE; };
  Hover(button);
  ASSERT_TRUE(Pump(tipShown, 5s)) << "the tool tip never showed";

  test::Click(Inside(button));
  ASSERT_TRUE(Pump([&] { return !tipShown(); })) << "the click left the tip up";
  // The pointer keeps resting (and moving a little) on the button for longer
  // than the tip took to show above.
  const POINT nearby{Inside(button).x + 3, Inside(button).y + 2};
  test::MoveMouse(nearby);
  EXPECT_FALSE(Pump(tipShown, 3s)) << "the tip came back over the clicked button";

  Leave(button);
  Hover(button);
  EXPECT_TRUE(Pump(tipShown, 5s)) << "the tip stayed away after the pointer came back";
  Leave(button);
}

TEST(CaptionFont, NewButtonsTakeTheModulesCaptionFont) {
  CApp app;
  HostWindow host;
  CBitmapBtn before;
  ASSERT_TRUE(before.Create(host.Handle(), kPlace));
  EXPECT_EQ(before.FontFace(), L"Arial");
  EXPECT_EQ(before.FontHeight(), 14);
  SetCaptionFontProvider([] { return ButtonCaptionFont{L"", 18}; });
  CBitmapBtn after;
  ASSERT_TRUE(after.Create(host.Handle(), kPlace));
  EXPECT_EQ(after.FontFace(), L"");
  EXPECT_EQ(after.FontHeight(), 18);
  SetCaptionFontProvider({});
  EXPECT_EQ(CurrentCaptionFont().face, L"Arial");
}

}  // namespace
}  // namespace korvex

// The warning dialog under Wine, over the test skin: every kind's pictures,
// buttons and texts, its answers by click and by key, its name, its place
// over the owner, and the shaped kinds' mask and fixed place.

#include "settings/warning_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "framework/window.h"
#include "settings/tests/test_skin.h"
#include "settings/tests/wine_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

using settings_test::CScreenShot;
using settings_test::CWhenWindowAppears;
using settings_test::PostClick;

constexpr wchar_t kName[] = L"Strelna_Warning";
constexpr RECT kOwnerRect{100, 100, 1000, 700};

bool IsWhite(COLORREF c) { return GetRValue(c) > 230 && GetGValue(c) > 230 && GetBValue(c) > 230; }
bool IsRed(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80; }

class WarningDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_skin::Write(folder_.Path());
    skin_.Load(folder_.Path());
    ASSERT_TRUE(owner_.Create(korvex::WindowClassParams{}, 0, L"WarningOwner", WS_POPUP | WS_VISIBLE, kOwnerRect,
                              nullptr));
  }

  // Runs the dialog of `kind` modally; `act` gets its window once it shows.
  int Run(int kind, const std::function<void(HWND)>& act) {
    CWarningDlg dialog(skin_, kind);
    CWhenWindowAppears answer(kName, act, [] {
      ADD_FAILURE() << "the warning did not show";
      if (HWND window = FindWindowW(nullptr, kName)) PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    });
    return static_cast<int>(dialog.DoModal(owner_.Handle()));
  }

  korvex::testing::TempFolder folder_{"korvex-warning"};
  CSkinFiles skin_;
  korvex::CWindow owner_;
};

// The question kinds show YES and NO; Return confirms.
TEST_F(WarningDlgTest, ResetQuestionShowsYesNoAndReturnConfirms) {
  std::optional<RECT> placed;
  const int result = Run(WARNING_RESET_PROFILE, [&](HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    placed = rect;
    const CScreenShot shot(rect);
    const RECT yes = settings_test::ClientToScreenRect(window, test_skin::kYesRect);
    const RECT no = settings_test::ClientToScreenRect(window, test_skin::kNoRect);
    EXPECT_NE(settings_test::ChildAt(window, {160, 210}), nullptr);
    EXPECT_NE(settings_test::ChildAt(window, {440, 210}), nullptr);
    EXPECT_EQ(settings_test::ChildAt(window, {300, 210}), nullptr);  // no OK button
    EXPECT_TRUE(shot.Any(yes, IsWhite)) << "YES caption";
    EXPECT_TRUE(shot.Any(no, IsWhite)) << "NO caption";
    EXPECT_TRUE(shot.Any(settings_test::ClientToScreenRect(window, {130, 50, 380, 95}), IsWhite)) << "title";
    EXPECT_TRUE(shot.Any(settings_test::ClientToScreenRect(window, {150, 140, 586, 172}), IsWhite)) << "message";
    EXPECT_EQ(shot.At(rect.left + 20, rect.bottom - 5), test_skin::kWarningBackground);
    EXPECT_EQ(settings_test::WindowText(window), kName);
    // Any point that is not a button drags the dialog.
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(rect.left + 20, rect.top + 20)), HTCAPTION);
    PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
  });
  EXPECT_EQ(result, WARNING_CONFIRMED);
  ASSERT_TRUE(placed);
  // Centred over its owner.
  EXPECT_EQ(placed->right - placed->left, test_skin::kWarningWidth);
  EXPECT_EQ(placed->bottom - placed->top, test_skin::kWarningHeight);
  EXPECT_EQ(placed->left, (kOwnerRect.left + kOwnerRect.right - test_skin::kWarningWidth) / 2);
  EXPECT_EQ(placed->top, (kOwnerRect.top + kOwnerRect.bottom - test_skin::kWarningHeight) / 2);
  EXPECT_EQ(FindWindowW(nullptr, kName), nullptr);
  EXPECT_TRUE(IsWindowEnabled(owner_.Handle()));
}

struct AnswerCase {
  const char* name;
  int kind;
  RECT button;  // the button clicked; an empty rectangle: Escape instead
  int result;
};

TEST_F(WarningDlgTest, AnswersByButtonAndKey) {
  const AnswerCase cases[] = {
      {"save changes YES", WARNING_SAVE_CHANGES, test_skin::kYesRect, WARNING_CONFIRMED},
      {"save changes NO", WARNING_SAVE_CHANGES, test_skin::kNoRect, WARNING_REFUSED},
      {"save changes exit", WARNING_SAVE_CHANGES, test_skin::kExitRect, WARNING_REFUSED},
      {"save changes Escape", WARNING_SAVE_CHANGES, {}, WARNING_REFUSED},
      {"notice OK", 6, test_skin::kOkRect, WARNING_CONFIRMED},
      {"notice exit", 6, test_skin::kExitRect, WARNING_REFUSED},
      {"kind 12 OK", 12, test_skin::kOkRect, WARNING_CONFIRMED},
      {"shaped YES", 9, test_skin::kShapedYesRect, WARNING_CONFIRMED},
      {"shaped NO", 8, test_skin::kShapedNoRect, WARNING_REFUSED},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int result = Run(c.kind, [&](HWND window) {
      if (IsRectEmpty(&c.button))
        PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
      else
        PostClick(window, c.button);
    });
    EXPECT_EQ(result, c.result);
  }
}

// The notice kinds have one button; kind 12 is a notice with the
// save-changes message.
TEST_F(WarningDlgTest, NoticeKindsShowOneButton) {
  for (int kind : {6, 7, 12}) {
    SCOPED_TRACE(kind);
    Run(kind, [&](HWND window) {
      EXPECT_NE(settings_test::ChildAt(window, {300, 210}), nullptr);
      EXPECT_EQ(settings_test::ChildAt(window, {160, 210}), nullptr);
      EXPECT_EQ(settings_test::ChildAt(window, {440, 210}), nullptr);
      EXPECT_NE(settings_test::ChildAt(window, {575, 25}), nullptr);  // exit
      PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    });
  }
}

// Kinds 8 and 9: cut to the mask, red title beside the picture, not draggable.
TEST_F(WarningDlgTest, ShapedKindIsMaskedRedAndFixed) {
  Run(9, [&](HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, test_skin::kShapedWidth);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, test_skin::kShapedWidth - 10, 10));
    EXPECT_TRUE(PtInRegion(region, 10, 10));
    DeleteObject(region);
    const CScreenShot shot(rect);
    EXPECT_TRUE(shot.Any(settings_test::ClientToScreenRect(window, {635, 503, 709, 529}), IsRed)) << "title";
    EXPECT_FALSE(shot.Any(settings_test::ClientToScreenRect(window, {130, 50, 380, 95}), IsWhite));
    EXPECT_TRUE(shot.Any(settings_test::ClientToScreenRect(window, {734, 497, 954, 534}), IsWhite)) << "message";
    EXPECT_NE(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(rect.left + 20, rect.top + 20)), HTCAPTION);
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
  });
}

// Centred over its owner, but never outside the work area; centred in the
// work area when the owner is minimised.
TEST_F(WarningDlgTest, PlacedOverTheOwnerInsideTheWorkArea) {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const POINT centred{(area.left + area.right - test_skin::kWarningWidth) / 2,
                      (area.top + area.bottom - test_skin::kWarningHeight) / 2};
  struct Case {
    const char* name;
    RECT owner;
    bool minimised;
    POINT expected;
  };
  const Case cases[] = {
      {"over the top-left corner", {-400, -200, 200, 100}, false, {area.left, area.top}},
      {"over the bottom-right corner", {area.right - 100, area.bottom - 50, area.right + 500, area.bottom + 400}, false,
       {area.right - test_skin::kWarningWidth, area.bottom - test_skin::kWarningHeight}},
      {"minimised", kOwnerRect, true, centred},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowWindow(owner_.Handle(), SW_RESTORE);
    SetWindowPos(owner_.Handle(), nullptr, c.owner.left, c.owner.top, c.owner.right - c.owner.left,
                 c.owner.bottom - c.owner.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (c.minimised) ShowWindow(owner_.Handle(), SW_MINIMIZE);
    Run(1, [&](HWND window) {
      RECT rect{};
      GetWindowRect(window, &rect);
      EXPECT_EQ(rect.left, c.expected.x);
      EXPECT_EQ(rect.top, c.expected.y);
      PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    });
  }
}

// Without its background picture the dialog takes a size that holds its
// texts and buttons, shows them, and answers a click (it once was a 0 x 0
// window that nobody could answer).
TEST_F(WarningDlgTest, AMissingBackgroundStillShowsTextsAndButtons) {
  std::filesystem::remove(folder_.Path() / "Skins" / "Warn" / "warn.bmp");
  const int result = Run(WARNING_RESET_PROFILE, [&](HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // The exit button ends at x 590 and the answers at y 230; 20 to spare.
    EXPECT_EQ(client.right, 610);
    EXPECT_EQ(client.bottom, 250);
    RECT rect{};
    GetWindowRect(window, &rect);
    const CScreenShot shot(rect);
    EXPECT_TRUE(shot.Any(settings_test::ClientToScreenRect(window, {130, 50, 380, 95}), IsWhite)) << "title";
    EXPECT_TRUE(shot.Any(settings_test::ClientToScreenRect(window, {150, 140, 586, 172}), IsWhite)) << "message";
    EXPECT_TRUE(shot.Any(settings_test::ClientToScreenRect(window, test_skin::kYesRect), IsWhite)) << "YES caption";
    EXPECT_TRUE(shot.Any(settings_test::ClientToScreenRect(window, test_skin::kNoRect), IsWhite)) << "NO caption";
    const RECT yes = test_skin::kYesRect;
    if (settings_test::ChildAt(window, {(yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2}))
      PostClick(window, yes);
    else
      PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(result, WARNING_CONFIRMED);
}

}  // namespace

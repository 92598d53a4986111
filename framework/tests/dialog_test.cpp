#include "framework/dialog.h"

#include <gtest/gtest.h>

#include <optional>

#include "framework/app.h"
#include "framework/tests/message_pump.h"
#include "framework/tests/test_resources.h"

namespace korvex {
namespace {

constexpr UINT kAnswer = WM_APP + 20;
constexpr UINT kLookAtOwner = WM_APP + 21;
constexpr UINT kForTheOwner = WM_APP + 22;
constexpr UINT kFinishCommand = 4242;

class TestDialog : public CDialog {
 public:
  TestDialog() : CDialog(IDD_TEST_DIALOG) {}

  int initCalls = 0;
  int cancelCalls = 0;
  bool finishFromInit = false;
  bool escapeFromInit = false;
  bool quitFromInit = false;
  HWND owner = nullptr;
  int ownerEnabledWhileShown = -1;
  int ownerEnabledAtDestroy = -1;

 protected:
  BOOL OnInitDialog() override {
    ++initCalls;
    if (finishFromInit) Post(WM_COMMAND, MAKEWPARAM(kFinishCommand, 0), 0);
    if (escapeFromInit) {
      Post(kLookAtOwner);
      PostMessageW(owner, kForTheOwner, 0, 0);
      // Escape typed into the edit box ends the dialog only if the loop
      // pre-translates it.
      PostMessageW(Item(IDC_TEST_EDIT), WM_KEYDOWN, VK_ESCAPE, 0);
    }
    if (quitFromInit) PostQuitMessage(5);
    return TRUE;
  }
  void OnDestroy() override { ownerEnabledAtDestroy = owner ? IsWindowEnabled(owner) : -1; }
  void OnCancel() override {
    ++cancelCalls;
    CDialog::OnCancel();
  }
  bool OnCommand(UINT id, UINT code, HWND control) override {
    if (id == kFinishCommand) {
      EndDialog(42);
      return true;
    }
    return CDialog::OnCommand(id, code, control);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kAnswer) return 1234;
    if (message == kLookAtOwner) {
      ownerEnabledWhileShown = IsWindowEnabled(owner);
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
};

TEST(Dialog, ModelessDialogFromTheTemplate) {
  CApp app;
  TestDialog dialog;
  ASSERT_TRUE(dialog.CreateModeless(nullptr));
  EXPECT_FALSE(dialog.IsModal());
  EXPECT_EQ(dialog.initCalls, 1);
  EXPECT_EQ(CWindow::FromHandle(dialog.Handle()), &dialog);
  EXPECT_EQ(dialog.Text(), L"Prüfdialog");  // UTF-8 text of the template
  HWND edit = dialog.Item(IDC_TEST_EDIT);
  ASSERT_NE(edit, nullptr);

  // A handled message returns its result; one left to the system gets the
  // dialog manager's answer (the default push button of the template).
  EXPECT_EQ(dialog.Send(kAnswer), 1234);
  LRESULT defId = dialog.Send(DM_GETDEFID);
  EXPECT_EQ(HIWORD(defId), DC_HASDEFID);
  EXPECT_EQ(LOWORD(defId), IDOK);

  // Escape typed into the edit box cancels the dialog only through the
  // dialog's pre-translation; the cancel of a modeless dialog destroys it.
  PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(test::PumpUntil([&] { return dialog.Handle() == nullptr; },
                              std::chrono::seconds(5), &app));
  EXPECT_EQ(dialog.cancelCalls, 1);
  EXPECT_FALSE(IsWindow(edit));
}

TEST(Dialog, ModalDialogEndedByAPostedCommandReturnsItsResult) {
  TestDialog dialog;
  dialog.finishFromInit = true;
  EXPECT_EQ(dialog.DoModal(nullptr), 42);
  EXPECT_EQ(dialog.initCalls, 1);
  EXPECT_EQ(dialog.Handle(), nullptr);
}

// Counts the messages of one window that reach the application's filters.
class CountingFilter : public CMessageFilter {
 public:
  explicit CountingFilter(UINT message) : m_message(message) {}
  int seen = 0;
  bool PreTranslateMessage(MSG& msg) override {
    if (msg.message == m_message) ++seen;
    return false;
  }

 private:
  UINT m_message;
};

TEST(Dialog, ModalLoopPreTranslatesAndGivesTheOwnerBackBeforeTheDialogGoes) {
  for (bool withApp : {true, false}) {
    SCOPED_TRACE(withApp ? "through the application object" : "through the parents alone");
    std::optional<CApp> app;
    // The dialog's own keyboard handling takes every message of the dialog;
    // the filters see those of other windows.
    CountingFilter filter(kForTheOwner);
    if (withApp) {
      app.emplace();
      app->AddMessageFilter(&filter);
    }
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 50, 50, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    TestDialog dialog;
    dialog.escapeFromInit = true;
    dialog.owner = owner;
    EXPECT_EQ(dialog.DoModal(owner), IDCANCEL);
    EXPECT_EQ(dialog.cancelCalls, 1);
    EXPECT_EQ(dialog.ownerEnabledWhileShown, FALSE);
    EXPECT_EQ(dialog.ownerEnabledAtDestroy, TRUE);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(filter.seen, withApp ? 1 : 0);
    DestroyWindow(owner);
  }
}

TEST(Dialog, QuitDuringAModalDialogEndsItAndReachesTheLoopOutside) {
  TestDialog dialog;
  dialog.quitFromInit = true;
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  EXPECT_EQ(dialog.Handle(), nullptr);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 5u);
}

TEST(Dialog, MissingTemplateFails) {
  class NoTemplate : public CDialog {
   public:
    NoTemplate() : CDialog(999) {}
  } dialog;
  EXPECT_FALSE(dialog.CreateModeless(nullptr));
  EXPECT_EQ(dialog.DoModal(nullptr), -1);
}

}  // namespace
}  // namespace korvex

/*
 * Tests CWindow: how creation enters the handle map so messages reach the object, how equal class
 * parameters share one registered class, and the order of destruction, forgetting and the final
 * message. Further cases cover owner-drawn children answering reflected notifications by handle,
 * deletion inside a notification, subclassing, attaching, timers and exceptions thrown by
 * handlers. RecordingWindow notes what its handlers saw so each test can check it afterwards.
 */
#include "framework/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/tests/message_pump.h"
#include "framework/window_map.h"
#include "framework/window_search.h"

namespace korvex {
namespace {

constexpr UINT kPing = WM_APP + 1;
// A 100 × 50 rectangle; windows made with it stay hidden unless WS_VISIBLE is passed.
constexpr RECT kRect{1, 1, 101, 51};

class RecordingWindow : public CWindow {
 public:
  bool mapKnewUsInOnCreate = false;
  int timerTicks = 0;
  UINT_PTR lastTimer = 0;
  // Starts at a non-null value so a test can tell that OnFinalMessage cleared it from never having
  // run.
  HWND handleAtFinal = reinterpret_cast<HWND>(1);
  int finalMessages = 0;

  bool CreateHidden(const wchar_t* name, HWND parent = nullptr, DWORD style = WS_POPUP,
                    const WindowClassParams& params = {}) {
    return Create(params, 0, name, style, kRect, parent);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The answer wParam + 1 shows the message went through this override rather than the default
    // procedure.
    if (message == kPing) return static_cast<LRESULT>(wParam + 1);
    return CWindow::WindowProc(message, wParam, lParam);
  }
  int OnCreate(CREATESTRUCTW&) override {
    // True only if the map already holds the object while WM_CREATE is handled.
    mapKnewUsInOnCreate = FromHandle(Handle()) == this;
    return 0;
  }
  void OnTimer(UINT_PTR id) override {
    ++timerTicks;
    lastTimer = id;
  }
  void OnFinalMessage() override {
    handleAtFinal = Handle();
    ++finalMessages;
  }
};

TEST(Window, CreateRoutesMessagesThroughTheHandleMap) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateHidden(L"KorvexFrameworkTest_Route"));
  EXPECT_TRUE(window.mapKnewUsInOnCreate);
  EXPECT_EQ(CWindow::FromHandle(window.Handle()), &window);
  EXPECT_EQ(window.Send(kPing, 41), 42);
  EXPECT_EQ(window.Text(), L"KorvexFrameworkTest_Route");
  EXPECT_EQ(FindTopLevelWindow(L"KorvexFrameworkTest_Route"), window.Handle());
  // An object that already owns a live window cannot make a second one.
  EXPECT_FALSE(window.CreateHidden(L"second window for the same object"));
}

TEST(Window, EqualLooksShareOneRegisteredClass) {
  RecordingWindow a, b, c;
  ASSERT_TRUE(a.CreateHidden(L"a"));
  ASSERT_TRUE(b.CreateHidden(L"b"));
  ASSERT_TRUE(c.CreateHidden(L"c", nullptr, WS_POPUP, WindowClassParams{CS_DBLCLKS}));
  // Windows of one registered class report the same class atom.
  auto atom = [](const CWindow& w) { return GetClassLongPtrW(w.Handle(), GCW_ATOM); };
  EXPECT_EQ(atom(a), atom(b));
  EXPECT_NE(atom(a), atom(c));
  // The class style is exactly CS_DBLCLKS, so the parameters reach the registration unchanged.
  EXPECT_EQ(GetClassLongPtrW(c.Handle(), GCL_STYLE), static_cast<ULONG_PTR>(CS_DBLCLKS));
}

TEST(Window, DestroyedWindowIsForgottenBeforeTheFinalMessage) {
  const size_t before = window_map::Count();
  RecordingWindow window;
  ASSERT_TRUE(window.CreateHidden(L"destroyed"));
  HWND handle = window.Handle();
  EXPECT_EQ(window_map::Count(), before + 1);
  EXPECT_TRUE(window.DestroyWindow());
  EXPECT_EQ(window.finalMessages, 1);
  // The final message comes after the handle is cleared and the map entry dropped.
  EXPECT_EQ(window.handleAtFinal, nullptr);
  EXPECT_EQ(window.Handle(), nullptr);
  EXPECT_EQ(CWindow::FromHandle(handle), nullptr);
  EXPECT_EQ(window_map::Count(), before);
  // The object can make a new window afterwards.
  EXPECT_TRUE(window.CreateHidden(L"again"));
}

TEST(Window, DestructorDestroysALiveWindow) {
  HWND handle;
  {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateHidden(L"short-lived"));
    handle = window.Handle();
  }
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(CWindow::FromHandle(handle), nullptr);
}

// A heap window that destroys itself from its own handler and deletes itself
// at the final message: the final message must wait for the handler.
class SelfDeletingWindow : public CWindow {
 public:
  explicit SelfDeletingWindow(std::vector<std::string>& log) : m_log(log) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kPing) {
      DestroyWindow();
      m_stillUsable = true;  // a member written after the window is gone
      m_log.push_back("handler done");
      return 0;
    }
    return CWindow::WindowProc(message, wParam, lParam);
  }
  void OnFinalMessage() override {
    // The flag tells whether the handler had finished before this ran.
    m_log.push_back(m_stillUsable ? "final after handler" : "final inside handler");
    delete this;
  }

 private:
  std::vector<std::string>& m_log;
  bool m_stillUsable = false;
};

TEST(Window, FinalMessageWaitsForTheOutermostHandler) {
  std::vector<std::string> log;
  auto* window = new SelfDeletingWindow(log);
  ASSERT_TRUE(window->Create({}, 0, L"self-deleting", WS_POPUP, kRect, nullptr));
  HWND handle = window->Handle();
  SendMessageW(handle, kPing, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"handler done", "final after handler"}));
  EXPECT_FALSE(IsWindow(handle));
}

// An owner-drawn button that paints itself and takes its own notifications
// when its parent reflects them.
class SelfDrawingButton : public CWindow {
 public:
  int draws = 0;
  std::function<void()> onClick;

  bool CreateIn(HWND parent, int x) {
    return CreateControl(L"BUTTON", 0, L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                         {x, 0, x + 20, 20}, parent, 0);
  }

 protected:
  // Returning true marks a reflected message handled, so the parent does not pass it to its own
  // handlers; for WM_DRAWITEM the result TRUE tells the system the item was drawn.
  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message == WM_DRAWITEM) {
      ++draws;
      result = TRUE;
      return true;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && onClick) {
      onClick();  // may delete this button
      // Returns at once without touching members, as onClick may have deleted the object.
      return true;
    }
    return false;
  }
};

class CommandCountingWindow : public RecordingWindow {
 public:
  // Only commands not taken by the control's own object arrive here.
  std::vector<HWND> commandsFrom;

 protected:
  bool OnCommand(UINT, UINT, HWND control) override {
    commandsFrom.push_back(control);
    return true;
  }
};

// Both object buttons and the plain one are children with identifier 0, so reflection must find
// the object by the notifying handle, not by identifier.
TEST(Window, ChildrenOfIdentifierZeroPaintAndAnswerThemselvesByHandle) {
  CommandCountingWindow parent;
  ASSERT_TRUE(parent.CreateHidden(L"reflecting parent", nullptr, WS_POPUP | WS_VISIBLE));
  SelfDrawingButton left, right;
  ASSERT_TRUE(left.CreateIn(parent.Handle(), 0));
  ASSERT_TRUE(right.CreateIn(parent.Handle(), 30));
  HWND plain = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_PUSHBUTTON, 60, 0, 20, 20,
                               parent.Handle(), nullptr, nullptr, nullptr);
  int leftClicks = 0, rightClicks = 0;
  left.onClick = [&] { ++leftClicks; };
  right.onClick = [&] { ++rightClicks; };

  SendMessageW(right.Handle(), BM_CLICK, 0, 0);
  SendMessageW(right.Handle(), BM_CLICK, 0, 0);
  SendMessageW(left.Handle(), BM_CLICK, 0, 0);
  SendMessageW(plain, BM_CLICK, 0, 0);
  EXPECT_EQ(leftClicks, 1);
  EXPECT_EQ(rightClicks, 2);
  // Only the button without an object reaches the parent's handler.
  EXPECT_EQ(parent.commandsFrom, (std::vector<HWND>{plain}));

  const int before = right.draws;
  // RDW_UPDATENOW paints at once, so the button's WM_DRAWITEM reaches its parent and is reflected
  // back before RedrawWindow returns.
  RedrawWindow(right.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_GT(right.draws, before);
}

TEST(Window, AParentMayDeleteAButtonInsideTheButtonsOwnNotification) {
  CommandCountingWindow parent;
  ASSERT_TRUE(parent.CreateHidden(L"deleting parent", nullptr, WS_POPUP | WS_VISIBLE));
  auto* button = new SelfDrawingButton;
  ASSERT_TRUE(button->CreateIn(parent.Handle(), 0));
  HWND handle = button->Handle();
  bool guardSawIt = false;
  button->onClick = [&] {
    // A guard made before the delete reports afterwards that the object was destroyed.
    CWindow::DestructionGuard guard(button);
    delete button;
    guardSawIt = guard.Destroyed();
  };
  // The click notification is sent from inside the button's own handling of
  // the mouse button's release, which then returns into the deleted object.
  SendMessageW(handle, BM_CLICK, 0, 0);
  EXPECT_TRUE(guardSawIt);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(CWindow::FromHandle(handle), nullptr);
  // The reflected click was taken by the button, so the parent's handler saw nothing.
  EXPECT_TRUE(parent.commandsFrom.empty());
}

TEST(Window, FindsAChildByName) {
  RecordingWindow parent, child, other;
  ASSERT_TRUE(parent.CreateHidden(L"KorvexFrameworkTest_Parent"));
  // Made first, so the search must pass over a non-matching child.
  ASSERT_TRUE(other.CreateHidden(L"Someone", parent.Handle(), WS_CHILD));
  ASSERT_TRUE(child.CreateHidden(L"Korvex", parent.Handle(), WS_CHILD));
  EXPECT_EQ(FindChildWindow(parent.Handle(), L"Korvex"), child.Handle());
  EXPECT_EQ(FindChildWindow(parent.Handle(), L"Nobody"), nullptr);
  // A null parent gives no match.
  EXPECT_EQ(FindChildWindow(nullptr, L"Korvex"), nullptr);
}

TEST(Window, SubclassRoutesAControlAndDetachRestoresIt) {
  RecordingWindow parent, control;
  ASSERT_TRUE(parent.CreateHidden(L"subclass parent"));
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, parent.Handle(), nullptr,
                              nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  // Kept to check that Detach puts the edit's own procedure back.
  LONG_PTR editProc = GetWindowLongPtrW(edit, GWLP_WNDPROC);

  ASSERT_TRUE(control.Subclass(edit));
  // A second object cannot subclass a window that already has one.
  EXPECT_FALSE(RecordingWindow().Subclass(edit));  // one object per window
  EXPECT_EQ(control.Send(kPing, 1), 2);            // ours
  // Messages the override does not take fall through to the edit's own procedure.
  EXPECT_TRUE(control.SetText(L"typed"));          // the edit's own
  EXPECT_EQ(control.Text(), L"typed");

  EXPECT_EQ(control.Detach(), edit);
  EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), editProc);
  EXPECT_EQ(CWindow::FromHandle(edit), nullptr);
  EXPECT_TRUE(IsWindow(edit));
}

TEST(Window, SubclassedControlIsForgottenWhenItsParentGoes) {
  RecordingWindow control;
  HWND edit;
  {
    RecordingWindow parent;
    ASSERT_TRUE(parent.CreateHidden(L"doomed parent"));
    edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, parent.Handle(), nullptr,
                           nullptr, nullptr);
    // The parent's scope ends next and destroys the edit with it.
    ASSERT_TRUE(control.Subclass(edit));
  }
  EXPECT_FALSE(IsWindow(edit));
  // The outliving object is told of the loss: its handle is cleared and it gets one final message.
  EXPECT_EQ(control.Handle(), nullptr);
  EXPECT_EQ(control.finalMessages, 1);
}

TEST(Window, AttachedWindowIsNeitherRoutedNorDestroyed) {
  RecordingWindow owner;
  ASSERT_TRUE(owner.CreateHidden(L"host window"));
  {
    CWindow host;
    ASSERT_TRUE(host.Attach(owner.Handle()));
    EXPECT_EQ(host.Handle(), owner.Handle());
    // Attaching wraps the handle without taking it over: the map still names the owner, and the
    // destructor leaves the window alive.
    EXPECT_EQ(CWindow::FromHandle(owner.Handle()), &owner);
  }
  EXPECT_TRUE(IsWindow(owner.Handle()));
}

TEST(Window, TimerTicksReachOnTimer) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateHidden(L"timer"));
  ASSERT_TRUE(window.SetTimer(0x1001, 10));
  // The test expects PumpUntil to report that at least two ticks arrived while messages were
  // pumped.
  EXPECT_TRUE(test::PumpUntil([&] { return window.timerTicks >= 2; }));
  EXPECT_EQ(window.lastTimer, 0x1001u);
  EXPECT_TRUE(window.KillTimer(0x1001));
  // KillTimer fails for an id that was never set.
  EXPECT_FALSE(window.KillTimer(0x0689));  // never started
}

// A handler that runs out of memory ends its message, not the process: the
// exception never reaches the system's code that called the window
// procedure, and the window goes on handling messages.
TEST(Window, AnExceptionInAHandlerEndsOnlyItsMessage) {
  class ThrowingWindow : public RecordingWindow {
   public:
    int thrown = 0;

   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      // ++thrown is never zero here, so the condition only adds the count of throws to the message
      // check.
      if (message == kPing + 1 && ++thrown) throw std::bad_alloc();
      if (message == kPing + 2 && ++thrown) throw std::length_error("a picture too large");
      return RecordingWindow::WindowProc(message, wParam, lParam);
    }
  };
  ThrowingWindow window;
  ASSERT_TRUE(window.CreateHidden(L"KorvexFrameworkTest_Throwing"));
  // A message whose handler threw answers 0.
  EXPECT_EQ(window.Send(kPing + 1), 0);
  EXPECT_EQ(window.Send(kPing + 2), 0);
  // The third throw comes through the message loop, not through SendMessage.
  ASSERT_TRUE(window.Post(kPing + 1));  // from the message loop as well
  EXPECT_TRUE(test::PumpUntil([&] { return window.thrown == 3; }));
  // After three exceptions the window still answers normally.
  EXPECT_EQ(window.Send(kPing, 6), 7);
}

}  // namespace
}  // namespace korvex

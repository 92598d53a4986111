#pragma once
// CInlineEditBox: the small box the macro editors open over one half of an
// event row to edit it in place: the right half edits the delay (digits,
// 1..32767; a movement row's distance), the left half of a key or wait row
// captures another key (the user presses it; the box shows its name in the
// user's layout). The rules are CMacroInlineEdit's; this is its window.
//
// Use (one box per editor dialog; at most one edit open at a time):
//   CInlineEditBox box(editor.InlineEdit());
//   WM_EVENT_ROW_DBLCLK:  box.Open(dialog, list, row, GET_X_LPARAM(lParam));
//   WM_INLINE_EDIT_DONE:  if (box.OnDone(wParam)) RefillTheList();
//   before another edit, Clear, loading another macro, a page change, OK:
//                         if (box.Commit()) RefillTheList();   // or Cancel()
//
// The box ends on Enter or when it loses the focus: it closes and posts
// WM_INLINE_EDIT_DONE (wParam = the row it edited, lParam 0) to its owner;
// OnDone then puts the value into that row, unless the row has gone (past
// the event count, or holding another event by now). Escape closes it with
// nothing changed. Hiding or destroying the owner cancels an open box, so it
// never stays on screen without its dialog. While it captures a key, the
// second hook library (Snarehook_B.dll in `hookFolder`) reports the keys to
// it; the hook goes when the box closes.

#include <windows.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "settings/core/macro_inline_edit.h"

class CEventListBox;

// Posted by the box to its owner when an edit has ended with a value.
constexpr UINT WM_INLINE_EDIT_DONE = 1283;

class CInlineEditBox {
 public:
  // `edit` outlives the box. `hookFolder`: where Snarehook_B.dll lies (the
  // settings library's own folder by default).
  explicit CInlineEditBox(CMacroInlineEdit& edit, std::filesystem::path hookFolder = {});
  ~CInlineEditBox();
  CInlineEditBox(const CInlineEditBox&) = delete;
  CInlineEditBox& operator=(const CInlineEditBox&) = delete;

  // A double click on `row` at `x` (the list's client coordinates): closes
  // (cancels) an open box, then opens one over the clicked half of the row
  // with the focus, when that half can be edited. False when none opened.
  bool Open(HWND owner, const CEventListBox& list, int row, int x);
  // The open box ends now as Enter would, and its value goes into its row
  // at once (also a value whose done message is still on its way). True
  // when the row changed.
  bool Commit();
  // The open box closes without a change; a value on its way is dropped.
  void Cancel();
  // WM_INLINE_EDIT_DONE: puts the ended box's value into its row. True when
  // the row changed; false for a done message of another row, one past the
  // event count, or one already taken.
  bool OnDone(WPARAM row);

  bool IsOpen() const;
  // The open box's window and its edit control (null when closed).
  HWND Window() const;
  HWND EditControl() const;

 private:
  class CBoxWindow;
  friend class CBoxWindow;

  // Called by the window: Enter or focus loss, Escape, the owner going away.
  void Ended(const std::u16string& text);
  void Close();

  struct Pending {
    int row;
    std::u16string text;
  };

  CMacroInlineEdit& edit_;
  std::filesystem::path hookFolder_;
  std::unique_ptr<CBoxWindow> window_;
  // The window given to Open: it gets WM_INLINE_EDIT_DONE and is watched.
  HWND owner_ = nullptr;
  int row_ = -1;
  std::optional<Pending> pending_;
  // Open committed an earlier box whose done message is still on its way:
  // that message answers true, so the list is refilled.
  bool refillOwed_ = false;
};

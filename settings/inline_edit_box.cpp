#include "settings/inline_edit_box.h"

#include <commctrl.h>

#include <utility>

#include "framework/dialog.h"
#include "framework/gdi_objects.h"
#include "framework/module_folder.h"
#include "hooks/hook_report.h"
#include "settings/capture_hook.h"
#include "settings/event_list_box.h"
#include "settings/macro_controls_resources.h"

namespace {

constexpr UINT kEditId = 0x20011;
constexpr UINT_PTR kOwnerWatchId = 0x1283;
constexpr int kFontHeight = 14;
constexpr int kFontWeight = 500;
constexpr wchar_t kFontFace[] = L"Tahoma";

std::u16string ToU16(const std::wstring& text) { return {text.begin(), text.end()}; }
std::wstring ToWide(const std::u16string& text) { return {text.begin(), text.end()}; }

}  // namespace

// The edit control of the box: Enter ends the edit, Escape drops it, and so
// does the loss of the focus (ending it); while a key is captured, typed
// characters are not taken (the hook names the key).
class CInlineEditBox::CBoxWindow : public korvex::CDialog {
 public:
  CBoxWindow(CInlineEditBox& box, const InlineEditStart& start)
      : CDialog(IDD_INLINE_EDIT), box_(box), start_(start) {}

  bool Open(HWND owner, const RECT& cell, const std::filesystem::path& hookFolder) {
    if (!CreateModeless(owner)) return false;
    SetWindowPos(Handle(), HWND_TOP, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top,
                 SWP_NOACTIVATE);
    RECT client;
    GetClientRect(Handle(), &client);
    const bool number = start_.kind == InlineEditKind::Number;
    const DWORD style = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_NOHIDESEL | (number ? ES_NUMBER : 0);
    if (!edit_.CreateControl(L"EDIT", 0, nullptr, style, client, Handle(), kEditId)) return false;
    font_.Reset(CreateFontW(kFontHeight, 0, 0, 0, kFontWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, kFontFace));
    edit_.Send(WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    edit_.SetText(ToWide(start_.text).c_str());
    edit_.Send(EM_SETSEL, 0, -1);
    edit_.Send(EM_SCROLLCARET);
    if (start_.characterLimit > 0) edit_.Send(EM_LIMITTEXT, static_cast<WPARAM>(start_.characterLimit));
    if (!number) hook_ = std::make_unique<CCaptureHook>(hookFolder, Handle());
    ShowWindow(edit_.Handle(), SW_SHOW);
    ShowWindow(Handle(), SW_SHOW);
    SetFocus(edit_.Handle());
    return true;
  }

  HWND EditControl() const { return edit_.Handle(); }
  std::u16string Text() const { return ToU16(edit_.Text()); }

  // The capture ends with the box: reporting off, hooks out, library gone.
  void ReleaseHook() { hook_.reset(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case korvex::hooks::WM_HOOK_INPUT:
        // A press names the key; the release of a key pressed before it
        // (keys rolled over) must not take its place.
        if (korvex::hooks::FlagsOf(static_cast<uint64_t>(lParam)) & korvex::hooks::kReleaseFlag) return 0;
        if (auto name = box_.edit_.KeyCaptured(static_cast<uint32_t>(wParam))) {
          edit_.SetText(ToWide(*name).c_str());
          edit_.Send(EM_SETSEL, 0, -1);
        }
        return 0;
      default:
        return CDialog::WindowProc(message, wParam, lParam);
    }
  }
  BOOL OnInitDialog() override { return FALSE; }
  void OnOK() override { box_.Ended(Text()); }
  void OnCancel() override { box_.Cancel(); }

 private:
  class CEdit : public korvex::CWindow {
   public:
    explicit CEdit(CBoxWindow& box) : box_(box) {}

   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      switch (message) {
        case WM_KEYDOWN:
          if (wParam == VK_RETURN) {
            box_.OnOK();
            return 0;
          }
          if (wParam == VK_ESCAPE) {
            box_.OnCancel();
            return 0;
          }
          break;
        case WM_CHAR:
          if (wParam == VK_RETURN || wParam == VK_ESCAPE) return 0;
          if (box_.start_.kind == InlineEditKind::Key) return 0;
          break;
        case WM_KILLFOCUS: {
          const LRESULT result = CWindow::WindowProc(message, wParam, lParam);
          box_.box_.Ended(box_.Text());  // may destroy this control
          return result;
        }
        default:
          break;
      }
      return CWindow::WindowProc(message, wParam, lParam);
    }

   private:
    CBoxWindow& box_;
  };

  CInlineEditBox& box_;
  InlineEditStart start_;
  CEdit edit_{*this};
  korvex::CFont font_;
  std::unique_ptr<CCaptureHook> hook_;
};

namespace {

// Watches the box's owner while a box is open: hiding or destroying the
// owner cancels the box.
LRESULT CALLBACK OwnerWatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR box) {
  const bool hidden = (message == WM_SHOWWINDOW && !wParam) ||
                      (message == WM_WINDOWPOSCHANGED &&
                       (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW));
  if (hidden || message == WM_DESTROY) reinterpret_cast<CInlineEditBox*>(box)->Cancel();
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

CInlineEditBox::CInlineEditBox(CMacroInlineEdit& edit, std::filesystem::path hookFolder)
    : edit_(edit), hookFolder_(hookFolder.empty() ? korvex::ModuleFolder() : std::move(hookFolder)) {}

CInlineEditBox::~CInlineEditBox() { Cancel(); }

bool CInlineEditBox::Open(HWND owner, const CEventListBox& list, int row, int x) {
  // One box at a time: an open one ends first, its value kept.
  if (Commit()) refillOwed_ = true;
  const std::optional<InlineEditStart> start = edit_.Start(row, x, list.RowWidth());
  if (!start) return false;
  const RECT cell = list.CellScreenRect(row, start->rightHalf);
  auto window = std::make_unique<CBoxWindow>(*this, *start);
  window_ = std::move(window);
  row_ = row;
  owner_ = owner;
  if (!window_->Open(owner, cell, hookFolder_)) {
    Close();
    edit_.Cancel();
    return false;
  }
  SetWindowSubclass(owner, OwnerWatch, kOwnerWatchId, reinterpret_cast<DWORD_PTR>(this));
  return true;
}

bool CInlineEditBox::Commit() {
  if (window_) {
    const std::u16string text = window_->Text();
    Close();
    return edit_.Finish(text);
  }
  if (pending_) return edit_.Finish(std::exchange(pending_, std::nullopt)->text);
  return false;
}

void CInlineEditBox::Cancel() {
  pending_.reset();
  if (!window_) return;
  Close();
  edit_.Cancel();
}

bool CInlineEditBox::OnDone(WPARAM row) {
  const bool owed = std::exchange(refillOwed_, false);
  if (!pending_ || pending_->row != static_cast<int>(row)) return owed;
  // The rules refuse a row that has gone since the box closed (past the
  // event count, or holding another event after Clear or another macro).
  return edit_.Finish(std::exchange(pending_, std::nullopt)->text) || owed;
}

bool CInlineEditBox::IsOpen() const { return window_ != nullptr; }
HWND CInlineEditBox::Window() const { return window_ ? window_->Handle() : nullptr; }
HWND CInlineEditBox::EditControl() const { return window_ ? window_->EditControl() : nullptr; }

void CInlineEditBox::Ended(const std::u16string& text) {
  if (!window_) return;
  // The window given to Open, which may be a child window (the key window's
  // macro tab): the system makes the top-level window the box's owner.
  const HWND owner = owner_;
  const int row = row_;
  Close();
  pending_ = Pending{row, text};
  PostMessageW(owner, WM_INLINE_EDIT_DONE, static_cast<WPARAM>(row), 0);
}

void CInlineEditBox::Close() {
  // Taken out first: the window's going away (its edit losing the focus)
  // must not end the box a second time.
  std::unique_ptr<CBoxWindow> window = std::move(window_);
  row_ = -1;
  if (!window) return;
  window->ReleaseHook();
  if (owner_) RemoveWindowSubclass(owner_, OwnerWatch, kOwnerWatchId);
  window->DestroyWindow();
}

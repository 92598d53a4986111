#include "controls/skin_scroll_wnd.h"

#include <commctrl.h>

#include <utility>

#include "controls/core/scroll_frame_layout.h"

namespace korvex {
namespace {

constexpr UINT kClipId = 200;
constexpr UINT kVerticalBarId = 101;
// Posted to the frame when the window's own bar came or went.
constexpr UINT kLayoutMessage = 0x464;
// Posted to the frame when the window it wraps is gone.
constexpr UINT kTargetGoneMessage = 0x465;
constexpr UINT_PTR kSyncTimer = 100;
constexpr UINT kSyncMs = 500;
constexpr UINT_PTR kSubclassId = 0x5C0;

controls::ScrollState StateOf(const SCROLLINFO& info) {
  return {info.nMin, info.nMax, static_cast<int>(info.nPage), info.nPos};
}

SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// Messages a child sends its parent about itself.
bool IsChildNotice(UINT message) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
      return true;
    default:
      return message >= WM_USER;
  }
}

}  // namespace

// The window the wrapped window lives in: it clips off the window's own bar
// and passes the window's notices on to the frame's parent. A notice the
// window's own object answers (owner drawing, colours) is answered there
// first by the framework's reflection.
class CSkinScrollWnd::CClipWindow : public CWindow {
 protected:
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (IsChildNotice(message)) {
      HWND frame = GetParent(Handle());
      if (HWND dialog = frame ? GetParent(frame) : nullptr) return SendMessageW(dialog, message, wParam, lParam);
    }
    return CWindow::DefaultProc(message, wParam, lParam);
  }
  bool OnCommand(UINT, UINT, HWND) override { return false; }
};

CSkinScrollWnd::CSkinScrollWnd() : m_clip(std::make_unique<CClipWindow>()) {}
CSkinScrollWnd::~CSkinScrollWnd() {
  if (m_target) RemoveWindowSubclass(m_target, TargetProc, kSubclassId);
}

CSkinScrollWnd* CSkinScrollWnd::Wrap(HWND target, CBitmap picture) {
  if (!IsWindow(target) || !(GetWindowLongW(target, GWL_STYLE) & WS_CHILD) || !picture) return nullptr;
  auto* frame = new CSkinScrollWnd();
  if (frame->Build(target, std::move(picture))) return frame;  // deleted in OnFinalMessage
  // A frame window that was made goes (and deletes its object) with it.
  if (!frame->Handle() || !frame->DestroyWindow()) delete frame;
  return nullptr;
}

bool CSkinScrollWnd::Build(HWND target, CBitmap picture) {
  m_barWidth = BitmapSize(picture).cx / 9;
  HWND parent = GetParent(target);
  RECT place;
  GetWindowRect(target, &place);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);

  // The window's border becomes the frame's, so the bar stands inside it.
  const LONG style = GetWindowLongW(target, GWL_STYLE);
  const LONG exStyle = GetWindowLongW(target, GWL_EXSTYLE);
  const DWORD frameStyle = WS_CHILD | WS_CLIPCHILDREN | (style & (WS_VISIBLE | WS_BORDER));
  if (!Create(WindowClassParams{}, exStyle & WS_EX_CLIENTEDGE, L"SkinScrollBarFrame", frameStyle, place, parent,
              static_cast<UINT_PTR>(GetDlgCtrlID(target))))
    return false;
  SetWindowLongW(target, GWL_STYLE, style & ~WS_BORDER);
  SetWindowLongW(target, GWL_EXSTYLE, exStyle & ~WS_EX_CLIENTEDGE);
  SetWindowPos(Handle(), target, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  const SIZE inner = ClientSize(Handle());
  const RECT innerRect{0, 0, inner.cx, inner.cy};
  if (!m_clip->Create(WindowClassParams{}, 0, L"LIMIT", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, innerRect,
                      Handle(), kClipId) ||
      !m_vertical.Create(Handle(), {inner.cx - m_barWidth, 0, inner.cx, inner.cy}, kVerticalBarId))
    return false;
  m_vertical.SetSkinPicture(std::move(picture));

  m_target = target;
  SetParent(target, m_clip->Handle());
  SetWindowSubclass(target, TargetProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  // Re-measures the window's client area over its own bar (see TargetProc).
  SetWindowPos(target, nullptr, 0, 0, inner.cx, inner.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  Layout();
  SyncBar();
  SetTimer(kSyncTimer, kSyncMs);
  return true;
}

void CSkinScrollWnd::Layout() {
  if (!m_target) return;
  const SIZE inner = ClientSize(Handle());
  const LONG style = GetWindowLongW(m_target, GWL_STYLE);
  const bool leftBar = (GetWindowLongW(m_target, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
  const controls::ScrollFrameLayout layout =
      controls::LayoutScrollFrame(inner.cx, inner.cy, m_barWidth, (style & WS_VSCROLL) != 0, leftBar);
  SetWindowPos(m_clip->Handle(), nullptr, layout.clip.left, layout.clip.top, layout.clip.Width(),
               layout.clip.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  RECT place;
  GetWindowRect(m_target, &place);
  MapWindowPoints(nullptr, m_clip->Handle(), reinterpret_cast<POINT*>(&place), 2);
  if (place.left != layout.targetLeft || place.top != 0)
    SetWindowPos(m_target, nullptr, layout.targetLeft, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_barShown = layout.barVisible;
  SetWindowPos(m_vertical.Handle(), HWND_TOP, layout.bar.left, layout.bar.top, layout.bar.Width(),
               layout.bar.Height(),
               SWP_NOACTIVATE | (layout.barVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  if (layout.barVisible) SyncBar();
}

void CSkinScrollWnd::SyncBar() {
  if (!m_target || !m_vertical.Handle() || m_vertical.State().trackPosition >= 0) return;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(m_target, SB_VERT, &info)) return;
  const controls::ScrollState state = StateOf(info);
  if (!controls::ScrollStateDiffers(state, m_vertical.State())) return;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  m_vertical.Send(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
  EnableBar();
}

void CSkinScrollWnd::EnableBar() {
  // A disabled window (the list while a macro is recorded) is not scrolled
  // from its bar either.
  EnableWindow(m_vertical.Handle(),
               IsWindowEnabled(m_target) && controls::ScrollBarEnabled(m_vertical.State()));
}

void CSkinScrollWnd::OnBarScroll(int code, int position) {
  if (!m_target) return;
  m_forwarding = true;
  SendMessageW(m_target, WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)), 0);
  m_forwarding = false;
  if (code != SB_THUMBTRACK) SyncBar();
}

LRESULT CSkinScrollWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VSCROLL:
      if (reinterpret_cast<HWND>(lParam) == m_vertical.Handle()) {
        OnBarScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
      }
      break;
    case WM_SIZE:
      // The window fills the frame; its own bar lies under the skinned one.
      if (m_target)
        SetWindowPos(m_target, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      Layout();
      return 0;
    case kLayoutMessage:
      Layout();
      return 0;
    case kTargetGoneMessage:
      DestroyWindow();
      return 0;
    default:
      break;
  }
  return CWindow::WindowProc(message, wParam, lParam);
}

void CSkinScrollWnd::OnTimer(UINT_PTR id) {
  if (id == kSyncTimer && IsWindowVisible(m_vertical.Handle())) SyncBar();
}

void CSkinScrollWnd::OnFinalMessage() { delete this; }

LRESULT CALLBACK CSkinScrollWnd::TargetProc(HWND, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR frame) {
  return reinterpret_cast<CSkinScrollWnd*>(frame)->OnTargetMessage(message, wParam, lParam);
}

LRESULT CSkinScrollWnd::OnTargetMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND target = m_target;
  switch (message) {
    case WM_SHOWWINDOW:
      if (lParam == 0) ShowWindow(Handle(), wParam ? SW_SHOWNA : SW_HIDE);
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(target, TargetProc, kSubclassId);
      m_target = nullptr;
      Post(kTargetGoneMessage);
      return DefSubclassProc(target, message, wParam, lParam);
    default:
      break;
  }
  const LRESULT result = DefSubclassProc(target, message, wParam, lParam);
  if (m_forwarding) return result;
  switch (message) {
    case WM_NCCALCSIZE: {
      // Only the skinned bar's width is left for the window's own bar.
      const LONG style = GetWindowLongW(target, GWL_STYLE);
      if (style & WS_VSCROLL) {
        RECT& client = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
        const int widening = controls::ClientWidening(GetSystemMetrics(SM_CXVSCROLL), m_barWidth);
        if (GetWindowLongW(target, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR)
          client.left -= widening;
        else
          client.right += widening;
      }
      // Lay out again once the window's own bar came or went.
      if (((style & WS_VSCROLL) != 0) != m_barShown) Post(kLayoutMessage);
      break;
    }
    case WM_WINDOWPOSCHANGED:
      if (const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam); pos->flags & SWP_HIDEWINDOW)
        ShowWindow(Handle(), SW_HIDE);
      else if (pos->flags & SWP_SHOWWINDOW)
        ShowWindow(Handle(), SW_SHOWNA);
      break;
    case WM_ENABLE:
      EnableBar();
      break;
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case WM_SIZE:
      SyncBar();
      break;
    default:
      // The list box's own requests (rows added, selection, top row).
      if (message >= LB_ADDSTRING && message <= LB_MSGMAX) SyncBar();
      break;
  }
  return result;
}

}  // namespace korvex

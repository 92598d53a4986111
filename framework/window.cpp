#include "framework/window.h"

#include <exception>
#include <utility>

#include "framework/debug_output.h"
#include "framework/module_instance.h"
#include "framework/window_map.h"

namespace korvex {
namespace {

thread_local CWindow* t_pendingCreation = nullptr;

}  // namespace

CWindow::PendingCreation::PendingCreation(CWindow* object) : m_saved(t_pendingCreation) {
  t_pendingCreation = object;
}

CWindow::PendingCreation::~PendingCreation() { t_pendingCreation = m_saved; }

CWindow* CWindow::FindOrBindPending(HWND window) {
  if (CWindow* object = window_map::Find(window)) return object;
  CWindow* object = t_pendingCreation;
  if (!object) return nullptr;
  t_pendingCreation = nullptr;
  object->m_hWnd = window;
  object->m_binding = Binding::Created;
  object->m_ownsWindow = true;
  window_map::Add(window, object);
  return object;
}

CWindow::DestructionGuard::DestructionGuard(CWindow* object)
    : m_object(object), m_next(object ? object->m_guards : nullptr) {
  if (object) object->m_guards = this;
}

CWindow::DestructionGuard::~DestructionGuard() {
  if (!m_object) return;
  // Guards nest with the calls that made them: this one is the newest.
  m_object->m_guards = m_next;
}

CWindow::~CWindow() {
  switch (m_binding) {
    case Binding::Created:
    case Binding::Subclassed:
      if (m_ownsWindow) {
        ::DestroyWindow(m_hWnd);
        UnregisterUnusedWindowClasses();
      } else {
        Detach();
      }
      break;
    case Binding::Attached:
    case Binding::None:
      break;
  }
  // A window that outlived DestroyWindow (another thread's, say) must not
  // reach this object any more.
  if (m_hWnd && m_binding != Binding::Attached) window_map::Remove(m_hWnd);
  if (!m_className.empty()) ReleaseWindowClass(m_className);
  for (DestructionGuard* guard = m_guards; guard; guard = guard->m_next) guard->m_object = nullptr;
}

bool CWindow::Create(const WindowClassParams& windowClass, DWORD exStyle, const wchar_t* name,
                     DWORD style, const RECT& rect, HWND parent, UINT_PTR idOrMenu) {
  if (m_hWnd) return false;
  std::wstring className = AcquireWindowClass(windowClass);
  if (className.empty()) return false;
  // Counted for this window from now on; released when the window is gone
  // (ForgetHandle) or, if the creation fails before binding, right here.
  m_className = className;
  m_ownsWindow = true;
  DestructionGuard guard(this);
  HWND window;
  {
    PendingCreation pending(this);
    window = CreateWindowExW(exStyle, className.c_str(), name, style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent,
                             reinterpret_cast<HMENU>(idOrMenu), ModuleInstance(), nullptr);
  }
  // A failed creation has already run OnFinalMessage, which may have deleted
  // this object: only the local result is used then.
  if (!window && !guard.Destroyed() && !m_hWnd && m_binding == Binding::None) {
    if (!m_className.empty()) ReleaseWindowClass(std::exchange(m_className, {}));
    m_ownsWindow = false;
  }
  return window != nullptr;
}

bool CWindow::CreateControl(const wchar_t* className, DWORD exStyle, const wchar_t* name,
                            DWORD style, const RECT& rect, HWND parent, UINT_PTR id) {
  if (m_hWnd) return false;
  HWND window = CreateWindowExW(exStyle, className, name, style, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, parent,
                                reinterpret_cast<HMENU>(id), ModuleInstance(), nullptr);
  if (!window) return false;
  if (!Subclass(window)) {
    ::DestroyWindow(window);
    return false;
  }
  m_ownsWindow = true;
  return true;
}

bool CWindow::Subclass(HWND window) {
  if (m_hWnd || !IsWindow(window) || window_map::Find(window)) return false;
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return false;
  m_hWnd = window;
  m_binding = Binding::Subclassed;
  window_map::Add(window, this);
  m_previousProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWindow::StaticWindowProc)));
  if (!m_previousProc) {
    ForgetHandle();
    return false;
  }
  return true;
}

bool CWindow::Attach(HWND window) {
  if (m_hWnd || !window) return false;
  m_hWnd = window;
  m_binding = Binding::Attached;
  return true;
}

HWND CWindow::Detach() {
  HWND window = m_hWnd;
  switch (m_binding) {
    case Binding::Subclassed:
      // Put the old procedure back only if nobody subclassed the window on
      // top of us; otherwise our procedure stays in their chain and, with no
      // object in the map, passes everything to DefWindowProc.
      if (GetWindowLongPtrW(window, GWLP_WNDPROC) ==
          reinterpret_cast<LONG_PTR>(&CWindow::StaticWindowProc)) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
      }
      ForgetHandle();
      return window;
    case Binding::Attached:
      ForgetHandle();
      return window;
    case Binding::Created:
    case Binding::None:
      return nullptr;
  }
  return nullptr;
}

bool CWindow::DestroyWindow() {
  if (!m_hWnd) return false;
  const bool destroyed = ::DestroyWindow(m_hWnd);
  // The window is gone now, so its class can go if it was the last one.
  UnregisterUnusedWindowClasses();
  return destroyed;
}

CWindow* CWindow::FromHandle(HWND window) { return window_map::Find(window); }

bool CWindow::SetTimer(UINT_PTR id, UINT milliseconds) {
  return m_hWnd && ::SetTimer(m_hWnd, id, milliseconds, nullptr) != 0;
}

bool CWindow::KillTimer(UINT_PTR id) { return m_hWnd && ::KillTimer(m_hWnd, id); }

bool CWindow::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
  return m_hWnd && PostMessageW(m_hWnd, message, wParam, lParam);
}

LRESULT CWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  return m_hWnd ? SendMessageW(m_hWnd, message, wParam, lParam) : 0;
}

bool CWindow::SetText(const wchar_t* text) { return m_hWnd && SetWindowTextW(m_hWnd, text); }

std::wstring CWindow::Text() const {
  if (!m_hWnd) return {};
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(m_hWnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool CWindow::PreTranslateMessage(MSG&) { return false; }

LRESULT CALLBACK CWindow::StaticWindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  CWindow* object = FindOrBindPending(window);
  if (!object) return DefWindowProcW(window, message, wParam, lParam);
  return object->Dispatch(message, wParam, lParam);
}

LRESULT CWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  DestructionGuard guard(this);
  ++m_messageDepth;
  // No exception may leave a window procedure: the system's code between it
  // and the message loop cannot pass one on, and the process would end. A
  // handler that runs out of memory (a skin value asking for a huge
  // picture, say) ends only its message, which gets the answer 0; the
  // debugger output says so.
  LRESULT result = 0;
  try {
    result = WindowProc(message, wParam, lParam);
  } catch (const std::exception& error) {
    DebugPrint(L"Message 0x%x ended by an exception: %hs\n", message, error.what());
  } catch (...) {
    DebugPrint(L"Message 0x%x ended by an exception\n", message);
  }
  // The owner may have deleted this object inside the handler.
  if (guard.Destroyed()) return result;
  if (message == WM_NCDESTROY) {
    ForgetHandle();
    m_finalMessagePending = true;
  }
  if (--m_messageDepth == 0 && m_finalMessagePending) {
    m_finalMessagePending = false;
    OnFinalMessage();  // may delete this
  }
  return result;
}

bool CWindow::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  HWND child = nullptr;
  switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      child = reinterpret_cast<HWND>(lParam);
      break;
    case WM_DRAWITEM:
      child = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
      break;
    case WM_NOTIFY:
      child = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
      break;
    default:
      return false;
  }
  if (!child || child == m_hWnd) return false;
  CWindow* object = FromHandle(child);
  return object && object->OnReflected(message, wParam, lParam, result);
}

bool CWindow::OnReflected(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT CWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT reflected = 0; ReflectToChild(message, wParam, lParam, reflected)) return reflected;
  switch (message) {
    case WM_CREATE:
      return OnCreate(*reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_COMMAND:
      if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))) return 0;
      break;
    case WM_DESTROY:
      OnDestroy();
      break;
    default:
      break;
  }
  return DefaultProc(message, wParam, lParam);
}

LRESULT CWindow::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_previousProc) return CallWindowProcW(m_previousProc, m_hWnd, message, wParam, lParam);
  return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

int CWindow::OnCreate(CREATESTRUCTW&) { return 0; }
void CWindow::OnTimer(UINT_PTR) {}
bool CWindow::OnCommand(UINT, UINT, HWND) { return false; }
void CWindow::OnDestroy() {}
void CWindow::OnFinalMessage() {}

void CWindow::ForgetHandle() {
  if (m_hWnd && m_binding != Binding::Attached) window_map::Remove(m_hWnd);
  m_hWnd = nullptr;
  m_binding = Binding::None;
  m_previousProc = nullptr;
  m_ownsWindow = false;
  if (!m_className.empty()) ReleaseWindowClass(std::exchange(m_className, {}));
}

}  // namespace korvex

#include "mainframe/main_frame_dlg.h"

#include <windowsx.h>

#include "framework/module_folder.h"
#include "framework/module_instance.h"
#include "mainframe/core/main_frame_messages.h"
#include "mainframe/frame_warning_dlg.h"
#include "mainframe/main_frame_resources.h"
#include "framework/window_placement.h"
#include "xml/wide_text.h"

namespace {

constexpr wchar_t kWindowName[] = L"Korvex";

}  // namespace

CMainFrameDlg::CMainFrameDlg(CFrameSkin& frame)
    : CDialog(IDD_MAINFRAME),
      frame_(frame),
      devices_(registry_, appData_),
      controller_(devices_, module_, *this, korvex::ModuleFolder().u16string()) {
  devices_.EnumerateDevices();
  // The same icon resource in the sizes the system asks for.
  auto icon = [](int width, int height) {
    return static_cast<HICON>(
        LoadImageW(korvex::ModuleInstance(), MAKEINTRESOURCEW(IDI_KORVEX), IMAGE_ICON, width, height, LR_SHARED));
  };
  icon_ = icon(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  smallIcon_ = icon(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
}

CMainFrameDlg::~CMainFrameDlg() { DestroyWindow(); }

std::wstring CMainFrameDlg::ModuleFolder() const {
  return korvex::Wide(controller_.ModuleFolder());
}

BOOL CMainFrameDlg::OnInitDialog() {
  module_.SetHost(Handle());
  Send(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
  // The device service finds the main window by this name.
  SetText(kWindowName);
  controller_.Start(ApplyFrameSkin(Handle(), frame_, ModuleFolder()));
  const RECT desktop = korvex::MonitorWorkArea(Handle());
  korvex::CentreWindow(Handle(), desktop, desktop);
  return TRUE;
}

bool CMainFrameDlg::PreTranslateQueuedMessage(MSG& msg) {
  controller_.OnOwnLoopMessage();
  if (msg.hwnd == Handle() && msg.message == MSG_RUN_HELD_SWITCHES) return true;
  if (module_.PreTranslate(msg)) return true;
  if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) return true;
  return CDialog::PreTranslateMessage(msg);
}

LRESULT CMainFrameDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      // Drag the window from any point that no child covers, as by a caption.
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(Handle(), &point);
      Post(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
      return DefaultProc(message, wParam, lParam);
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      if (IsIconic(Handle())) {
        OnPaint();
        return 0;
      }
      return DefaultProc(message, wParam, lParam);
    case WM_QUERYDRAGICON:
      return reinterpret_cast<LRESULT>(icon_);
    case WM_HELP:
      return 1;
    case WM_ENABLE:
      // A modal loop over the window (a question, file dialog or editor of
      // the module) has ended; its code may still be returning.
      if (wParam) controller_.OnModalLoopEnded();
      return CDialog::WindowProc(message, wParam, lParam);
    case MSG_RUN_HELD_SWITCHES:
      // Taken by a modal loop that is not the program's own: the requests
      // stay held until that loop has ended.
      return 0;
    case WM_TIMER:
      // No timers of its own: whatever arrives is the module's business.
      return DefaultProc(message, wParam, lParam);
    default:
      return CDialog::WindowProc(message, wParam, lParam);
  }
}

void CMainFrameDlg::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  RECT client;
  GetClientRect(Handle(), &client);
  const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
  DrawIcon(dc, x, y, icon_);
  EndPaint(Handle(), &paint);
}

LRESULT CMainFrameDlg::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  controller_.RouteUnhandledMessage(message, wParam, static_cast<intptr_t>(lParam));
  return CDialog::DefaultProc(message, wParam, lParam);
}

void CMainFrameDlg::OnDestroy() {
  CDialog::OnDestroy();
  controller_.DropHeldRequests();
  module_.Unload();
}

void CMainFrameDlg::ShowNoDeviceWarning() {
  CFrameWarningDlg warning(frame_, ModuleFolder(), 0);
  warning.DoModal(Handle());
}

void CMainFrameDlg::PostClose() { Post(WM_CLOSE); }

bool CMainFrameDlg::ModalLoopOpen() { return !IsWindowEnabled(Handle()); }

void CMainFrameDlg::PostWakeUp() { Post(MSG_RUN_HELD_SWITCHES); }

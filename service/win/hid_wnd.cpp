/*
 * Hosts the hidden service window, which wires the Win32 implementations into the controller and
 * forwards messages to it. OnCreate builds the timer host and the controller, then creates the
 * transport's window and passes both window handles to the controller; a zero monitor window
 * leaves this window to receive WM_HID_MONITOR. WindowProc sends monitor records through the
 * shared gate, passes reregistration to the controller, and routes the service message table
 * through ForwardServiceMessage. The destructor stops the library before releasing the controller
 * and the transport's window.
 */
#include "service/win/hid_wnd.h"

#include "service/hid_messages.h"
#include "service/key_event.h"

namespace {

constexpr const wchar_t* kServiceWindowName = L"Korvex_Hid";
constexpr const wchar_t* kHidLibraryFile = L"Usbwarden.dll";
// What every handler of the service's messages returns.
constexpr LRESULT kHandled = 1;

void TraceToDebugger(std::u16string_view line) {
  const std::wstring text(line.begin(), line.end());
  OutputDebugStringW(text.c_str());
}

}  // namespace

CHidWnd::CHidWnd(std::filesystem::path programFolder, std::filesystem::path dataFolder)
    : programFolder_(std::move(programFolder)),
      dataFolder_(std::move(dataFolder)),
      hid_(programFolder_ / kHidLibraryFile),
      progress_(programFolder_),
      monitorGate_([this](const void* record) { return hid_.IsMonitorRecord(record); }),
      transportWindow_(monitorGate_) {}

CHidWnd::~CHidWnd() {
  // The window goes first so that no message reaches the controller while it is being released,
  // and the library is disconnected before the controller that holds the transport.
  DestroyWindow();
  hid_.Disconnect();
  controller_.reset();
  transportWindow_.DestroyWindow();
}

bool CHidWnd::CreateServiceWindow() {
  // A 1 x 1 pixel rectangle at (1, 1) for a WS_POPUP window that is never shown.
  const RECT rect{1, 1, 2, 2};
  return Create(korvex::WindowClassParams{}, 0, kServiceWindowName, WS_POPUP, rect, nullptr);
}

int CHidWnd::OnCreate(CREATESTRUCTW& create) {
  if (CWindow::OnCreate(create) == -1) return -1;
  SetText(kServiceWindowName);
  const HWND self = Handle();
  progress_.SetOwner(self);
  // The timers belong to this window, so the host can be made only once the handle exists.
  timers_ = std::make_unique<CWinTimerHost>(self);
  controller_ = std::make_unique<CHidController>(
      HidControllerSeams{hid_, desktop_, clock_, *timers_, shell_, progress_, &registry_}, programFolder_,
      dataFolder_);
  controller_->SetDebugTrace(&TraceToDebugger);
  CUSBDriver& transport = controller_->Transport();
  // Stays 0 when the transport's window cannot be made, in which case the controller has the
  // library report to this window.
  WindowHandle monitorWindow = 0;
  if (transportWindow_.CreateHidden()) {
    transportWindow_.SetTransport(&transport);
    monitorWindow = reinterpret_cast<WindowHandle>(transportWindow_.Handle());
  }
  controller_->OnCreate(reinterpret_cast<WindowHandle>(self), monitorWindow);
  return 0;
}

void CHidWnd::OnDestroy() {
  if (controller_) controller_->OnDestroy();
  // The service window is the application's main window: its end ends the
  // message loop.
  PostQuitMessage(0);
}

LRESULT CHidWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HID_MONITOR && controller_) {
    // The library reports here only when this window stands in for the
    // transport's; whatever else arrives is refused by the gate.
    if (!monitorGate_.Route(&controller_->Transport(), wParam, lParam)) return 0;
    return DefaultProc(message, wParam, lParam);
  }
  if (message == WM_HID_REREGISTER) {
    if (controller_) controller_->OnReregister();
    // Default handling follows the reregistration in either case.
    return DefaultProc(message, wParam, lParam);
  }
  // Until the controller exists, every message goes to the base window.
  if (controller_ && ForwardServiceMessage(message, wParam, lParam)) return kHandled;
  return CWindow::WindowProc(message, wParam, lParam);
}

bool CHidWnd::ForwardServiceMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  CHidController& controller = *controller_;
  switch (message) {
    case WM_HID_DEVICE_CHANGE:
      controller.OnDeviceChange(lParam != 0);
      return true;
    case WM_HID_SHOW_PROGRESS:
      controller.OnShowProgress();
      return true;
    case WM_HID_APPLY_PROFILE:
      controller.OnApplyProfile(wParam, lParam);
      return true;
    case WM_HID_APPLY_LIGHTING:
      controller.OnApplyLighting(wParam);
      return true;
    case WM_HID_PROFILE_INDEX:
      controller.OnProfileIndex(wParam);
      return true;
    case WM_HID_RELOAD:
      controller.OnReload();
      return true;
    case WM_HID_KEY_EVENT:
      // wParam holds the key code, and lParam holds both the class and a flag, which the key event
      // helpers unpack.
      controller.OnKeyEvent(KeyEventCode(wParam), KeyEventClass(lParam), KeyEventFlag(lParam));
      return true;
    case WM_HID_LAUNCH:
      controller.OnLaunch(lParam);
      return true;
    case WM_TIMER:
      // Timers the controller does not own get the default handling.
      return controller.OnTimer(wParam);
    default:
      return false;
  }
}

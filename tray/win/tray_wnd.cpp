/*
 * Hosts the hidden tray window that owns the notification icon. WindowProc routes the service's
 * plug notice to CTrayPlugState, icon clicks to the menu or CommandForIconClick, and the taskbar's
 * re-creation to a fresh AddIcon; menu and clicks end in RunCommand. Texts are read from the files
 * at each use, so tip, balloon and menu follow the current language and profile. Destroying the
 * window removes the icon and ends the loop.
 */
#include "tray/win/tray_wnd.h"

#include "framework/app.h"
#include "framework/module_instance.h"
#include "service/hid_messages.h"
#include "service/window_names.h"
#include "tray/core/tray_texts.h"
#include "tray/win/tray_menu_win.h"
#include "tray/win/tray_resources.h"

namespace {

constexpr UINT kIconId = 1;
constexpr wchar_t kProductName[] = L"Korvex";

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

HICON LoadSmallIcon(int id) {
  return static_cast<HICON>(LoadImageW(korvex::ModuleInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                       LR_DEFAULTCOLOR));
}

}  // namespace

CTrayWnd::CTrayWnd(std::filesystem::path programFolder, std::filesystem::path dataFolder, ITrayDesktop& desktop)
    : programFolder_(std::move(programFolder)),
      dataFolder_(std::move(dataFolder)),
      desktop_(desktop),
      plug_(ReadRecordedPlugState(dataFolder_)),
      icon_(kIconId, WM_TRAY_ICON) {}

CTrayWnd::~CTrayWnd() {
  DestroyWindow();
  if (pluggedIcon_) DestroyIcon(pluggedIcon_);
  if (unpluggedIcon_) DestroyIcon(unpluggedIcon_);
}

bool CTrayWnd::CreateTrayWindow() {
  pluggedIcon_ = LoadSmallIcon(IDI_TRAY_PLUGGED);
  unpluggedIcon_ = LoadSmallIcon(IDI_TRAY_UNPLUGGED);
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  const std::wstring name = Wide(TRAY_WINDOW_NAME);
  // A real top-level window (not message-only), so other programs find it by
  // name; never shown, and kept off the taskbar.
  if (!Create(korvex::WindowClassParams{}, WS_EX_TOOLWINDOW, name.c_str(), WS_POPUP, RECT{0, 0, 0, 0}, nullptr))
    return false;
  // A refused add is not a failure here: the TaskbarCreated message or the next plug change adds
  // the icon again.
  AddIcon();
  return true;
}

HICON CTrayWnd::CurrentIcon() const { return plug_.Plugged() ? pluggedIcon_ : unpluggedIcon_; }

std::wstring CTrayWnd::Tip(const TrayTexts& texts) const {
  return std::wstring(kProductName) + L": " + Wide(plug_.Plugged() ? texts.connected : texts.disconnected);
}

void CTrayWnd::AddIcon() { icon_.Add(Handle(), CurrentIcon(), Tip(ReadTrayTexts(programFolder_, dataFolder_))); }

void CTrayWnd::OnDeviceChange(WPARAM present) {
  const TrayBalloon balloon = plug_.OnDeviceChange(present);
  if (balloon == TrayBalloon::kNone) return;
  const TrayTexts texts = ReadTrayTexts(programFolder_, dataFolder_);
  // Retrying the add here lets an icon refused at start appear at the first plug change.
  if (!icon_.Added()) AddIcon();
  icon_.Update(CurrentIcon(), Tip(texts));
  const std::wstring text = Wide(balloon == TrayBalloon::kConnected ? texts.connected : texts.disconnected);
  // lastBalloon_ keeps only texts the notification area accepted.
  if (icon_.ShowBalloon(kProductName, text)) lastBalloon_ = text;
}

void CTrayWnd::ShowMenu() {
  const HMENU menu = CreateTrayMenu(BuildTrayMenu(ReadTrayTexts(programFolder_, dataFolder_)));
  if (!menu) return;
  POINT at{};
  GetCursorPos(&at);
  // The menu closes when the user clicks elsewhere only if its owner is the
  // foreground window; the empty message afterwards lets it close at once.
  SetForegroundWindow(Handle());
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, Handle(), nullptr));
  Post(WM_NULL);
  DestroyMenu(menu);
  // With TPM_RETURNCMD the chosen id is returned instead of posted; a dismissed menu returns 0,
  // which is kNone and does nothing.
  RunCommand(static_cast<TrayCommand>(chosen));
}

void CTrayWnd::RunCommand(TrayCommand command) {
  switch (command) {
    case TrayCommand::kOpen:
      OpenKorvex(desktop_, programFolder_);
      break;
    case TrayCommand::kExit:
      DestroyWindow();
      break;
    case TrayCommand::kNone:
      break;
  }
}

bool CTrayWnd::OnCommand(UINT id, UINT, HWND) {
  const auto command = static_cast<TrayCommand>(id);
  if (command != TrayCommand::kOpen && command != TrayCommand::kExit) return false;
  RunCommand(command);
  return true;
}

LRESULT CTrayWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HID_DEVICE_CHANGE) {
    OnDeviceChange(wParam);
    return 0;
  }
  if (message == WM_TRAY_ICON) {
    // The low word of lParam holds the mouse message; anything but the two menu messages goes
    // through CommandForIconClick, so only a double click acts.
    const auto mouse = static_cast<UINT>(LOWORD(lParam));
    if (mouse == WM_RBUTTONUP || mouse == WM_CONTEXTMENU) {
      ShowMenu();
    } else {
      RunCommand(CommandForIconClick(mouse));
    }
    return 0;
  }
  // taskbarCreated_ is 0 before CreateTrayWindow or if registration failed, and the check keeps
  // that from matching. The old icon ended with the taskbar, so it is forgotten rather than
  // deleted.
  if (taskbarCreated_ != 0 && message == taskbarCreated_) {
    icon_.Forget();
    AddIcon();
    return 0;
  }
  return CWindow::WindowProc(message, wParam, lParam);
}

// Runs for Exit and any other destruction; Quit ends the message loop the application runs.
void CTrayWnd::OnDestroy() {
  icon_.Remove();
  korvex::CApp::Quit(0);
}

#pragma once
// CTrayWnd: the tray program's hidden top-level window "Korvex_Beaconet"
// and its notification-area icon.
//
// The service finds the window by name and posts WM_HID_DEVICE_CHANGE to it
// when the keyboard is plugged in or out: the icon follows (the Korvex icon,
// dimmed while no keyboard is there) and a balloon tells of the change. The
// secondary button opens the menu (open Korvex, the current profile, exit), a
// double click opens Korvex. When Explorer starts again the icon is added
// again. Closing the window (exit, or WM_CLOSE from an uninstaller) ends the
// program. The window does nothing between messages: no timers.

#include <windows.h>

#include <filesystem>
#include <string>

#include "framework/window.h"
#include "tray/core/open_korvex.h"
#include "tray/core/tray_menu.h"
#include "tray/core/tray_plug_state.h"
#include "tray/win/notify_icon.h"

class CTrayWnd final : public korvex::CWindow {
 public:
  // The icon's mouse events arrive as this message.
  static constexpr UINT WM_TRAY_ICON = WM_APP + 1;

  // `programFolder` holds Korvex.exe and the string files, `dataFolder`
  // config.ini (read only).
  CTrayWnd(std::filesystem::path programFolder, std::filesystem::path dataFolder, ITrayDesktop& desktop);
  ~CTrayWnd() override;

  // Creates the window and adds the icon. False only when the window cannot
  // be made; an icon the taskbar refuses now is added when it appears.
  bool CreateTrayWindow();

  bool IconAdded() const { return icon_.Added(); }
  bool Plugged() const { return plug_.Plugged(); }
  // The text of the last balloon the notification area took, empty before one.
  const std::wstring& LastBalloon() const { return lastBalloon_; }

  // Opens the menu at the pointer and runs what is chosen.
  void ShowMenu();
  void RunCommand(TrayCommand command);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnCommand(UINT id, UINT code, HWND control) override;
  void OnDestroy() override;

 private:
  void AddIcon();
  void OnDeviceChange(WPARAM present);
  HICON CurrentIcon() const;
  std::wstring Tip(const TrayTexts& texts) const;

  std::filesystem::path programFolder_;
  std::filesystem::path dataFolder_;
  ITrayDesktop& desktop_;
  CTrayPlugState plug_;
  CNotifyIcon icon_;
  HICON pluggedIcon_ = nullptr;
  HICON unpluggedIcon_ = nullptr;
  UINT taskbarCreated_ = 0;
  std::wstring lastBalloon_;
};

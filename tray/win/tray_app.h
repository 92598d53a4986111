#pragma once
// CTrayApp: the tray program's application object. One copy per user logon
// (the named mutex "Korvex_Beaconet_MUTEX"; a second start ends at once,
// silently). Runs the tray window's message loop until the window is closed.

#include <windows.h>

#include <memory>

#include "framework/app.h"
#include "framework/single_instance.h"
#include "tray/win/tray_wnd.h"
#include "tray/win/win_tray_desktop.h"

class CTrayApp final : public korvex::CApp {
 public:
  bool InitInstance() override;
  int ExitInstance() override;

 private:
  korvex::CSingleInstance instance_;
  CWinTrayDesktop desktop_;
  std::unique_ptr<CTrayWnd> window_;
};

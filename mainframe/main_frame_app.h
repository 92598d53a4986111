#pragma once
// CMainFrameApp: the main program's application object. One copy per user
// logon (the named mutex "Korvex_Mainframe"; a second start ends at once,
// silently). Shows the main window modally until it is closed; then the window
// object goes, which remembers the current device, and the mutex is let go.

#include <windows.h>

#include <memory>

#include "framework/app.h"
#include "framework/single_instance.h"
#include "mainframe/frame_skin.h"
#include "mainframe/main_frame_dlg.h"

class CMainFrameApp final : public korvex::CApp {
 public:
  bool InitInstance() override;
  int ExitInstance() override;

 private:
  korvex::CSingleInstance instance_;
  CFrameSkin frame_;
  std::unique_ptr<CMainFrameDlg> window_;
};

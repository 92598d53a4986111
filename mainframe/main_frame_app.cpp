#include "mainframe/main_frame_app.h"

#include "framework/module_folder.h"

namespace {

constexpr wchar_t kMutexName[] = L"Korvex_Mainframe";

}  // namespace

bool CMainFrameApp::InitInstance() {
  // Another copy runs: end without a window, a message or activating it.
  if (!instance_.Claim(kMutexName)) return false;
  // Image buttons take their caption font from "strings.xml" of the module
  // folder of the moment they are made.
  korvex::SetCaptionFontProvider([this] {
    return frame_.CaptionFont(window_ ? window_->ModuleFolder() : korvex::ModuleFolder().wstring());
  });
  frame_.Load(korvex::ModuleFolder().wstring());
  window_ = std::make_unique<CMainFrameDlg>(frame_);
  // Every queued message of the modal loop, and of the loops of the dialogs
  // it opens, passes the main window's pre-translation.
  AddMessageFilter(&window_->QueueFilter());
  SetMainWindow(window_.get());
  window_->DoModal(nullptr);
  SetMainWindow(nullptr);
  RemoveMessageFilter(&window_->QueueFilter());
  // The device list remembers the current device as the window object goes.
  window_.reset();
  // Nothing is left to run a message loop for.
  return false;
}

int CMainFrameApp::ExitInstance() {
  korvex::SetCaptionFontProvider(nullptr);
  instance_.Release();
  return 0;
}

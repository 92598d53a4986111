#include "mainframe/main_frame_app.h"

namespace {

constexpr wchar_t kMutexName[] = L"Korvex_Mainframe";

}  // namespace

bool CMainFrameApp::InitInstance() {
  mutex_ = CreateMutexW(nullptr, FALSE, kMutexName);
  if (mutex_ && GetLastError() == ERROR_ALREADY_EXISTS) {
    // Another copy runs: end without a window, a message or activating it.
    CloseHandle(mutex_);
    mutex_ = nullptr;
    return false;
  }
  // Image buttons take their caption font from "strings.xml" of the module
  // folder of the moment they are made.
  korvex::SetCaptionFontProvider([this] {
    return frame_.CaptionFont(window_ ? window_->ModuleFolder() : RunningProgramFolder());
  });
  frame_.Load(RunningProgramFolder());
  window_ = std::make_unique<CMainFrameDlg>(frame_);
  AddMessageFilter(&window_->QueueFilter());
  // The window lives as long as the program: its destruction ends the
  // message loop (CMainFrameDlg::OnDestroy).
  if (!window_->CreateModeless(nullptr)) return false;
  SetMainWindow(window_.get());
  return true;
}

int CMainFrameApp::ExitInstance() {
  if (window_) {
    RemoveMessageFilter(&window_->QueueFilter());
    window_.reset();
  }
  korvex::SetCaptionFontProvider(nullptr);
  if (mutex_) {
    CloseHandle(mutex_);
    mutex_ = nullptr;
  }
  return 0;
}

#include "tray/win/tray_app.h"

#include "framework/module_folder.h"
#include "store/windows_app_data_locator.h"

namespace {

constexpr wchar_t kMutexName[] = L"Korvex_Beaconet_MUTEX";

// The suite's data folder, where config.ini lies. The tray program only
// reads it, so nothing is created here.
std::filesystem::path SuiteDataFolder() {
  CWindowsAppDataLocator locator;
  const std::optional<std::filesystem::path> roaming = locator.RoamingAppData();
  return roaming ? *roaming / "Korvex" : std::filesystem::path();
}

}  // namespace

bool CTrayApp::InitInstance() {
  if (!instance_.Claim(kMutexName)) return false;
  window_ = std::make_unique<CTrayWnd>(korvex::ModuleFolder(), SuiteDataFolder(), desktop_);
  if (!window_->CreateTrayWindow()) return false;
  SetMainWindow(window_.get());
  return true;
}

int CTrayApp::ExitInstance() {
  SetMainWindow(nullptr);
  window_.reset();
  instance_.Release();
  return CApp::ExitInstance();
}

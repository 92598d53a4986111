#include "service/win/hid_app.h"

#include <string>

#include "framework/module_folder.h"
#include "store/data_folder.h"
#include "store/windows_app_data_locator.h"

namespace {

constexpr const wchar_t* kSingleInstanceMutex = L"Korvex_Hid_MUTEX";
constexpr std::u16string_view kDataFolder = u"\\Korvex\\";

}  // namespace

bool CHidApp::InitInstance() {
  if (!CApp::InitInstance()) return false;
  // Another copy serves this logon: end silently, touching nothing.
  if (!instance_.Claim(kSingleInstanceMutex)) return false;

  CWindowsAppDataLocator appData;
  window_ = std::make_unique<CHidWnd>(korvex::ModuleFolder(), EnsureDataFolder(appData, kDataFolder));
  // Without its window the service could neither be reached nor be ended.
  if (!window_->CreateServiceWindow()) return false;
  SetMainWindow(window_.get());
  return true;
}

int CHidApp::ExitInstance() {
  SetMainWindow(nullptr);
  window_.reset();
  instance_.Release();
  return CApp::ExitInstance();
}

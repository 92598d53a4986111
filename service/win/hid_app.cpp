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
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, kSingleInstanceMutex);
  if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
    // Another copy serves this logon: end silently, touching nothing.
    CloseHandle(mutex);
    return false;
  }
  mutex_ = mutex;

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
  if (mutex_) {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
    mutex_ = nullptr;
  }
  return CApp::ExitInstance();
}

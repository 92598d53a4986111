#include "settings/capture_hook.h"

namespace {

constexpr wchar_t kLibrary[] = L"Snarehook_B.dll";

std::wstring SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = text ? text : L"error " + std::to_wstring(code);
  LocalFree(text);
  return message;
}

template <typename Function>
Function Export(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

CCaptureHook::CCaptureHook(const std::filesystem::path& folder, HWND window) {
  module_ = LoadLibraryW((folder / kLibrary).c_str());
  if (!module_) {
    error_ = SystemMessage(GetLastError());
    return;
  }
  const auto install = Export<InstallHook>(module_, "installhook");
  enable_ = Export<EnableHook>(module_, "enablehook");
  removeMouse_ = Export<RemoveHook>(module_, "removemousehook");
  if (!install || !enable_ || !removeMouse_) {
    error_ = L"Snarehook_B.dll lacks an export";
    FreeLibrary(module_);
    module_ = nullptr;
    enable_ = nullptr;
    removeMouse_ = nullptr;
    return;
  }
  install(window);
  enable_(TRUE);
}

CCaptureHook::~CCaptureHook() {
  if (!module_) return;
  enable_(FALSE);
  // The library's only removal the box uses: it takes out every hook it holds.
  removeMouse_();
  FreeLibrary(module_);
}

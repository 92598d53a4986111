#include "mainframe/setting_module_binding.h"

#include <string>

namespace {

constexpr wchar_t kModuleFile[] = L"Setting.dll";

std::wstring WideString(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

CSettingModuleBinding::~CSettingModuleBinding() { Unload(); }

void CSettingModuleBinding::Load(std::u16string_view folder) {
  const std::wstring path = WideString(folder) + kModuleFile;
  module_ = LoadLibraryW(path.c_str());
  if (!module_) return;
  initialPageInfo_ = BindSettingExport(module_, InitialPageInfo);
  setPreAndNextDev_ = BindSettingExport(module_, SetPreAndNextDev);
  unIntialPageInfo_ = BindSettingExport(module_, UnIntialPageInfo);
  processFunction_ = BindSettingExport(module_, ProcessFunction);
  processParentDef_ = BindSettingExport(module_, ProcessParentDef);
  dllPreTranslateMessage_ = BindSettingExport(module_, DllPreTranslateMessage);
  exit_ = BindSettingExport(module_, DunmarlEXIT);
}

void CSettingModuleBinding::Unload() {
  if (unIntialPageInfo_) unIntialPageInfo_();
  ClearExports();
  if (module_ && !exit_) FreeLibrary(module_);
  exit_ = nullptr;
  module_ = nullptr;
}

void CSettingModuleBinding::ClearExports() {
  initialPageInfo_ = nullptr;
  setPreAndNextDev_ = nullptr;
  unIntialPageInfo_ = nullptr;
  processFunction_ = nullptr;
  processParentDef_ = nullptr;
  dllPreTranslateMessage_ = nullptr;
}

bool CSettingModuleBinding::InitialPageInfo() {
  if (!initialPageInfo_) return false;
  initialPageInfo_(host_);
  return true;
}

bool CSettingModuleBinding::SetPreAndNextDev(std::u16string_view previous, std::u16string_view next) {
  if (!setPreAndNextDev_) return false;
  const std::wstring previousText = WideString(previous), nextText = WideString(next);
  setPreAndNextDev_(previousText.c_str(), nextText.c_str());
  return true;
}

std::optional<int> CSettingModuleBinding::ProcessFunction(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!processFunction_) return std::nullopt;
  return processFunction_(message, wParam, lParam);
}

bool CSettingModuleBinding::ProcessParentDef(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!processParentDef_) return false;
  processParentDef_(message, wParam, lParam);
  return true;
}

bool CSettingModuleBinding::PreTranslate(MSG& message) {
  return dllPreTranslateMessage_ && dllPreTranslateMessage_(&message) != 0;
}

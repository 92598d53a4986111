/*
 * Loads the device folder's "Setting.dll" and forwards each call to its bound export. Every
 * forwarding method first checks its export, so a missing export does nothing and reports false or
 * no value. Unload runs the page teardown export before freeing the library, then clears the
 * bindings so later calls become no-ops.
 */
#include "mainframe/setting_module_binding.h"

#include <string>

#include "xml/wide_text.h"

namespace {

constexpr wchar_t kModuleFile[] = L"Setting.dll";

using korvex::Wide;

}  // namespace

CSettingModuleBinding::~CSettingModuleBinding() { Unload(); }

void CSettingModuleBinding::Load(std::u16string_view folder) {
  // The folder is joined with no separator added, so it must already end in a backslash.
  const std::wstring path = Wide(folder) + kModuleFile;
  module_ = LoadLibraryW(path.c_str());
  exports_.Bind(module_);
}

void CSettingModuleBinding::Unload() {
  if (exports_.unIntialPageInfo) exports_.unIntialPageInfo();
  // A module that has the exit export is not freed; only the handle is forgotten.
  if (module_ && !exports_.exit) FreeLibrary(module_);
  exports_ = {};
  module_ = nullptr;
}

bool CSettingModuleBinding::InitialPageInfo() {
  if (!exports_.initialPageInfo) return false;
  exports_.initialPageInfo(host_);
  return true;
}

bool CSettingModuleBinding::SetPreAndNextDev(std::u16string_view previous, std::u16string_view next) {
  if (!exports_.setPreAndNextDev) return false;
  // The wide copies live until the call returns, which keeps both pointers valid for the export.
  const std::wstring previousText = Wide(previous), nextText = Wide(next);
  exports_.setPreAndNextDev(previousText.c_str(), nextText.c_str());
  return true;
}

std::optional<int> CSettingModuleBinding::ProcessFunction(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!exports_.processFunction) return std::nullopt;
  return exports_.processFunction(message, wParam, lParam);
}

bool CSettingModuleBinding::ProcessParentDef(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!exports_.processParentDef) return false;
  exports_.processParentDef(message, wParam, lParam);
  return true;
}

bool CSettingModuleBinding::PreTranslate(MSG& message) {
  // Without the export, no queued message counts as consumed.
  return exports_.preTranslate && exports_.preTranslate(&message) != 0;
}

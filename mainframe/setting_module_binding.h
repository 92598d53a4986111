#pragma once
// CSettingModuleBinding: the settings module of the current device, loaded
// by path and bound by export names. All exports use the C calling
// convention; names are passed as zero-terminated UTF-16.

#include <windows.h>

#include "framework/setting_module_exports.h"
#include "mainframe/core/setting_module.h"

class CSettingModuleBinding final : public ISettingModule {
 public:
  // `host` is the main window, handed to InitialPageInfo.
  explicit CSettingModuleBinding(HWND host = nullptr) : host_(host) {}
  ~CSettingModuleBinding() override;
  CSettingModuleBinding(const CSettingModuleBinding&) = delete;
  CSettingModuleBinding& operator=(const CSettingModuleBinding&) = delete;

  void SetHost(HWND host) { host_ = host; }

  void Load(std::u16string_view folder) override;
  void Unload() override;
  bool InitialPageInfo() override;
  bool SetPreAndNextDev(std::u16string_view previous, std::u16string_view next) override;
  std::optional<int> ProcessFunction(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  bool ProcessParentDef(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  // DllPreTranslateMessage: true when the module consumed the queued message.
  bool PreTranslate(MSG& message);

  bool Loaded() const { return module_ != nullptr; }

 private:
  HWND host_;
  HMODULE module_ = nullptr;
  // The exit export "DunmarlEXIT" is never called; a module that has it
  // stays loaded for the rest of the process once its page is gone.
  korvex::SettingModuleExports exports_;
};

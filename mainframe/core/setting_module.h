#pragma once
// The settings module of the current device as the main window hosts it: the
// library folder + "Setting.dll", bound by its export names. Every call is
// skipped when its export is missing (or no module is loaded).

#include <cstdint>
#include <optional>
#include <string_view>

class ISettingModule {
 public:
  virtual ~ISettingModule() = default;

  // Loads folder + "Setting.dll" and binds its exports; when loading fails
  // nothing is bound and nothing is reported.
  virtual void Load(std::u16string_view folder) = 0;
  // UnIntialPageInfo, then lets the module go: it is freed unless it carries
  // the exit export, and no export stays bound.
  virtual void Unload() = 0;

  // InitialPageInfo with the main window; false when it is not bound.
  virtual bool InitialPageInfo() = 0;
  // SetPreAndNextDev; false when it is not bound.
  virtual bool SetPreAndNextDev(std::u16string_view previous, std::u16string_view next) = 0;
  // ProcessFunction's answer; nullopt when it is not bound.
  virtual std::optional<int> ProcessFunction(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  // ProcessParentDef; false when it is not bound.
  virtual bool ProcessParentDef(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

#pragma once
// CCaptureHook: the second input hook library (Snarehook_B.dll) while the
// inline edit box captures a key. Made when the capture starts: it loads the
// library from the given folder (the product folder beside Setting.dll),
// installs its hooks for `window` and enables reporting, so every key press
// and release reaches `window` as WM_HOOK_INPUT (hooks/hook_report.h). Gone
// when the capture ends: reporting off, every hook of the library removed,
// the library unloaded.
//
// A library that cannot be loaded (or lacks an export) leaves the capture
// without reports; Loaded() tells, and Error() keeps the reason.

#include <windows.h>

#include <filesystem>
#include <string>

#include "settings/hook_library.h"

class CCaptureHook {
 public:
  CCaptureHook(const std::filesystem::path& folder, HWND window);
  ~CCaptureHook();
  CCaptureHook(const CCaptureHook&) = delete;
  CCaptureHook& operator=(const CCaptureHook&) = delete;

  bool Loaded() const { return capturing_; }
  const std::wstring& Error() const { return error_; }

 private:
  CHookLibrary library_;
  bool capturing_ = false;
  std::wstring error_;
};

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
// without reports; Loaded() tells, and Error() keeps the system's reason.

#include <windows.h>

#include <filesystem>
#include <string>

class CCaptureHook {
 public:
  CCaptureHook(const std::filesystem::path& folder, HWND window);
  ~CCaptureHook();
  CCaptureHook(const CCaptureHook&) = delete;
  CCaptureHook& operator=(const CCaptureHook&) = delete;

  bool Loaded() const { return module_ != nullptr; }
  const std::wstring& Error() const { return error_; }

 private:
  using InstallHook = BOOL (*)(HWND);
  using EnableHook = void (*)(BOOL);
  using RemoveHook = void (*)();

  HMODULE module_ = nullptr;
  EnableHook enable_ = nullptr;
  RemoveHook removeMouse_ = nullptr;
  std::wstring error_;
};

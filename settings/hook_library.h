#pragma once
// CHookLibrary: one of the input hook libraries (Snarehook.dll for the macro
// recorder and key capture, Snarehook_B.dll for the inline key edit), loaded
// from the settings library's own folder with its exports taken by name.
//
// While installed and enabled, the library posts WM_HOOK_INPUT to the
// installed window for every key and left, right and middle mouse button
// press and release. A library that cannot be loaded, or an export it lacks,
// makes the matching call do nothing: recording and capture then simply
// receive no input.

#include <windows.h>

#include <filesystem>

class CHookLibrary {
 public:
  explicit CHookLibrary(const std::filesystem::path& file);
  ~CHookLibrary();
  CHookLibrary(const CHookLibrary&) = delete;
  CHookLibrary& operator=(const CHookLibrary&) = delete;

  bool Loaded() const { return module_ != nullptr; }
  // Reports go to `window` from now on (a second call redirects them).
  void Install(HWND window);
  void Enable(bool enable);
  // Reports carry the moment of each input in lParam's upper 32 bits
  // (hooks/hook_report.h). False when the library cannot (an older one).
  bool ReportEventTimes(bool on);
  void Remove();
  void RemoveMouse();

 private:
  using InstallFunction = BOOL(__cdecl*)(HWND);
  using EnableFunction = void(__cdecl*)(BOOL);
  using RemoveFunction = void(__cdecl*)();

  HMODULE module_ = nullptr;
  InstallFunction install_ = nullptr;
  EnableFunction enable_ = nullptr;
  RemoveFunction remove_ = nullptr;
  RemoveFunction removeMouse_ = nullptr;
  EnableFunction eventTimes_ = nullptr;
};

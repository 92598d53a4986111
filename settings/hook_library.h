#pragma once
// CHookLibrary: one of the input hook libraries (Snarehook.dll for key
// capture in the key window, the macro recorder and the insert key capture;
// Snarehook_B.dll for the inline key edit), loaded by its full path with its
// exports taken by name. Every user of a hook library loads it through this
// class.
//
// While installed and enabled, the library posts WM_HOOK_INPUT to the
// installed window for every key and left, right and middle mouse button
// press and release; readers take the flags with korvex::hooks::FlagsOf,
// since a window that turned on event times finds the moment in lParam's
// upper 32 bits. A library that cannot be loaded, or an export it lacks,
// makes the matching call do nothing: capture and recording then simply
// receive no input.

#include <windows.h>

#include <filesystem>
#include <string>

class CHookLibrary {
 public:
  explicit CHookLibrary(const std::filesystem::path& file);
  ~CHookLibrary();
  CHookLibrary(const CHookLibrary&) = delete;
  CHookLibrary& operator=(const CHookLibrary&) = delete;

  bool Loaded() const { return module_ != nullptr; }
  // The system's reason when the library could not be loaded.
  const std::wstring& Error() const { return error_; }
  // True when installhook, enablehook and removehook are there, and with
  // `mouseRemoval` also removemousehook.
  bool Complete(bool mouseRemoval) const;

  // Reports go to `window` from now on (a second call redirects them).
  void Install(HWND window);
  void Enable(bool enable);
  // Reports carry the moment of each input in lParam's upper 32 bits
  // (hooks/hook_report.h). False when the library cannot (an older one).
  bool ReportEventTimes(bool on);
  void Remove();
  // Takes out every hook of the library (the inline key edit's way out).
  void RemoveMouse();

 private:
  using InstallFunction = BOOL(__cdecl*)(HWND);
  using EnableFunction = void(__cdecl*)(BOOL);
  using RemoveFunction = void(__cdecl*)();

  HMODULE module_ = nullptr;
  std::wstring error_;
  InstallFunction install_ = nullptr;
  EnableFunction enable_ = nullptr;
  RemoveFunction remove_ = nullptr;
  RemoveFunction removeMouse_ = nullptr;
  EnableFunction eventTimes_ = nullptr;
};

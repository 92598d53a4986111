#pragma once
// The exports of a settings module (Setting.dll): one declaration for the
// library that defines them, the main program that binds them by name and
// the tests' stand-in modules and hosts. A definition or a binding whose
// signature differs from these fails to compile.
//
// All use the C calling convention with undecorated names; text is
// zero-terminated UTF-16. A module defines them with __declspec(dllexport);
// a host never calls them directly, only through BindSettingExport.

#include <windows.h>

extern "C" {

// Creates the settings page as a child of `host`; 1.
int __cdecl InitialPageInfo(HWND host);
// The names of the plugged devices before and after the current one (either
// may be null); 1 when a page exists, else 0.
int __cdecl SetPreAndNextDev(const wchar_t* previous, const wchar_t* next);
// Destroys the page.
void __cdecl UnIntialPageInfo();
// A message of the host's window above the private range; 0 when the page
// consumed it.
int __cdecl ProcessFunction(UINT message, WPARAM wParam, LPARAM lParam);
// A message of the host's window below the private range.
int __cdecl ProcessParentDef(UINT message, WPARAM wParam, LPARAM lParam);
// A queued message of the host's loop; nonzero when consumed.
int __cdecl DllPreTranslateMessage(MSG* message);
// The optional exit export: a host only looks whether a module has it.
void __cdecl DunmarlEXIT();

}  // extern "C"

namespace korvex {

// A function exported by `module` under `name`, as a pointer of type
// `Function`; null when the module does not export it.
template <typename Function>
Function BindExport(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace korvex

// The settings module's export `name` (one of the declarations above), typed
// by its declaration and looked up by the same name.
#define BindSettingExport(module, name) ::korvex::BindExport<decltype(&::name)>(module, #name)

namespace korvex {

// The exports of one loaded settings module; a missing one stays null.
struct SettingModuleExports {
  decltype(&::InitialPageInfo) initialPageInfo = nullptr;
  decltype(&::SetPreAndNextDev) setPreAndNextDev = nullptr;
  decltype(&::UnIntialPageInfo) unIntialPageInfo = nullptr;
  decltype(&::ProcessFunction) processFunction = nullptr;
  decltype(&::ProcessParentDef) processParentDef = nullptr;
  decltype(&::DllPreTranslateMessage) preTranslate = nullptr;
  decltype(&::DunmarlEXIT) exit = nullptr;

  // Looks every export up in `module` (null: none).
  void Bind(HMODULE module) {
    if (!module) {
      *this = {};
      return;
    }
    initialPageInfo = BindSettingExport(module, InitialPageInfo);
    setPreAndNextDev = BindSettingExport(module, SetPreAndNextDev);
    unIntialPageInfo = BindSettingExport(module, UnIntialPageInfo);
    processFunction = BindSettingExport(module, ProcessFunction);
    processParentDef = BindSettingExport(module, ProcessParentDef);
    preTranslate = BindSettingExport(module, DllPreTranslateMessage);
    exit = BindSettingExport(module, DunmarlEXIT);
  }
  // True when the six exports every settings module has are all there.
  bool Complete() const {
    return initialPageInfo && setPreAndNextDev && unIntialPageInfo && processFunction && processParentDef &&
           preTranslate;
  }
};

}  // namespace korvex

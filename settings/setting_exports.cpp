// The six exports of Setting.dll, as declared for every host; the library's
// application object does the work.

#include <windows.h>

#include "framework/setting_module_exports.h"
#include "settings/setting_app.h"

namespace {

CSettingApp theApp;

}  // namespace

extern "C" {

__declspec(dllexport) int InitialPageInfo(HWND host) { return theApp.InitialPageInfo(host); }

__declspec(dllexport) int SetPreAndNextDev(const wchar_t* previous, const wchar_t* next) {
  return theApp.SetPreAndNextDev(previous, next);
}

__declspec(dllexport) void UnIntialPageInfo() { theApp.UnIntialPageInfo(); }

// The third argument of the host's call is not used.
__declspec(dllexport) int ProcessFunction(UINT message, WPARAM flag, LPARAM) {
  return theApp.ProcessFunction(message, flag);
}

__declspec(dllexport) int ProcessParentDef(UINT, WPARAM, LPARAM) { return 1; }

__declspec(dllexport) int DllPreTranslateMessage(MSG* message) {
  return message && theApp.PreTranslateMessage(*message) ? 1 : 0;
}

}  // extern "C"

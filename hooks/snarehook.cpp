// Snarehook.dll and Snarehook_B.dll: the input hook libraries of key capture,
// the macro recorder and the inline key editor.
//
// A low-level keyboard hook and a low-level mouse hook watch the input of the
// whole desktop. While a window is installed and reporting is enabled, each
// key press and release and each press and release of the left, right and
// middle mouse button is posted to that window as WM_HOOK_INPUT:
//
//   wParam  the virtual-key code, or for the mouse the button message
//           (513/514 left, 516/517 right, 519/520 middle)
//   lParam  bit 7 (0x80) for a release, bit 0 for an extended key
//
// The input itself always passes on to its window and to other hooks.
//
// Low-level hooks run on the thread that installed them, through its message
// loop; the callers install from their user-interface thread. The hooks are
// taken out by removehook, and also when the library is unloaded while still
// hooked, so a caller that forgot removehook leaves no hook pointing into
// freed code. At process end the system removes them itself.

#include <windows.h>

#include <atomic>

#include "hooks/hook_report.h"

namespace {

HMODULE g_module = nullptr;
HHOOK g_keyboardHook = nullptr;
HHOOK g_mouseHook = nullptr;
std::atomic<HWND> g_target{nullptr};
std::atomic<bool> g_enabled{false};

void Report(const korvex::hooks::HookReport& report) {
  if (!g_enabled.load()) return;
  if (HWND target = g_target.load())
    PostMessageW(target, korvex::hooks::WM_HOOK_INPUT, report.wParam, report.lParam);
}

LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    Report(korvex::hooks::KeyReport(key->vkCode, key->flags));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    if (const auto report = korvex::hooks::MouseReport(static_cast<unsigned>(wParam))) Report(*report);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Unhook(HHOOK& hook) {
  if (hook) UnhookWindowsHookEx(hook);
  hook = nullptr;
}

void RemoveAll() {
  g_enabled = false;
  g_target = nullptr;
  Unhook(g_keyboardHook);
  Unhook(g_mouseHook);
}

}  // namespace

// Reports go to `window` from now on; the hooks are set once and stay until
// removed, so a second call only redirects the reports.
extern "C" __declspec(dllexport) BOOL installhook(HWND window) {
  g_target = window;
  if (!g_keyboardHook) g_keyboardHook = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardProc, g_module, 0);
  if (!g_mouseHook) g_mouseHook = SetWindowsHookExW(WH_MOUSE_LL, MouseProc, g_module, 0);
  return g_keyboardHook && g_mouseHook;
}

// 1 starts reporting, 0 stops it; the hooks stay in place.
extern "C" __declspec(dllexport) void enablehook(BOOL enable) { g_enabled = enable != FALSE; }

extern "C" __declspec(dllexport) void removehook() { RemoveAll(); }

#ifdef SNAREHOOK_MOUSE_EXPORTS
// The inline key editor looks these up as well. It never calls
// installmousehook, and ends with removemousehook alone (never removehook),
// so removemousehook takes out every hook this library holds.
extern "C" __declspec(dllexport) BOOL installmousehook(HWND window) { return installhook(window); }
extern "C" __declspec(dllexport) void removemousehook() { RemoveAll(); }
#endif

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = instance;
    DisableThreadLibraryCalls(instance);
  } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    // Unloaded by FreeLibrary while the process goes on: a hook left behind
    // would point into code that is about to go away.
    RemoveAll();
  }
  return TRUE;
}

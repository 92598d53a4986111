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
//   lParam  bit 7 (0x80) for a release, bit 0 for an extended key; with
//           reporteventtimes(1) also the moment of the input in the upper
//           32 bits (hook_report.h; the macro recorder measures delays with
//           it, so a report that waits in the queue does not stretch them)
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

#include "framework/performance_milliseconds.h"
#include "hooks/hook_report.h"

namespace {

HMODULE g_module = nullptr;
HHOOK g_keyboardHook = nullptr;
HHOOK g_mouseHook = nullptr;
std::atomic<HWND> g_target{nullptr};
std::atomic<bool> g_enabled{false};
std::atomic<bool> g_eventTimes{false};

// How far the counter runs ahead of the tick count, while event times are on.
std::atomic<std::uint32_t> g_tickToCounter{0};

// Read the moment the tick count steps on (between steps it lags behind);
// 50 ms at most, longer than any step.
std::uint32_t MeasureTickToCounter() {
  const std::uint32_t start = korvex::PerformanceMilliseconds();
  const DWORD before = GetTickCount();
  DWORD tick = before;
  std::uint32_t counter = start;
  while (tick == before && counter - start < 50) {
    tick = GetTickCount();
    counter = korvex::PerformanceMilliseconds();
  }
  return counter - tick;
}

// `eventTick` is the input's time stamp on the tick count.
void Report(const korvex::hooks::HookReport& report, DWORD eventTick) {
  if (!g_enabled.load()) return;
  LPARAM lParam = report.lParam;
  if (g_eventTimes.load()) {
    const std::uint32_t moment =
        korvex::hooks::EventMoment(eventTick, g_tickToCounter.load(), korvex::PerformanceMilliseconds());
    lParam = static_cast<LPARAM>(korvex::hooks::WithEventTime(report.lParam, moment));
  }
  if (HWND target = g_target.load()) PostMessageW(target, korvex::hooks::WM_HOOK_INPUT, report.wParam, lParam);
}

LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    Report(korvex::hooks::KeyReport(key->vkCode, key->flags), key->time);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    if (const auto report = korvex::hooks::MouseReport(static_cast<unsigned>(wParam))) Report(*report, mouse->time);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Unhook(HHOOK& hook) {
  if (hook) UnhookWindowsHookEx(hook);
  hook = nullptr;
}

void RemoveAll() {
  g_enabled = false;
  g_eventTimes = false;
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

// 1 adds the moment of each event to the reports (see above), 0 leaves it
// out; removehook turns it off again. Turning it on takes up to one step of
// the tick count (about 16 ms).
extern "C" __declspec(dllexport) void reporteventtimes(BOOL on) {
  if (on) g_tickToCounter = MeasureTickToCounter();
  g_eventTimes = on != FALSE;
}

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

// Measures the key assignment window of Setting.dll with the product's skin,
// hosted as the main program hosts the page:
// - a click on a key of the page (Esc) until the window "Korvex_SingleKey_Dlg"
//   and all its controls are painted;
// - a key press (sent with SendInput from another thread, as the keyboard's
//   input arrives) until its name is shown: the hook library's report
//   handled and the captured key's field painted again.
// The window is closed with its Cancel button between clicks.
//
//   wine key_assign_measure.exe [rounds]
//
// Prints each figure's fastest, median and slowest time. Not a test: the
// numbers depend on the machine. Needs a display and the product folder the
// build made (the page, the skin and Snarehook.dll).

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "controls/core/skin_rect.h"
#include "hooks/hook_report.h"
#include "settings/tests/setting_library.h"
#include "xml/xml_document.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr wchar_t kDialogName[] = L"Korvex_SingleKey_Dlg";

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// Runs the host's message loop (through the library's pre-translation) until
// `done` holds after a dispatched message, or `limitMs` passed; false then.
template <typename Done>
bool PumpUntil(SettingLibrary& library, Done done, int limitMs = 5000) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(limitMs);
  MSG msg;
  while (Clock::now() < end) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (done(nullptr)) return true;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      continue;
    }
    if (!library.preTranslate(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done(&msg)) return true;
  }
  return false;
}

// The child of `parent` at the centre of a skin rectangle (parent client
// coordinates) read from a layout file.
HWND ChildAt(HWND parent, const std::filesystem::path& layoutFile, std::u16string_view section,
             std::u16string_view key) {
  CXmlDocument layout;
  layout.LoadFile(layoutFile);
  const korvex::controls::SkinRect rect = korvex::controls::ParseSkinRect(GetXmlValue(layout, section, key));
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  return ChildWindowFromPointEx(parent, centre, CWP_SKIPTRANSPARENT);
}

void Report(const char* what, std::vector<double> times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  std::printf("%s, %zu times: fastest %.1f ms, median %.1f ms, slowest %.1f ms\n", what, times.size(), times.front(),
              times[times.size() / 2], times.back());
}

void SendKey(WORD virtualKey, bool release) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof(input));
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
  const std::filesystem::path dist(KORVEX_DIST_DIR);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = HostProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"KeyAssignMeasureHost";
  RegisterClassW(&windowClass);
  HWND host = CreateWindowExW(0, windowClass.lpszClassName, L"Korvex", WS_POPUP | WS_VISIBLE, 0, 0, 1600, 900,
                              nullptr, nullptr, windowClass.hInstance, nullptr);
  SettingLibrary library;
  if (!host || !library.Load(dist / L"Setting.dll")) {
    std::fprintf(stderr, "no window or no %ls (is there a display, was the product built?)\n",
                 (dist / L"Setting.dll").c_str());
    return 1;
  }
  library.initialPageInfo(host);
  HWND page = FindWindowExW(host, nullptr, nullptr, L"Korvex");
  PumpUntil(library, [](const MSG*) { return true; });
  HWND esc = ChildAt(page, dist / L"KeyboardButtons.xml", u"KEYBOARD", u"BUTTON_1");
  if (!esc || esc == page) {
    std::fprintf(stderr, "no key button at Esc's place\n");
    return 1;
  }
  if (!IsWindowEnabled(esc)) {  // PC mode: profile 1 has keys to change
    PostMessageW(ChildAt(page, dist / L"Buttons.xml", u"MAIN", u"BUTTON_PROFILE_1"), BM_CLICK, 0, 0);
    PumpUntil(library, [&](const MSG*) { return IsWindowEnabled(esc) != FALSE; });
  }

  std::vector<double> opened, named;
  for (int round = 0; round < rounds; ++round) {
    const Clock::time_point clicked = Clock::now();
    PostMessageW(esc, BM_CLICK, 0, 0);
    HWND dialog = nullptr;
    const bool shown = PumpUntil(library, [&](const MSG*) {
      dialog = FindWindowW(nullptr, kDialogName);
      return dialog && IsWindowVisible(dialog);
    });
    if (!shown) {
      std::fprintf(stderr, "the click on Esc opened no key assignment window\n");
      return 1;
    }
    RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    opened.push_back(Milliseconds(clicked, Clock::now()));

    // Two different keys, each pressed and released: a key pressed again
    // without its release would count as auto-repeat.
    for (WORD key : {WORD{'A'}, WORD{'B'}}) {
      Clock::time_point pressed;
      std::thread sender([&] {
        pressed = Clock::now();
        SendKey(key, false);
      });
      const bool handled = PumpUntil(library, [&](const MSG* msg) {
        return msg && msg->hwnd == dialog && msg->message == korvex::hooks::WM_HOOK_INPUT && msg->wParam == key &&
               !(msg->lParam & korvex::hooks::kReleaseFlag);
      });
      GdiFlush();
      const Clock::time_point shownAt = Clock::now();
      sender.join();
      if (!handled) {
        std::fprintf(stderr, "the hook reported no key press (is Snarehook.dll there?)\n");
        return 1;
      }
      named.push_back(Milliseconds(pressed, shownAt));
      // SendInput returns once the hooks saw the key, and they run in this
      // thread's message loop: it pumps until the release is reported.
      std::thread releaser([&] { SendKey(key, true); });
      PumpUntil(library, [&](const MSG* msg) {
        return msg && msg->message == korvex::hooks::WM_HOOK_INPUT && (msg->lParam & korvex::hooks::kReleaseFlag);
      });
      releaser.join();
    }

    PostMessageW(ChildAt(dialog, dist / L"Buttons.xml", u"KEY_ASSIGNMENT", u"BUTTON_CANCEL"), BM_CLICK, 0, 0);
    PumpUntil(library, [&](const MSG*) { return !IsWindowVisible(dialog); });
  }
  Report("click on a key to the key assignment window painted", opened);
  Report("key press to its name shown in the window", named);
  library.unIntialPageInfo();
  library.Free();
  DestroyWindow(host);
  return 0;
}

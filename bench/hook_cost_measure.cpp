// Measures what the input hook costs each input event: a thread sends key
// strokes with SendInput (each call returns once the low-level hooks have
// seen the event) while this thread runs the message loop that the hooks run
// in; the time per event is compared without the hook, with the hook
// installed but not reporting, and with it reporting to a window.
// Run it under Wine with a display:
//   wine hook_cost_measure.exe PATH\Snarehook.dll [strokes]

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr UINT kSenderDone = WM_APP + 1;

// Microseconds per event over `strokes` presses and releases of F24, sent
// from another thread while this one handles messages.
double MeasureOnce(HWND window, int strokes) {
  std::atomic<double> perEvent{0};
  std::thread sender([&] {
    INPUT input[2]{};
    for (INPUT& i : input) {
      i.type = INPUT_KEYBOARD;
      i.ki.wVk = VK_F24;
    }
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < strokes; ++i) {
      SendInput(1, &input[0], sizeof(INPUT));
      SendInput(1, &input[1], sizeof(INPUT));
    }
    QueryPerformanceCounter(&end);
    perEvent = 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart / (2.0 * strokes);
    PostMessageW(window, kSenderDone, 0, 0);
  });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == kSenderDone) break;
    DispatchMessageW(&msg);
  }
  sender.join();
  return perEvent;
}

// The median of five runs.
double Measure(HWND window, int strokes) {
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i) runs.push_back(MeasureOnce(window, strokes));
  std::sort(runs.begin(), runs.end());
  return runs[2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: hook_cost_measure PATH\\Snarehook.dll [strokes]\n");
    return 2;
  }
  const int strokes = argc > 2 ? _wtoi(argv[2]) : 1000;
  HMODULE library = LoadLibraryW(argv[1]);
  using InstallFn = BOOL (*)(HWND);
  using EnableFn = void (*)(BOOL);
  using RemoveFn = void (*)();
  auto install = reinterpret_cast<InstallFn>(reinterpret_cast<void*>(GetProcAddress(library, "installhook")));
  auto enable = reinterpret_cast<EnableFn>(reinterpret_cast<void*>(GetProcAddress(library, "enablehook")));
  auto remove = reinterpret_cast<RemoveFn>(reinterpret_cast<void*>(GetProcAddress(library, "removehook")));
  HWND window = CreateWindowExW(0, L"STATIC", L"hook cost", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!library || !install || !enable || !remove || !window) {
    std::fprintf(stderr, "cannot load the library or make a window (is there a display?)\n");
    return 1;
  }
  SetForegroundWindow(window);

  const double none = Measure(window, strokes);
  install(window);
  const double installed = Measure(window, strokes);
  enable(TRUE);
  const double reporting = Measure(window, strokes);
  remove();
  std::printf("per input event, median of 5 runs of %d key strokes:\n", strokes);
  std::printf("  no hook            %8.1f us\n", none);
  std::printf("  hooked, not on     %8.1f us  (+%.1f)\n", installed, installed - none);
  std::printf("  hooked, reporting  %8.1f us  (+%.1f)\n", reporting, reporting - none);
  return 0;
}

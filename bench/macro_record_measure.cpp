// Measures how close the macro recorder's delays come to the real gaps
// between input events, and what one recorded event costs. A window loads
// Snarehook_B.dll from the product folder, installs the hook with event
// times on and feeds every report to three recorders that differ only in
// where the time of an event comes from:
//   tick     the system's tick count (GetTickCount), read when the report
//            is handled
//   counter  the recorder's millisecond counter (CWinMillisecondCounter, the
//            performance counter), read then
//   event    the moment of the event that the hook puts in the report
// and prints one line per stored event. bench/macro_record_figures.py runs it,
// injects the input (from the X side as a real keyboard does, or with
// SendInput inside Wine) and compares the delays with the injector's gaps.
//
//   macro_record_measure.exe EVENTS [--send-input GAP_MS...] [--library PATH]
//
// First it prints "ticksteps SMALLEST MEDIAN LARGEST", the steps in ms the
// tick count moves in while idle.
// Without --send-input it prints "ready X Y QPC_US" (the window's centre on
// the screen, for the pointer) and waits up to 120 s for EVENTS key events;
// with it a thread of its own sends EVENTS presses and releases of A with the
// given gaps (repeated as needed) and prints "sent I BEFORE_US AFTER_US" for
// each: the system stamps the event between the two (SendInput returns once
// the hook has seen it).
// Then, per event: "event I VK FLAGS ARRIVAL_US TICK COUNTER EVENT COST_US",
// the three delays in ms and the recorder's own time for the event.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/module_folder.h"
#include "hooks/hook_report.h"
#include "settings/core/key_names.h"
#include "settings/core/macro_events.h"
#include "settings/core/macro_recorder.h"
#include "settings/win_keyboard_layout.h"
#include "settings/win_millisecond_counter.h"

namespace {

using korvex::hooks::EventTimeOf;
using korvex::hooks::FlagsOf;
using korvex::hooks::WM_HOOK_INPUT;

constexpr UINT kSenderDone = WM_APP + 1;

LARGE_INTEGER Frequency() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return frequency;
}

int64_t NowUs() {
  static const LARGE_INTEGER frequency = Frequency();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart / frequency.QuadPart * 1000000 + now.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
}

// The system's tick count, for comparison.
class CTickCounter final : public IMillisecondCounter {
 public:
  uint32_t NowMs() override { return GetTickCount(); }
};

class CSilentListener final : public IRecordingListener {
 public:
  void RecordingChanged(bool) override {}
  void EventLimitReached() override {}
};

// A recorder with its own events; each stored event's delay is taken out
// and the events cleared, so the 80-event limit never stops the run.
struct Probe {
  Probe(CKeyNames& names, IMillisecondCounter& clock) : recorder(events, names, clock, listener) {
    recorder.RecordButton(false);
  }
  std::optional<int> Feed(uint32_t virtualKey, uint32_t flags, std::optional<uint32_t> eventTime) {
    if (!recorder.HookInput(virtualKey, flags, {}, eventTime)) return std::nullopt;
    const int delay = EventValue(events.At(events.Count() - 1));
    events.Clear();
    return delay;
  }
  CMacroEvents events;
  CSilentListener listener;
  CMacroRecorder recorder;
};

struct Recorded {
  uint32_t virtualKey, flags;
  int64_t arrivalUs, costUs;
  int tick, counter, event;
};

struct Measure {
  CWinKeyboardLayout layout;
  CKeyNames names{layout, "table.xml"};
  CTickCounter tick;
  CWinMillisecondCounter counter;
  Probe byTick{names, tick}, byCounter{names, counter}, byEvent{names, counter};
  std::vector<Recorded> recorded;
  size_t wanted = 0;

  void Report(WPARAM wParam, LPARAM lParam) {
    const auto virtualKey = static_cast<uint32_t>(wParam);
    const uint32_t flags = FlagsOf(static_cast<uint64_t>(lParam));
    const int64_t start = NowUs();
    const auto event = byEvent.Feed(virtualKey, flags, EventTimeOf(static_cast<uint64_t>(lParam)));
    const int64_t stored = NowUs();
    const auto tickDelay = byTick.Feed(virtualKey, flags, std::nullopt);
    const auto counterDelay = byCounter.Feed(virtualKey, flags, std::nullopt);
    if (event && tickDelay && counterDelay)
      recorded.push_back({virtualKey, flags, stored, stored - start, *tickDelay, *counterDelay, *event});
  }
};

Measure* g_measure = nullptr;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HOOK_INPUT) {
    g_measure->Report(wParam, lParam);
    if (g_measure->recorded.size() >= g_measure->wanted) PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Waits until `target` (µs): sleeps to 2 ms before it, then spins, so the
// gaps come out close to what was asked (the real ones are printed anyway).
void WaitUntil(int64_t target) {
  const int64_t early = target - NowUs() - 2000;
  if (early > 0) Sleep(static_cast<DWORD>(early / 1000));
  while (NowUs() < target) {
  }
}

void SendKeys(HWND window, size_t count, const std::vector<int>& gapsMs, std::vector<int64_t>& sentUs) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = 'A';
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW('A', MAPVK_VK_TO_VSC));
  int64_t next = NowUs() + 200000;
  for (size_t i = 0; i < count; ++i) {
    WaitUntil(next);
    input.ki.dwFlags = i % 2 ? KEYEVENTF_KEYUP : 0;
    const int64_t before = NowUs();
    SendInput(1, &input, sizeof(input));
    sentUs.push_back(before);
    sentUs.push_back(NowUs());
    next = before + 1000LL * gapsMs[i % gapsMs.size()];
  }
  PostMessageW(window, kSenderDone, 0, 0);
}

// The product folder, as the build lays it out beside this program's folder.
// The steps the tick count moves in while nothing else happens, over half a
// second: "ticksteps SMALLEST MEDIAN LARGEST" in ms.
void PrintTickSteps() {
  std::vector<DWORD> steps;
  const int64_t end = NowUs() + 500000;
  DWORD last = GetTickCount();
  while (NowUs() < end) {
    const DWORD tick = GetTickCount();
    if (tick != last) steps.push_back(tick - last);
    last = tick;
  }
  std::sort(steps.begin(), steps.end());
  if (!steps.empty())
    std::printf("ticksteps %lu %lu %lu\n", steps.front(), steps[steps.size() / 2], steps.back());
}

std::wstring DefaultLibrary() {
  return (korvex::ModuleFolder() / KORVEX_DIST_FROM_BENCH / "Snarehook_B.dll").lexically_normal().wstring();
}

template <typename Function>
Function Export(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: macro_record_measure EVENTS [--send-input GAP_MS...] [--library PATH]\n");
    return 2;
  }
  Measure measure;
  g_measure = &measure;
  measure.wanted = static_cast<size_t>(_wtoi(argv[1]));
  std::wstring libraryPath = DefaultLibrary();
  std::vector<int> gaps;
  bool sendInput = false;
  for (int i = 2; i < argc; ++i) {
    const std::wstring arg = argv[i];
    if (arg == L"--library" && i + 1 < argc) {
      libraryPath = argv[++i];
    } else if (arg == L"--send-input") {
      sendInput = true;
    } else if (sendInput) {
      gaps.push_back(_wtoi(argv[i]));
    }
  }
  if (sendInput && gaps.empty()) gaps.push_back(50);

  HMODULE library = LoadLibraryW(libraryPath.c_str());
  const auto install = Export<BOOL (*)(HWND)>(library, "installhook");
  const auto enable = Export<void (*)(BOOL)>(library, "enablehook");
  const auto eventTimes = Export<void (*)(BOOL)>(library, "reporteventtimes");
  const auto remove = Export<void (*)()>(library, "removehook");
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"MacroRecordMeasure";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"macro record measure",
                                WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  if (!library || !install || !enable || !eventTimes || !remove || !window) {
    std::fprintf(stderr, "cannot load %ls with its exports or make a window (is there a display?)\n",
                 libraryPath.c_str());
    return 1;
  }
  SetForegroundWindow(window);
  SetFocus(window);
  install(window);
  eventTimes(TRUE);
  enable(TRUE);

  PrintTickSteps();
  std::vector<int64_t> sentUs;
  std::thread sender;
  if (sendInput) {
    sender = std::thread(SendKeys, window, measure.wanted, std::cref(gaps), std::ref(sentUs));
  } else {
    std::printf("ready %d %d %lld\n", 300, 250, static_cast<long long>(NowUs()));
    std::fflush(stdout);
  }
  const UINT_PTR deadline = SetTimer(nullptr, 0, 120000, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.wParam == deadline) break;
    DispatchMessageW(&msg);
  }
  remove();
  if (sender.joinable()) sender.join();
  for (size_t i = 0; i + 1 < sentUs.size(); i += 2)
    std::printf("sent %zu %lld %lld\n", i / 2, static_cast<long long>(sentUs[i]), static_cast<long long>(sentUs[i + 1]));
  for (size_t i = 0; i < measure.recorded.size(); ++i) {
    const Recorded& r = measure.recorded[i];
    std::printf("event %zu %u %u %lld %d %d %d %lld\n", i, r.virtualKey, r.flags, static_cast<long long>(r.arrivalUs),
                r.tick, r.counter, r.event, static_cast<long long>(r.costUs));
  }
  return measure.recorded.size() >= measure.wanted ? 0 : 3;
}

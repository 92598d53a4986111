// Measures how long Setting.dll takes from InitialPageInfo to a painted
// page, with the skin of the product folder, as the main program hosts it:
// a window named "Korvex", the library loaded by path and bound by name.
//
//   wine page_start_time.exe [runs] [show]
//
// With "show", the page is shown once more afterwards and stays until the
// host window is closed (the page's Close, OK or Cancel), for a look at it.
//
// Prints one line per run: the time in InitialPageInfo, then until the page
// and every control have painted; then the fastest run, the best estimate of
// the cost on a machine that is busy with other work, and the median run.
// Not a test: the numbers depend on the machine.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/tests/setting_library.h"

namespace {

using Clock = std::chrono::steady_clock;

// User and kernel time this thread has used, in milliseconds.
double ThreadCpuMilliseconds() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto value = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return static_cast<double>(value(kernel) + value(user)) / 10000.0;
}

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The host ends the program when it is closed.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Shows the page until the host is closed, passing queued messages through
// the library's pre-translation as a host does.
void ShowUntilClosed(const std::filesystem::path& file, HWND host) {
  SettingLibrary library;
  if (!library.Load(file)) return;
  library.initialPageInfo(host);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (library.preTranslate(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  library.unIntialPageInfo();
  library.Free();
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  const std::filesystem::path library = std::filesystem::path(KORVEX_DIST_DIR) / "Setting.dll";
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = HostProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"PageStartTimeHost";
  RegisterClassW(&windowClass);
  HWND host = CreateWindowExW(0, windowClass.lpszClassName, L"Korvex", WS_POPUP | WS_VISIBLE, 0, 0, 1600, 900,
                              nullptr, nullptr, windowClass.hInstance, nullptr);
  std::vector<double> createdTimes, paintedTimes;
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    SettingLibrary setting;
    if (!setting.Load(library)) {
      std::fprintf(stderr, "cannot load %ls\n", library.c_str());
      return 1;
    }
    const Clock::time_point loaded = Clock::now();
    const double cpuBefore = ThreadCpuMilliseconds();
    setting.initialPageInfo(host);
    const Clock::time_point created = Clock::now();
    HWND page = FindWindowExW(host, nullptr, nullptr, L"Korvex");
    RedrawWindow(page, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    const Clock::time_point painted = Clock::now();
    const double cpu = ThreadCpuMilliseconds() - cpuBefore;
    std::printf("run %d: load %.1f ms, InitialPageInfo %.1f ms, painted %.1f ms after InitialPageInfo began (%.0f ms CPU)\n",
                run + 1, Milliseconds(start, loaded), Milliseconds(loaded, created), Milliseconds(loaded, painted), cpu);
    createdTimes.push_back(Milliseconds(loaded, created));
    paintedTimes.push_back(Milliseconds(loaded, painted));
    setting.unIntialPageInfo();
    setting.Free();
  }
  if (runs > 0) {
    std::sort(createdTimes.begin(), createdTimes.end());
    std::sort(paintedTimes.begin(), paintedTimes.end());
    std::printf("fastest: InitialPageInfo %.1f ms, painted %.1f ms\n", createdTimes.front(), paintedTimes.front());
    const size_t middle = createdTimes.size() / 2;
    std::printf("median: InitialPageInfo %.1f ms, painted %.1f ms\n", createdTimes[middle], paintedTimes[middle]);
  }
  std::fflush(stdout);
  if (argc > 2 && std::string(argv[2]) == "show") ShowUntilClosed(library, host);
  DestroyWindow(host);
  return 0;
}

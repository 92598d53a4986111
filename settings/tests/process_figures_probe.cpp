// Prints what the process behind a window holds, once the window shows:
//
//   wine process_figures_probe.exe NAME [TIMEOUT_MS]
//
// waits for a visible top-level window named NAME and prints
// "private=<bytes> working_set=<bytes> gdi_objects=<count> pid=<id>"
// (see framework/tests/process_figures.h for what each figure counts);
// exits 1 when no such window shows in time. For measuring the main
// program with the settings page by hand (bench/page_footprint.sh).

#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "framework/tests/process_figures.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fwprintf(stderr, L"usage: process_figures_probe NAME [TIMEOUT_MS]\n");
    return 2;
  }
  const ULONGLONG timeout = argc > 2 ? std::wcstoull(argv[2], nullptr, 10) : 10000;
  const ULONGLONG deadline = GetTickCount64() + timeout;
  HWND window = nullptr;
  while (!(window = FindWindowW(nullptr, argv[1])) || !IsWindowVisible(window)) {
    if (GetTickCount64() >= deadline) return 1;
    Sleep(20);
  }
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (!process) return 1;
  const korvex::test::ProcessFigures figures = korvex::test::FiguresOf(process);
  CloseHandle(process);
  std::wprintf(L"private=%llu working_set=%llu gdi_objects=%u pid=%lu\n",
               static_cast<unsigned long long>(figures.privateBytes),
               static_cast<unsigned long long>(figures.workingSet), figures.gdiObjects, processId);
  return 0;
}

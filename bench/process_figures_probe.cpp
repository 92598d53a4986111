// Prints what a process holds:
//
//   wine process_figures_probe.exe PID
//
// prints "private=<bytes> working_set=<bytes> gdi_objects=<count>" for the
// process with that (Windows) id, see framework/tests/process_figures.h for
// what each figure counts; exits 1 when the process cannot be opened. For
// measuring the main program with the settings page by hand
// (bench/suite_figures.py finds the process with KorvexMemoryProbe).

#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "framework/tests/process_figures.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fwprintf(stderr, L"usage: process_figures_probe PID\n");
    return 2;
  }
  const DWORD processId = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (!process) return 1;
  const korvex::test::ProcessFigures figures = korvex::test::FiguresOf(process);
  CloseHandle(process);
  std::wprintf(L"private=%llu working_set=%llu gdi_objects=%u\n", static_cast<unsigned long long>(figures.privateBytes),
               static_cast<unsigned long long>(figures.workingSet), figures.gdiObjects);
  return 0;
}

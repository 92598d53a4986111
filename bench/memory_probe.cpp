// KorvexMemoryProbe: prints the memory figures of the process that owns a
// visible top-level window of the given name, once it has one.
//
//   KorvexMemoryProbe NAME [TIMEOUT_MS]
//
// Prints "private=<bytes> commit=<bytes> working_set=<bytes>
// peak_working_set=<bytes> pid=<Windows process id>"; exits 1 when no such
// window appears in time. Windows gives the private bytes twice (PrivateUsage
// and PagefileUsage); Wine fills in only the second.

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fwprintf(stderr, L"usage: KorvexMemoryProbe NAME [TIMEOUT_MS]\n");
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
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof(counters);
  if (!process || !GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                        sizeof(counters)))
    return 1;
  std::wprintf(L"private=%llu commit=%llu working_set=%llu peak_working_set=%llu pid=%lu\n",
               static_cast<unsigned long long>(counters.PrivateUsage),
               static_cast<unsigned long long>(counters.PagefileUsage),
               static_cast<unsigned long long>(counters.WorkingSetSize),
               static_cast<unsigned long long>(counters.PeakWorkingSetSize), processId);
  CloseHandle(process);
  return 0;
}

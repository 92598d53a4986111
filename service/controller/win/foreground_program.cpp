/*
 * Finds the foreground window, reads the process id that owns it, then walks a Toolhelp snapshot
 * of all processes for the entry with that id and returns its executable file name as UTF-16. It
 * returns nothing when no window is in front, when the snapshot cannot be taken, or when no entry
 * matches.
 */
#include "service/controller/win/foreground_program.h"

// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on

#include "xml/wide_text.h"

std::optional<std::u16string> ForegroundProgramImageName() {
  const HWND foreground = GetForegroundWindow();
  if (!foreground) return std::nullopt;
  DWORD processId = 0;
  GetWindowThreadProcessId(foreground, &processId);
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::u16string> name;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == processId) {
      // Win32 wide strings are UTF-16, like the portable core's text.
      name = korvex::Utf16(entry.szExeFile);
      break;
    }
  }
  // The snapshot is closed on every path once it exists, whether or not a match was found.
  CloseHandle(snapshot);
  return name;
}

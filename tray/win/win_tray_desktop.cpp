/*
 * Carries out the desktop operations of ITrayDesktop with plain Win32 and shell calls: finding a
 * top-level window by its exact title, restoring and raising it, and opening a file with its own
 * folder as the working directory.
 */
#include "tray/win/win_tray_desktop.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

uintptr_t CWinTrayDesktop::FindTopLevelWindow(std::u16string_view name) {
  const std::wstring text(name.begin(), name.end());
  return reinterpret_cast<uintptr_t>(FindWindowW(nullptr, text.c_str()));
}

void CWinTrayDesktop::BringForward(uintptr_t window) {
  const HWND handle = reinterpret_cast<HWND>(window);
  if (IsIconic(handle)) ShowWindow(handle, SW_RESTORE);
  SetForegroundWindow(handle);
}

bool CWinTrayDesktop::OpenFile(const std::filesystem::path& file) {
  const std::wstring folder = file.parent_path().wstring();
  const HINSTANCE result = ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
  // ShellExecuteW reports success with a value above 32; smaller values are error codes.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

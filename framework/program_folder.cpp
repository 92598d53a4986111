/*
 * Asks the system for the running program's full path, growing the buffer until the path fits, and
 * returns the folder part of that path.
 */
#include "framework/program_folder.h"

#include <windows.h>

#include <string>

namespace korvex {

std::filesystem::path RunningProgramFolderPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means the path was cut, so the buffer is doubled (260,
    // then 520) and the call is tried again.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).parent_path();
}

}  // namespace korvex

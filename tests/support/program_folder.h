#pragma once
// Where a Windows test program finds the product's files: paths relative to
// the test program's own folder, as the build hands them over (forward
// slashes, for instance KORVEX_DIST_FROM_TESTS).

#include <windows.h>

#include <string>

namespace korvex::test {

// The folder of the running program.
inline std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L"\\/"));
}

// `relative` (from the program's folder, '/' between names) as a Windows path.
inline std::wstring FromProgramFolder(const char* relative) {
  std::wstring path = ProgramFolder() + L"\\";
  for (const char* c = relative; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

}  // namespace korvex::test

#include "framework/module_folder.h"

#include <windows.h>

#include <string>

#include "framework/module_instance.h"

namespace korvex {

std::filesystem::path ModuleFolder() {
  // Long paths are cut off by the platform at the buffer's size; ask again
  // with a larger buffer until the whole name fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(ModuleInstance(), path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).parent_path() / L"";
}

}  // namespace korvex

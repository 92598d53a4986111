#pragma once
// Setting.dll as a host binds it: loaded by path, its six exports looked up
// by name (C calling convention, undecorated).

#include <windows.h>

#include <filesystem>

#include "framework/setting_module_exports.h"

struct SettingLibrary : korvex::SettingModuleExports {
  // False when the library or one of its exports is missing.
  bool Load(const std::filesystem::path& file) {
    module = LoadLibraryW(file.c_str());
    Bind(module);
    return module && Complete();
  }
  void Free() {
    if (module) FreeLibrary(module);
    module = nullptr;
  }
  // True when `address` lies in the library's image as loaded now.
  bool Holds(const void* address) const {
    const auto* begin = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(begin);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(begin + dos->e_lfanew);
    return address >= begin && address < begin + nt->OptionalHeader.SizeOfImage;
  }

  HMODULE module = nullptr;
};

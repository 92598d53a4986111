#pragma once
// Setting.dll as a host binds it: loaded by path, its six exports looked up
// by name (C calling convention, undecorated).

#include <windows.h>

#include <filesystem>

struct SettingLibrary {
  using InitialPageInfoFn = int(__cdecl*)(HWND);
  using SetPreAndNextDevFn = int(__cdecl*)(const wchar_t*, const wchar_t*);
  using UnIntialPageInfoFn = void(__cdecl*)();
  using MessageFn = int(__cdecl*)(UINT, WPARAM, LPARAM);
  using PreTranslateFn = int(__cdecl*)(MSG*);

  // False when the library or one of its exports is missing.
  bool Load(const std::filesystem::path& file) {
    module = LoadLibraryW(file.c_str());
    return module && Bind(initialPageInfo, "InitialPageInfo") && Bind(setPreAndNextDev, "SetPreAndNextDev") &&
           Bind(unIntialPageInfo, "UnIntialPageInfo") && Bind(processFunction, "ProcessFunction") &&
           Bind(processParentDef, "ProcessParentDef") && Bind(preTranslate, "DllPreTranslateMessage");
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
  InitialPageInfoFn initialPageInfo = nullptr;
  SetPreAndNextDevFn setPreAndNextDev = nullptr;
  UnIntialPageInfoFn unIntialPageInfo = nullptr;
  MessageFn processFunction = nullptr;
  MessageFn processParentDef = nullptr;
  PreTranslateFn preTranslate = nullptr;

 private:
  template <typename Function>
  bool Bind(Function& function, const char* name) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return function != nullptr;
  }
};

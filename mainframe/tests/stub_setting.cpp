// A stand-in settings module for the main program's tests. It exports the
// six functions a settings module has (and, built with
// KORVEX_STUB_EXIT_EXPORT, the exit export "DunmarlEXIT") and writes down
// every call as one line of the file named by the environment variable
// KORVEX_STUB_LOG, each line starting with the name of the folder the module
// was loaded from:
//
//   <folder> attach | detach                      the module was loaded | freed
//   <folder> InitialPageInfo <host window name>
//   <folder> SetPreAndNextDev <previous>|<next>
//   <folder> UnIntialPageInfo
//   <folder> ProcessFunction <message> <wParam> <lParam>
//   <folder> ProcessParentDef <message> <wParam> <lParam>   for message 0x3FF (a probe) and
//                                                           every message from WM_USER up
//   <folder> DllPreTranslateMessage keydown <virtual key>   key-downs only
//
// ProcessFunction answers a device change (0x5401) with the number in
// KORVEX_STUB_DEVICE_CHANGE_ANSWER (0 when unset) and everything else with 1.
// DllPreTranslateMessage consumes nothing.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/setting_module_exports.h"

namespace {

constexpr UINT kParentDefProbe = 0x03FF;
constexpr UINT kDeviceChange = 0x5401;

HMODULE g_module = nullptr;

std::wstring Environment(const wchar_t* name) {
  wchar_t value[1024];
  const DWORD length = GetEnvironmentVariableW(name, value, 1024);
  return length && length < 1024 ? std::wstring(value, length) : std::wstring();
}

// The name of the folder this module was loaded from.
std::wstring FolderName() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(g_module, path, MAX_PATH);
  std::wstring folder(path, length);
  folder = folder.substr(0, folder.find_last_of(L"\\/"));
  return folder.substr(folder.find_last_of(L"\\/") + 1);
}

void Log(const std::wstring& line) {
  const std::wstring file = Environment(L"KORVEX_STUB_LOG");
  if (file.empty()) return;
  const std::wstring text = FolderName() + L" " + line + L"\n";
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string bytes(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                      nullptr);
  HANDLE out = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(out);
}

std::wstring Numbers(UINT message, WPARAM wParam, LPARAM lParam) {
  return std::to_wstring(message) + L" " + std::to_wstring(static_cast<long long>(wParam)) + L" " +
         std::to_wstring(static_cast<long long>(lParam));
}

}  // namespace

extern "C" {

__declspec(dllexport) int InitialPageInfo(HWND host) {
  wchar_t name[256] = {};
  GetWindowTextW(host, name, 256);
  Log(std::wstring(L"InitialPageInfo ") + name);
  return 1;
}

__declspec(dllexport) int SetPreAndNextDev(const wchar_t* previous, const wchar_t* next) {
  Log(std::wstring(L"SetPreAndNextDev ") + (previous ? previous : L"") + L"|" + (next ? next : L""));
  return 1;
}

__declspec(dllexport) void UnIntialPageInfo() { Log(L"UnIntialPageInfo"); }

__declspec(dllexport) int ProcessFunction(UINT message, WPARAM wParam, LPARAM lParam) {
  Log(L"ProcessFunction " + Numbers(message, wParam, lParam));
  if (message == kDeviceChange) return _wtoi(Environment(L"KORVEX_STUB_DEVICE_CHANGE_ANSWER").c_str());
  return 1;
}

__declspec(dllexport) int ProcessParentDef(UINT message, WPARAM wParam, LPARAM lParam) {
  // The window's own traffic below WM_USER is not written down; from WM_USER
  // up, nothing should come here, so anything that does is.
  if (message == kParentDefProbe || message >= WM_USER) Log(L"ProcessParentDef " + Numbers(message, wParam, lParam));
  return 1;
}

__declspec(dllexport) int DllPreTranslateMessage(MSG* message) {
  if (message && message->message == WM_KEYDOWN)
    Log(L"DllPreTranslateMessage keydown " + std::to_wstring(message->wParam));
  return 0;
}

#ifdef KORVEX_STUB_EXIT_EXPORT
__declspec(dllexport) void DunmarlEXIT() { Log(L"DunmarlEXIT"); }
#endif

}  // extern "C"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = instance;
    Log(L"attach");
  } else if (reason == DLL_PROCESS_DETACH) {
    Log(L"detach");
  }
  return TRUE;
}

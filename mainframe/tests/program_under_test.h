#pragma once
// What the main program's Wine tests act through: a registry key set aside
// while a test runs, a started Korvex.exe, the stand-in module's call log,
// and small fixture files.

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mainframe_test {

using namespace std::chrono_literals;

// Polls `condition` until it holds or `timeout` has passed.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);

// Sets a registry key aside while it lives: the key's whole tree is copied
// to a stash key and emptied, and put back when the object goes. A stash
// left by a run that died is put back first.
class CSetAsideKey {
 public:
  CSetAsideKey(HKEY root, std::wstring path);
  ~CSetAsideKey();
  CSetAsideKey(const CSetAsideKey&) = delete;
  CSetAsideKey& operator=(const CSetAsideKey&) = delete;

 private:
  void Restore();

  HKEY root_;
  std::wstring path_;
  std::wstring stash_;
};

// Registry values for the tests (keys are created as needed).
void SetRegistryString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& value);
void SetRegistryDword(HKEY root, const std::wstring& key, const std::wstring& name, DWORD value);
// The string value, or "<absent>".
std::wstring RegistryString(HKEY root, const std::wstring& key, const std::wstring& name);

// A started program, ended by its own handle if it still runs when the
// object goes.
class CProgram {
 public:
  CProgram(const std::filesystem::path& exe, const std::filesystem::path& folder);
  ~CProgram();
  CProgram(const CProgram&) = delete;
  CProgram& operator=(const CProgram&) = delete;

  bool Started() const { return process_.hProcess != nullptr; }
  // Its visible top-level window of that name, once it has one; null at the deadline.
  HWND WaitForWindow(const wchar_t* name, std::chrono::milliseconds timeout = 10s) const;
  HWND FindWindowNamed(const wchar_t* name) const;
  bool WaitForExit(std::chrono::milliseconds timeout = 10s) const;
  bool Running() const;
  DWORD ExitCode() const;

 private:
  PROCESS_INFORMATION process_{};
};

// The lines of a UTF-8 text file (none when it is missing).
std::vector<std::string> ReadLines(const std::filesystem::path& file);

// Writes a 24-bit BMP of one colour.
void WriteBmp(const std::filesystem::path& file, int width, int height, COLORREF colour);
// Writes UTF-8 text.
void WriteText(const std::filesystem::path& file, const std::string& text);

// The per-user roaming application-data folder.
std::filesystem::path RoamingAppData();

}  // namespace mainframe_test

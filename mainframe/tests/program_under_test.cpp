/*
 * Implements the test helpers declared in the header: polling with a deadline, setting a registry
 * key aside and putting it back, reading and writing registry values, starting a program and
 * finding its visible windows by title, and writing fixture files. CSetAsideKey's constructor and
 * destructor both go through Restore, so any stash already present is moved back before a new one
 * is taken. CProgram keeps the PROCESS_INFORMATION from CreateProcessW; a zeroed hProcess marks a
 * failed start, and each query checks it first.
 */
#include "mainframe/tests/program_under_test.h"

#include <shlobj.h>

#include <fstream>
#include <thread>

namespace mainframe_test {

// The condition is tested before the deadline, so even a zero timeout gives it one try; between
// tries the thread sleeps 10 ms.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
}

namespace {

bool KeyExists(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// Copies the tree at `from` to `to` (which is created).
void CopyTree(HKEY root, const std::wstring& from, const std::wstring& to) {
  HKEY source = nullptr, target = nullptr;
  if (RegOpenKeyExW(root, from.c_str(), 0, KEY_READ, &source) != ERROR_SUCCESS) return;
  // The target is opened with KEY_ALL_ACCESS so RegCopyTreeW can create subkeys and values under
  // it; if it cannot be created nothing is copied.
  if (RegCreateKeyExW(root, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target, nullptr) == ERROR_SUCCESS) {
    RegCopyTreeW(source, nullptr, target);
    RegCloseKey(target);
  }
  RegCloseKey(source);
}

HKEY CreateKey(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  return key;
}

}  // namespace

CSetAsideKey::CSetAsideKey(HKEY root, std::wstring path)
    : root_(root), path_(std::move(path)), stash_(path_ + L"_SetAsideByTest") {
  // Restore comes first because a stash still present holds the tree as it was before an earlier
  // run, and copying the current key over it would lose that tree.
  Restore();
  if (KeyExists(root_, path_)) CopyTree(root_, path_, stash_);
  // Deleting and recreating leaves the test an existing key with no values or subkeys.
  RegDeleteTreeW(root_, path_.c_str());
  RegCloseKey(CreateKey(root_, path_));
}

CSetAsideKey::~CSetAsideKey() {
  // The test's writes are dropped first; when the key was absent at construction there is no
  // stash, so it stays deleted.
  RegDeleteTreeW(root_, path_.c_str());
  Restore();
}

void CSetAsideKey::Restore() {
  if (!KeyExists(root_, stash_)) return;
  // The stash is deleted only after the copy back, so a run that stops in between leaves it for
  // the next constructor.
  RegDeleteTreeW(root_, path_.c_str());
  CopyTree(root_, stash_, path_);
  RegDeleteTreeW(root_, stash_.c_str());
}

void SetRegistryString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& value) {
  HKEY handle = CreateKey(root, key);
  // The size counts the terminating null: L"ab" is stored as 6 bytes.
  RegSetValueExW(handle, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(handle);
}

void SetRegistryDword(HKEY root, const std::wstring& key, const std::wstring& name, DWORD value) {
  HKEY handle = CreateKey(root, key);
  RegSetValueExW(handle, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(handle);
}

std::wstring RegistryString(HKEY root, const std::wstring& key, const std::wstring& name) {
  wchar_t value[512] = {};
  // One wchar_t is held back so the buffer always keeps a terminator; a value too long for it, of
  // another type, or missing gives "<absent>".
  DWORD size = sizeof(value) - sizeof(wchar_t);
  if (RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return L"<absent>";
  return value;
}

CProgram::CProgram(const std::filesystem::path& exe, const std::filesystem::path& folder) {
  // The quotes keep a path with spaces as one argument, and CreateProcessW needs a writable
  // buffer, hence data() on a local string.
  std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  // `folder` becomes the child's current directory; on failure process_ is zeroed, which Started
  // and the queries read as no process.
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &process_))
    process_ = {};
}

CProgram::~CProgram() {
  if (!process_.hProcess) return;
  // Only a process still running is ended, with exit code 1, and waited on for up to 5 seconds
  // before its handles are closed.
  if (Running()) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND CProgram::FindWindowNamed(const wchar_t* name) const {
  // The callback cannot capture, so the process id, wanted title and result reach it through
  // LPARAM as a pointer to this local.
  struct Search {
    DWORD processId;
    const wchar_t* name;
    HWND found;
  } search{process_.dwProcessId, name, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t text[256] = {};
        GetWindowTextW(window, text, 256);
        // TRUE keeps enumerating; FALSE stops at the first visible window of this process whose
        // title, read up to 255 characters, matches exactly.
        if (owner != s.processId || wcscmp(text, s.name) != 0 || !IsWindowVisible(window)) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND CProgram::WaitForWindow(const wchar_t* name, std::chrono::milliseconds timeout) const {
  HWND window = nullptr;
  // The wait also ends when the process has exited, so a program that dies returns null without
  // using the whole timeout.
  WaitUntil([&] { return (window = FindWindowNamed(name)) != nullptr || !Running(); }, timeout);
  return window;
}

bool CProgram::WaitForExit(std::chrono::milliseconds timeout) const {
  return process_.hProcess && WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count())) ==
                                  WAIT_OBJECT_0;
}

bool CProgram::Running() const {
  // A zero-timeout wait: WAIT_TIMEOUT means the handle is not signalled, so the process still
  // runs.
  return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD CProgram::ExitCode() const {
  // STILL_ACTIVE is returned both while the process runs and when none was started.
  DWORD code = STILL_ACTIVE;
  if (process_.hProcess) GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  // Binary mode keeps any carriage return at the end of each line.
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WriteBmp(const std::filesystem::path& file, int width, int height, COLORREF colour) {
  // BMP rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to 16.
  const int rowBytes = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER fileHeader{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(info);
  info.biWidth = width;
  // A positive height means bottom-up rows; with a single colour the order does not matter.
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = rowBytes * height;
  fileHeader.bfType = 0x4D42;
  // Pixels follow the two headers directly, as a 24-bit image has no colour table.
  fileHeader.bfOffBits = sizeof(fileHeader) + sizeof(info);
  fileHeader.bfSize = fileHeader.bfOffBits + info.biSizeImage;
  std::string row(rowBytes, '\0');
  for (int x = 0; x < width; ++x) {
    // Each pixel is stored blue, green, red.
    row[3 * x] = static_cast<char>(GetBValue(colour));
    row[3 * x + 1] = static_cast<char>(GetGValue(colour));
    row[3 * x + 2] = static_cast<char>(GetRValue(colour));
  }
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fileHeader), sizeof(fileHeader));
  out.write(reinterpret_cast<const char*>(&info), sizeof(info));
  for (int y = 0; y < height; ++y) out.write(row.data(), rowBytes);
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

std::filesystem::path RoamingAppData() {
  wchar_t path[MAX_PATH] = {};
  // CSIDL_FLAG_CREATE makes the folder when it does not exist yet.
  SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path);
  return path;
}

}  // namespace mainframe_test

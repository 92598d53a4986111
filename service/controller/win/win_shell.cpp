/*
 * Carries the shell seam on Win32. Open hands a path to ShellExecuteW. ResolveShortcut asks the
 * installer about the shortcut first and then reads it as a shell link through COM. FileExists
 * checks attributes, and ForegroundImageName delegates to the foreground program helper. Every
 * public method takes UTF-16 text and converts it to wide strings at the boundary.
 */
#include "service/controller/win/win_shell.h"

// clang-format off
#include <windows.h>
#include <msi.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
// clang-format on

#include <string>

#include "framework/com_ref.h"
#include "service/controller/win/foreground_program.h"
#include "xml/wide_text.h"

namespace {

// Win32 wide strings are UTF-16, like the portable core's text.
using korvex::Utf16;
using korvex::Wide;

// COM for the duration of one call, on whatever thread makes it.
class ComScope {
 public:
  // CoUninitialize runs only after a successful CoInitializeEx, including S_FALSE for an already
  // initialised thread, so the thread's COM count stays balanced. A failure such as a different
  // apartment model leaves COM untouched.
  ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT hr_;
};

// The component path of an installer-advertised shortcut. Any answer other
// than success means the installer does not know the shortcut.
std::optional<std::u16string> InstallerShortcutTarget(const std::wstring& path) {
  // 39 characters fit a braced GUID string (38) and its terminator. The feature buffer adds one
  // for the terminator as well.
  wchar_t product[39] = {}, feature[MAX_FEATURE_CHARS + 1] = {}, component[39] = {};
  if (MsiGetShortcutTargetW(path.c_str(), product, feature, component) != ERROR_SUCCESS) return std::nullopt;
  wchar_t target[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  const INSTALLSTATE state = MsiGetComponentPathW(product, component, target, &size);
  // Only a component installed locally or run from source counts, and only with a non-empty path.
  if ((state != INSTALLSTATE_LOCAL && state != INSTALLSTATE_SOURCE) || target[0] == 0) return std::nullopt;
  return Utf16(target);
}

std::optional<std::u16string> ShellLinkTarget(const std::wstring& path) {
  ComScope com;
  korvex::CComRef<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(link.Out()))))
    return std::nullopt;
  korvex::CComRef<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Out())))) return std::nullopt;
  // Loading fails for files that are not links, such as a plain text file, so those give no
  // target.
  if (FAILED(file->Load(path.c_str(), STGM_READ))) return std::nullopt;
  wchar_t target[MAX_PATH] = {};
  // GetPath can return another success code (S_FALSE) without a path, so only S_OK with a
  // non-empty result is accepted.
  if (link->GetPath(target, MAX_PATH, nullptr, 0) != S_OK || target[0] == 0) return std::nullopt;
  return Utf16(target);
}

}  // namespace

bool CWinShell::Open(std::u16string_view path) {
  const std::wstring file = Wide(path);
  const HINSTANCE result = ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecuteW signals success with a value above 32. Values up to 32 are error codes.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

std::optional<std::u16string> CWinShell::ResolveShortcut(std::u16string_view path) {
  const std::wstring file = Wide(path);
  // Installer-advertised shortcuts are tried first. A plain .lnk falls through to the shell link
  // reader.
  if (std::optional<std::u16string> target = InstallerShortcutTarget(file)) return target;
  return ShellLinkTarget(file);
}

bool CWinShell::FileExists(std::u16string_view path) {
  return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::u16string> CWinShell::ForegroundImageName() { return ForegroundProgramImageName(); }

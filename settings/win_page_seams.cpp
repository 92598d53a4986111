/*
 * Implements the settings page's platform seams with Win32: top-level windows are found by title
 * and posted to, files are opened through the shell, and questions go through the warning dialog
 * and the common open and save dialogs. Both file choices share ChooseProfileFile, owned by the
 * page's window, and differ only in the dialog run, the initial name and the must-exist flags.
 */
#include "settings/win_page_seams.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "settings/warning_dlg.h"
#include "xml/wide_text.h"

namespace {

using korvex::Wide;

// The filter "Profile File(*.profile)" for *.profile, as the file dialogs
// take it: pairs of zero-terminated texts, ended by an empty one.
constexpr wchar_t kProfileFilter[] = L"Profile File(*.profile)\0*.profile\0";

std::wstring DesktopFolder() {
  wchar_t folder[MAX_PATH] = {};
  // On failure the empty result makes the dialog use its own initial folder, since lpstrInitialDir
  // is then left null.
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
  return folder;
}

// Runs the open or save dialog; the chosen path, or nothing on cancel.
std::optional<std::filesystem::path> ChooseProfileFile(HWND owner, const wchar_t* initialName, bool save) {
  // A buffer of 32768 characters, the extended-length path limit; the initial name is written over
  // its start, and the zeros left after it terminate it.
  std::wstring file(32768, L'\0');
  file.replace(0, wcslen(initialName), initialName);
  const std::wstring desktop = DesktopFolder();
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = kProfileFilter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = desktop.empty() ? nullptr : desktop.c_str();
  dialog.lpstrDefExt = L"profile";
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR |
                 (save ? 0 : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  // Zero means the user cancelled or the dialog failed; both give nullopt.
  if (!chosen) return std::nullopt;
  return std::filesystem::path(file.c_str());
}

}  // namespace

bool CWinPageDesktop::WindowExists(std::u16string_view name) {
  return FindWindowW(nullptr, Wide(name).c_str()) != nullptr;
}

bool CWinPageDesktop::PostToWindow(std::u16string_view name, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  HWND window = FindWindowW(nullptr, Wide(name).c_str());
  return window && PostMessageW(window, message, wParam, lParam);
}

void CWinPageShell::Open(const std::filesystem::path& file) {
  if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  SHELLEXECUTEINFOW execute{};
  execute.cbSize = sizeof(execute);
  execute.fMask = SEE_MASK_FLAG_NO_UI;
  execute.lpVerb = L"open";
  execute.lpFile = file.c_str();
  execute.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&execute);
}

int CWinPageQuestions::AskWarning(int kind) {
  CWarningDlg dialog(skin_, kind);
  // Any result other than confirmed, a failed dialog included, is folded into refused.
  return dialog.DoModal(page_.Handle()) == WARNING_CONFIRMED ? WARNING_CONFIRMED : WARNING_REFUSED;
}

std::optional<std::filesystem::path> CWinPageQuestions::ChooseImportFile() {
  return ChooseProfileFile(page_.Handle(), L"*.profile", false);
}

std::optional<std::filesystem::path> CWinPageQuestions::ChooseExportFile() {
  return ChooseProfileFile(page_.Handle(), L".profile", true);
}

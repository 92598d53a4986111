#pragma once
// The settings page's seams over the platform: windows found by name and
// posted to, the shell, and the questions asked through the warning dialog
// and the file dialogs.

#include <windows.h>

#include "framework/window.h"
#include "settings/core/page_seams.h"
#include "settings/core/skin_files.h"

class CWinPageDesktop final : public IPageDesktop {
 public:
  bool WindowExists(std::u16string_view name) override;
  bool PostToWindow(std::u16string_view name, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
};

class CWinPageShell final : public IPageShell {
 public:
  // A missing file is not opened at all, and the shell is told to show no
  // error of its own: starting a program that is absent stays silent.
  void Open(const std::filesystem::path& file) override;
};

class CWinPageQuestions final : public IPageQuestions {
 public:
  // The questions are owned by `page` (the warning dialog by the top-level
  // window that holds it).
  CWinPageQuestions(CSkinFiles& skin, const korvex::CWindow& page) : skin_(skin), page_(page) {}
  int AskWarning(int kind) override;
  std::optional<std::filesystem::path> ChooseImportFile() override;
  std::optional<std::filesystem::path> ChooseExportFile() override;

 private:
  CSkinFiles& skin_;
  const korvex::CWindow& page_;
};

#include "settings/win_page_editors.h"

#include "settings/macro_dlg.h"
#include "settings/page_info_dlg.h"

CWinPageEditors::CWinPageEditors(CSkinFiles& skin, CPageInfoDlg& page) : skin_(skin), page_(page) {}

CWinPageEditors::~CWinPageEditors() = default;

void CWinPageEditors::Create() {
  // Key assignment.

  // Macro editor.
  CPageController& controller = page_.Controller();
  macroDlg_ = std::make_unique<CMacroDlg>(
      skin_, controller.Profiles().DataFolder(),
      CMacroDlg::Callbacks{.closed = [&controller] { controller.SetDialogOpen(false); },
                           .renamed = [&controller](const MacroRename& rename) {
                             RenameMacroInKeys(controller.Working().current, rename.from, rename.to);
                           }});
  macroDlg_->Create(page_.Handle());

  // Lighting.
}

// ---- Key assignment ----

bool CWinPageEditors::OpenKeyAssignment(int /*key*/, uint8_t /*usageCode*/, tagKEY_ASSIGN& /*assignment*/) {
  return false;
}

// ---- Macro editor ----

bool CWinPageEditors::OpenMacroEditor() {
  if (!macroDlg_ || !macroDlg_->Handle()) return false;
  macroDlg_->Open(page_.Handle());
  return true;
}

// ---- Lighting ----

bool CWinPageEditors::ShowLighting(bool /*show*/) { return false; }

void CWinPageEditors::RefreshLighting() {}

void CWinPageEditors::CloseLightingList() {}

// ---- All of them ----

void CWinPageEditors::ReloadCaptions() {
  // Key assignment.

  // Macro editor.
  if (macroDlg_) macroDlg_->ApplyTexts();

  // Lighting.
}

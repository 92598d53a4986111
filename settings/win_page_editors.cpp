#include "settings/win_page_editors.h"

#include "settings/key_assign_dlg.h"
#include "settings/page_info_dlg.h"

CWinPageEditors::CWinPageEditors(CSkinFiles& skin, CPageInfoDlg& page) : skin_(skin), page_(page) {}

CWinPageEditors::~CWinPageEditors() = default;

void CWinPageEditors::Create() {
  // Key assignment.
  keyAssignment_ = std::make_unique<CKeyAssignDlg>(skin_, page_.Handle(), page_.Controller());
  keyAssignment_->Create();

  // Macro editor.

  // Lighting.
}

// ---- Key assignment ----

bool CWinPageEditors::OpenKeyAssignment(int key, uint8_t /*usageCode*/, tagKEY_ASSIGN& assignment) {
  return keyAssignment_ && keyAssignment_->Open(key, assignment);
}

// ---- Macro editor ----

bool CWinPageEditors::OpenMacroEditor() { return false; }

// ---- Lighting ----

bool CWinPageEditors::ShowLighting(bool /*show*/) { return false; }

void CWinPageEditors::RefreshLighting() {}

void CWinPageEditors::CloseLightingList() {}

// ---- All of them ----

void CWinPageEditors::ReloadCaptions() {
  // Key assignment.
  if (keyAssignment_) keyAssignment_->ReloadCaptions();

  // Macro editor.

  // Lighting.
}

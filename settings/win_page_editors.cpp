/*
 * Builds the key-assignment, macro and lighting editor windows under the settings page and
 * forwards the page's requests to whichever one applies. Create must run first: until then each
 * editor pointer is null and the forwarding methods return false or do nothing. The macro editor's
 * callbacks and the lighting handlers capture the page controller and this object by reference, so
 * both must outlive the dialogs.
 */
#include "settings/win_page_editors.h"

#include <cstring>

#include "service/hid_messages.h"
#include "settings/core/page_buttons.h"
#include "settings/key_assign_dlg.h"
#include "settings/lighting_dlg.h"
#include "settings/macro_dlg.h"
#include "settings/page_info_dlg.h"

CWinPageEditors::CWinPageEditors(CSkinFiles& skin, CPageInfoDlg& page) : skin_(skin), page_(page) {}

CWinPageEditors::~CWinPageEditors() = default;

void CWinPageEditors::Create() {
  // Key assignment.
  keyAssignment_ = std::make_unique<CKeyAssignDlg>(skin_, page_.Handle(), page_.Controller());
  keyAssignment_->Create();

  // Macro editor.
  CPageController& controller = page_.Controller();
  // The closed callback clears the controller's dialog-open flag; the renamed callback passes the
  // rename's old and new names to RenameMacroInKeys for the working profile.
  macroDlg_ = std::make_unique<CMacroDlg>(
      skin_, controller.Profiles().DataFolder(),
      CMacroDlg::Callbacks{.closed = [&controller] { controller.SetDialogOpen(false); },
                           .renamed = [&controller](const MacroRename& rename) {
                             RenameMacroInKeys(controller.Working().current, rename.from, rename.to);
                           }});
  macroDlg_->Create(page_.Handle());

  // Lighting: Cancel closes the view as the page's own lighting button does.
  lighting_ = std::make_unique<CLightingDlg>(
      skin_, CLightingDlg::Handlers{[this] { return ApplyLighting(); },
                                    [this] { page_.Controller().OnButton(PageButton::Backlight); }});
  lighting_->Create(page_.Handle());
}

// ---- Key assignment ----

bool CWinPageEditors::OpenKeyAssignment(int key, uint8_t /*usageCode*/, tagKEY_ASSIGN& assignment) {
  return keyAssignment_ && keyAssignment_->Open(key, assignment);
}

// ---- Macro editor ----

bool CWinPageEditors::OpenMacroEditor() {
  // A macro dialog whose window was not created (null handle) reports false instead of opening.
  if (!macroDlg_ || !macroDlg_->Handle()) return false;
  macroDlg_->Open(page_.Handle());
  return true;
}

// ---- Lighting ----

bool CWinPageEditors::ShowLighting(bool show) { return lighting_ && lighting_->Show(show); }

void CWinPageEditors::RefreshLighting() {
  // Hands the panel a pointer to the working profile so it redraws from the settings being edited.
  if (lighting_) lighting_->Refresh(&page_.Controller().Working().current);
}

void CWinPageEditors::LightingChangedOnKeyboard() {
  if (lighting_) lighting_->FollowKeyboard(page_.Controller().LightingSnapshot());
}

void CWinPageEditors::CloseLightingList() {
  if (lighting_) lighting_->CloseEffectList();
}

// The page handles the request at once (it runs on this thread) and keeps
// the lighting it wrote as its snapshot.
bool CWinPageEditors::ApplyLighting() {
  SendMessageW(page_.Handle(), WM_HID_APPLY_LIGHTING, 0, 0);
  const tagLIGHT_SETTING& written = page_.Controller().LightingSnapshot();
  const tagLIGHT_SETTING& shown = page_.Controller().Working().current.lighting;
  // A bytewise comparison of the whole struct: any differing byte, padding included, makes the
  // apply count as not taken.
  return std::memcmp(&written, &shown, sizeof written) == 0;
}

// ---- All of them ----

void CWinPageEditors::ReloadCaptions() {
  // Key assignment.
  if (keyAssignment_) keyAssignment_->ReloadCaptions();

  // Macro editor.
  if (macroDlg_) macroDlg_->ApplyTexts();

  // Lighting.
  if (lighting_) lighting_->ReloadCaptions();
}

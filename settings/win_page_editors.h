#pragma once
// CWinPageEditors: the page's editors as windows. Each editor is its own
// window class; this class only makes them and routes the page's calls to
// the one they concern. An editor that is not built yet answers as
// CNoPageEditors does (nothing opens).

#include <windows.h>

#include <cstdint>
#include <memory>

#include "settings/core/page_seams.h"
#include "settings/core/skin_files.h"

class CKeyAssignDlg;
class CLightingDlg;
class CPageInfoDlg;
class CMacroDlg;

class CWinPageEditors final : public IPageEditors {
 public:
  // `page` is the settings page: the editors' parent or owner, and the
  // controller they report to. Nothing of it is used before Create().
  CWinPageEditors(CSkinFiles& skin, CPageInfoDlg& page);
  ~CWinPageEditors() override;

  void Create() override;

  // ---- Key assignment ----
  bool OpenKeyAssignment(int key, uint8_t usageCode, tagKEY_ASSIGN& assignment) override;

  // ---- Macro editor ----
  bool OpenMacroEditor() override;

  // ---- Lighting ----
  bool ShowLighting(bool show) override;
  void RefreshLighting() override;
  void LightingChangedOnKeyboard() override;
  void CloseLightingList() override;

  // ---- All of them ----
  void ReloadCaptions() override;

 private:
  CSkinFiles& skin_;
  CPageInfoDlg& page_;

  // Key assignment's windows.
  std::unique_ptr<CKeyAssignDlg> keyAssignment_;

  // Macro editor's windows.
  std::unique_ptr<CMacroDlg> macroDlg_;

  // Lighting's windows.
  std::unique_ptr<CLightingDlg> lighting_;
  // The page's Apply of the lighting; true when the file took what the panel shows.
  bool ApplyLighting();
};

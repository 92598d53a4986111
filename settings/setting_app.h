#pragma once
// CSettingApp: the application object of Setting.dll and the state the
// library keeps once per process: the page, the host window, the
// neighbouring devices' names, the GDI+ session, the skin files and the data
// folder.
//
// The exports call it; it never runs a message loop of its own (the host's
// loop passes queued messages in through DllPreTranslateMessage), and it does
// nothing when the library is loaded: GDI+, the folders and the documents
// are set up by InitialPageInfo.

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/app.h"
#include "framework/gdiplus_pictures.h"
#include "framework/window.h"
#include "settings/core/skin_files.h"

class CPageInfoDlg;

class CSettingApp final : public korvex::CApp {
 public:
  CSettingApp();
  ~CSettingApp() override;

  // Starts GDI+, reads the folders and documents and shows the page as a
  // child of `host`. Always 1.
  int InitialPageInfo(HWND host);
  // 1 when there is a page (it takes the names), else 0; the names are kept
  // for a page made later either way. Null means an empty name.
  int SetPreAndNextDev(const wchar_t* previous, const wchar_t* next);
  // Destroys the page, ends GDI+ and lets go of the host window.
  void UnIntialPageInfo();
  // 0 when the page took the message, else 1: a device change with flag 0
  // (the keyboard went away) closes the host window.
  int ProcessFunction(UINT message, WPARAM flag);

  CPageInfoDlg* Page() const { return page_.get(); }

 private:
  // Runs at every InitialPageInfo: the module folder and its three skin
  // documents, and the data folder.
  void SetUpFoldersAndDocuments();

  std::unique_ptr<korvex::CGdiplusSession> gdiplus_;
  korvex::CWindow host_;
  std::unique_ptr<CPageInfoDlg> page_;
  std::wstring previousDevice_;
  std::wstring nextDevice_;
  CSkinFiles skin_;
  std::filesystem::path dataFolder_;
};

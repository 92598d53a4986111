#include "settings/setting_app.h"

#include "controls/caption_font.h"
#include "controls/core/caption_font_source.h"
#include "service/hid_messages.h"
#include "settings/core/data_folder.h"
#include "framework/module_folder.h"
#include "settings/page_info_dlg.h"
#include "store/windows_app_data_locator.h"
#include "xml/wide_text.h"

namespace {

using korvex::Utf16;
using korvex::Wide;

}  // namespace

CSettingApp::CSettingApp() = default;

// Runs while the library is unloaded, when destroying windows or ending GDI+
// is not allowed. The host has called UnIntialPageInfo before; if it has
// not, the page and the GDI+ session are left as they are.
CSettingApp::~CSettingApp() {
  static_cast<void>(page_.release());
  static_cast<void>(gdiplus_.release());
}

int CSettingApp::InitialPageInfo(HWND host) {
  // A second call without UnIntialPageInfo replaces the page rather than
  // leaving the first one behind.
  if (page_) UnIntialPageInfo();
  gdiplus_ = std::make_unique<korvex::CGdiplusSession>();
  SetUpFoldersAndDocuments();
  host_.Attach(host);
  page_ = std::make_unique<CPageInfoDlg>(skin_, dataFolder_, host);
  page_->SetNeighbourDevices(Utf16(previousDevice_), Utf16(nextDevice_));
  if (page_->Create()) ShowWindow(page_->Handle(), SW_SHOWNORMAL);
  return 1;
}

void CSettingApp::SetUpFoldersAndDocuments() {
  skin_.Load(korvex::ModuleFolder());
  // Every skinned button of the library takes its caption font from the
  // library's own string document.
  korvex::SetCaptionFontProvider([this] {
    const korvex::controls::CaptionFont font =
        korvex::controls::ReadCaptionFont(skin_.StringDocument(), skin_.ModuleFolder() / L"strings.xml", {u"Arial", 14});
    return korvex::ButtonCaptionFont{Wide(font.face), font.height};
  });
  CWindowsAppDataLocator appData;
  dataFolder_ = SetUpSettingsDataFolder(appData);
}

int CSettingApp::SetPreAndNextDev(const wchar_t* previous, const wchar_t* next) {
  previousDevice_ = previous ? previous : L"";
  nextDevice_ = next ? next : L"";
  if (!page_) return 0;
  page_->SetNeighbourDevices(Utf16(previousDevice_), Utf16(nextDevice_));
  return 1;
}

void CSettingApp::UnIntialPageInfo() {
  page_.reset();
  korvex::SetCaptionFontProvider({});
  gdiplus_.reset();
  host_.Detach();
}

int CSettingApp::ProcessFunction(UINT message, WPARAM flag) {
  if (!page_ || message != WM_HID_DEVICE_CHANGE) return 1;
  // The page's parent: the host's main window.
  if (flag == 0 && host_.Handle()) PostMessageW(host_.Handle(), WM_CLOSE, 0, 0);
  return 0;
}
